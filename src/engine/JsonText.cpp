/*
 * Runs JsonCpp over a text and folds its failed returns and its exceptions into one false result
 * with a reason.
 */
#include "engine/JsonText.h"

#include <json/reader.h>

#include <memory>

namespace Torvane
{
bool ParseJson(std::string_view text, Json::Value& document, std::string& error, JsonTail tail)
{
    Json::CharReaderBuilder builder;
    builder["failIfExtra"] = tail == JsonTail::Blanks;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    bool parsed = false;
    try
    {
        parsed = reader->parse(text.data(), text.data() + text.size(), &document, &errors);
    }
    catch (const std::exception& e)
    {
        errors = e.what();
    }
    if (parsed) return true;
    // A parse that fails part way may already have stored members, so the half-read document is
    // dropped.
    document = Json::Value();
    // JsonCpp's message spans lines; the first says where the text went wrong.
    error = errors.substr(0, errors.find('\n'));
    if (error.empty()) error = "not valid JSON";
    return false;
}
} // namespace Torvane
