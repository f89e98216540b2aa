// The shared JSON reader: what it accepts, what it refuses, and that it never throws.
#include "engine/JsonText.h"

#include <gtest/gtest.h>

#include <json/value.h>

#include <string>

namespace
{
std::string Nested(int depth)
{
    // Depth 2 gives "[[]]": balanced brackets, so only the depth can be a reason to refuse the
    // text.
    return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
}
} // namespace

TEST(JsonText, ParsesWhatIsJsonAndRefusesTheRestWithAReason)
{
    using Torvane::JsonTail;
    const struct
    {
        std::string text;
        JsonTail tail;
        bool accepted;
    } cases[] = {
        {R"({"a": [1, 2]})", JsonTail::Blanks, true},
        {"{\"a\": 1}\n\t  ", JsonTail::Blanks, true},
        {R"({"a": 1} trailing)", JsonTail::Blanks, false},
        {R"({"a": 1} trailing)", JsonTail::Anything, true},
        {R"({"a": 1)", JsonTail::Anything, false},
        {"", JsonTail::Anything, false},
        {Nested(100), JsonTail::Blanks, true},
        // Past the library's depth limit it throws rather than failing: refused all the same.
        {Nested(1100), JsonTail::Blanks, false},
        {Nested(100000), JsonTail::Anything, false},
    };
    for (const auto& c : cases)
    {
        // Cut to 40 characters because the deepest case is 200000 characters long.
        SCOPED_TRACE(c.text.substr(0, 40));
        // Starts as a non-null value, so the isNull check after a refusal proves that the parser
        // cleared it.
        Json::Value document(7);
        std::string error;
        bool parsed = false;
        ASSERT_NO_THROW(parsed = Torvane::ParseJson(c.text, document, error, c.tail));
        EXPECT_EQ(parsed, c.accepted);
        if (!c.accepted)
        {
            EXPECT_TRUE(document.isNull()) << "nothing half-read is left behind";
            EXPECT_FALSE(error.empty());
            EXPECT_EQ(error.find('\n'), std::string::npos) << "one line for the log";
        }
    }
}

TEST(JsonText, AValueReadAsTheWrongKindIsAFailureNotAnException)
{
    Json::Value document;
    std::string error;
    ASSERT_TRUE(Torvane::ParseJson(R"({"n": "text", "list": [1]})", document, error));
    int read = 0;
    // Converting "text" to an int makes the library throw inside the callback; the wrapper must
    // turn that into false plus a reason.
    EXPECT_FALSE(Torvane::ReadJsonValues([&] { read = document["n"].asInt(); }, error));
    EXPECT_FALSE(error.empty());
    // Looking up a member by name in an array is another kind of misuse that throws, this time
    // before any conversion is tried.
    EXPECT_FALSE(Torvane::ReadJsonValues([&] { read = document["list"]["member"].asInt(); }, error));
    EXPECT_TRUE(Torvane::ReadJsonValues([&] { read = document["list"][0].asInt(); }, error));
    // Both failed reads threw before their assignment, so the 1 can only come from the last
    // callback.
    EXPECT_EQ(read, 1);
}
