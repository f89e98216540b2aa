/*
 * Turns tab-separated tables into rows of text fields, and turns fields and types into text in the
 * same form, so that a test can compare both sides as plain strings.
 */
#include "GoldenTable.h"

#include "TestSupport.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace testsupport
{
std::vector<std::vector<std::string>> ReadGoldenTable(const std::string& name)
{
    const auto file = SourceDir() / "tests" / "data" / name;
    std::istringstream in(ReadFile(file));
    std::vector<std::vector<std::string>> rows;
    for (std::string line; std::getline(in, line);)
    {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> fields;
        size_t start = 0;
        for (size_t tab = line.find('\t'); tab != std::string::npos; tab = line.find('\t', start))
        {
            fields.push_back(line.substr(start, tab - start));
            start = tab + 1;
        }
        // What follows the last tab, empty or not: "a\tb\t" gives "a", "b" and "", and a line
        // without a tab gives one field.
        fields.push_back(line.substr(start));
        rows.push_back(std::move(fields));
    }
    // A table of nothing but comment lines ends here too: a loop over no rows would pass without
    // comparing anything.
    if (rows.empty()) throw std::runtime_error("empty or missing golden table " + file.string());
    return rows;
}

std::string JoinRow(const std::vector<std::string>& fields)
{
    std::string row;
    for (size_t i = 0; i < fields.size(); ++i)
        row += (i ? "\t" : "") + fields[i];
    return row;
}

std::string ClassName(const std::type_info& type)
{
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so std::free releases it.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? name.get() : type.name();
}
} // namespace testsupport
