#pragma once
// The one way the game reads a JSON document from a file. JsonCpp reports most problems through
// its return value but throws for others (a document nested deeper than its stack limit, a value
// read as a type it cannot be converted to, a member looked up in something that is not an
// object). Every save file is read through here so that a damaged file is refused with its reason
// instead of an exception ending the load that read it.
#include <json/value.h>

#include <exception>
#include <string>
#include <string_view>

namespace Torvane
{
// What may follow the document in the text.
enum class JsonTail
{
    Blanks,   // nothing but white space: anything else means the file is not what was written
    Anything, // the text after the first document is ignored
};

// Parses `text` as one JSON document. On failure `document` is null, `error` holds a one-line
// reason and the result is false; it never throws.
bool ParseJson(std::string_view text, Json::Value& document, std::string& error, JsonTail tail = JsonTail::Blanks);

// Runs `read` (which takes values out of a parsed document) and turns an exception it raises
// into false with the reason in `error`.
template <class Read> bool ReadJsonValues(Read&& read, std::string& error)
{
    try
    {
        read();
        return true;
    }
    catch (const std::exception& e)
    {
        const std::string what = e.what();
        error = what.substr(0, what.find('\n'));
        if (error.empty()) error = "a value of the wrong kind";
        return false;
    }
}
} // namespace Torvane
