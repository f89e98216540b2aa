/*
 * Checks world names before they are used as folder names, looks for names already in use, and
 * turns seed text into a 32-bit number. CheckWorldName decodes the name first and applies its
 * character rules to code points, not bytes. FreeWorldName adds dashes until IsWorldNameTaken
 * answers no. Those two use the name as given, so CheckWorldName has to pass it before they do.
 * ParseSeed stands apart, and no function here keeps state between calls.
 */
#include "world/WorldNames.h"

#include <limits>
#include <system_error>
#include <vector>

namespace
{
// Decodes the UTF-8 text into code points; false for malformed text (bad lead or continuation
// bytes, truncated or over-long sequences, surrogates, values past U+10FFFF).
bool DecodeUtf8(const std::string& text, std::vector<uint32_t>& out)
{
    size_t i = 0;
    while (i < text.size())
    {
        const auto lead = static_cast<unsigned char>(text[i]);
        uint32_t c = 0;
        size_t extra = 0;
        uint32_t minimum = 0;
        if (lead < 0x80)
        {
            c = lead;
        }
        else if ((lead & 0xE0) == 0xC0)
        {
            c = lead & 0x1F;
            extra = 1;
            minimum = 0x80;
        }
        else if ((lead & 0xF0) == 0xE0)
        {
            c = lead & 0x0F;
            extra = 2;
            minimum = 0x800;
        }
        else if ((lead & 0xF8) == 0xF0)
        {
            c = lead & 0x07;
            extra = 3;
            minimum = 0x10000;
        }
        else
            return false;
        // Checked before any continuation byte is read: a three-byte lead at index 3 of a 5-byte
        // text gives 3 + 2 >= 5 and is refused.
        if (i + extra >= text.size() && extra > 0) return false; // truncated sequence
        for (size_t k = 1; k <= extra; ++k)
        {
            const auto b = static_cast<unsigned char>(text[i + k]);
            if ((b & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits: E2 82 AC goes 0x02, 0x82, 0x20AC.
            c = (c << 6) | (b & 0x3F);
        }
        // The minimum refuses over-long spellings: C0 AF would give 0x2F, below the 0x80 a
        // two-byte sequence must reach.
        if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
        out.push_back(c);
        i += extra + 1;
    }
    return true;
}

bool IsControl(uint32_t c)
{
    return c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F);
}
} // namespace

WorldNameProblem CheckWorldName(const std::string& name)
{
    if (name.empty()) return WorldNameProblem::Empty;
    std::vector<uint32_t> points;
    if (!DecodeUtf8(name, points)) return WorldNameProblem::BadEncoding;
    // Tested before the edge rule, which would also catch both names but report Edge.
    if (name == "." || name == "..") return WorldNameProblem::DotName;
    for (uint32_t c : points)
    {
        if (c == '/' || c == '\\') return WorldNameProblem::Separator;
        if (IsControl(c)) return WorldNameProblem::Control;
    }
    // Single bytes are enough here: the name is not empty, and in valid UTF-8 the byte of a space
    // or dot is never part of a longer character.
    const char first = name.front();
    const char last = name.back();
    if (first == ' ' || first == '.' || last == ' ' || last == '.') return WorldNameProblem::Edge;
    return WorldNameProblem::None;
}

const char* DescribeWorldNameProblem(WorldNameProblem problem)
{
    switch (problem)
    {
    case WorldNameProblem::None:
        return "valid";
    case WorldNameProblem::Empty:
        return "the name is empty";
    case WorldNameProblem::DotName:
        return "the name is a folder reference";
    case WorldNameProblem::Separator:
        return "the name holds a path separator";
    case WorldNameProblem::Control:
        return "the name holds a control character";
    case WorldNameProblem::Edge:
        return "the name starts or ends with a space or a dot";
    case WorldNameProblem::BadEncoding:
        return "the name is not valid UTF-8";
    }
    return "unknown problem";
}

// Changes ASCII letters only. Bytes of longer characters are 0x80 or above and stay as they are,
// so accented capitals still differ from their small letters.
std::string LowerCaseName(const std::string& name)
{
    std::string lower = name;
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

// The scan compares without ASCII case and skips the entry spelled exactly as `except`. A folder
// that does not exist has no taken names; one that cannot be listed counts every name as taken.
bool IsWorldNameTaken(const std::filesystem::path& folder, const std::string& name, const std::string& except)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    // An entry of exactly this name, whatever its kind (a dangling link included).
    if (name != except)
    {
        const fs::file_status status = fs::symlink_status(folder / name, ec);
        if (!ec && fs::exists(status)) return true;
    }
    const std::string wanted = LowerCaseName(name);
    fs::directory_iterator it(folder, ec);
    if (ec) return ec != std::errc::no_such_file_or_directory;
    for (const fs::directory_iterator end; it != end; it.increment(ec))
    {
        if (ec) return true;
        const std::string entry = it->path().filename().string();
        if (entry != except && LowerCaseName(entry) == wanted) return true;
    }
    // A failed increment turns the iterator into the end one, so the loop stops as if it were
    // done. The error left in `ec` tells the two apart, and a scan cut short answers taken.
    return ec.operator bool();
}

// With "home" and "Home-" present, "Home" becomes "Home--". If the folder cannot be listed, every
// try counts as taken and the name comes back with 255 dashes.
std::string FreeWorldName(const std::filesystem::path& folder, const std::string& name,
                          const std::string& except)
{
    std::string free = name;
    // Bounded: a folder cannot hold more entries than this many dashes would need, and a name
    // this long is refused by the file system anyway.
    for (int i = 0; i < 255 && IsWorldNameTaken(folder, free, except); ++i)
        free += '-';
    return free;
}

// Reads blanks, one optional sign, then digits up to the first other character: "12ab" gives 12,
// while empty text or "abc" gives 0 without setting `clamped`, which may be null.
int32_t ParseSeed(const std::string& text, bool* clamped)
{
    if (clamped) *clamped = false;
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
    {
        negative = text[i] == '-';
        ++i;
    }
    // Accumulated as a magnitude that stops growing once it is past the 32-bit range.
    constexpr int64_t kLimit = static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1;
    // At most one digit is added after 2147483648, so the value stays far inside 64 bits however
    // long the text is. The limit is one above the largest positive seed because -2147483648 is
    // still valid.
    int64_t magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        if (magnitude <= kLimit) magnitude = magnitude * 10 + (text[i] - '0');
    const int64_t value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<int32_t>::max())
    {
        if (clamped) *clamped = true;
        return std::numeric_limits<int32_t>::max();
    }
    if (value < std::numeric_limits<int32_t>::min())
    {
        if (clamped) *clamped = true;
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(value);
}
