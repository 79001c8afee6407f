// The readable description of the sample library: sections of "key = value"
// lines, as the builder reads them from a UTF-8 text file.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace sample {

// One "key = value" line of a section; texts are already cp1251.
struct Entry {
    std::string key;
    std::string value;
    int line = 0;
};

// "[kind arg1 arg2 ...]" and the entries below it.
struct Section {
    std::string kind;
    std::vector<std::string> args;
    std::vector<Entry> entries;
    int line = 0;

    // The first value of key, or fallback.
    std::string Get(const std::string& key, const std::string& fallback = std::string()) const;
    // Every value of key in file order.
    std::vector<const Entry*> All(const std::string& key) const;
    // The argument at index as a number; throws when missing or not a number.
    unsigned Code(size_t index = 0) const;
};

// A description that cannot be built, with the line it stands on.
class SourceError : public std::runtime_error {
public:
    SourceError(int line, const std::string& what);
};

// Reads the file (UTF-8) into sections; '#' starts a comment line.
std::vector<Section> ReadSource(const std::string& path);
std::vector<Section> ParseSource(const std::string& utf8Text);

// "key=value key=value flag" words of a layer line.
std::map<std::string, std::string> SplitWords(const std::string& text);

// Decimal number or throws SourceError for that line.
long ToNumber(const std::string& text, int line);
// "RRGGBB" to 0x00BBGGRR.
unsigned ToColour(const std::string& text, int line);

} // namespace sample
