/*
 * Reads the text line by line: a header opens a new section, and any other line that is not blank
 * or a comment becomes an entry of the latest section. Header words and values are converted to
 * cp1251 on the way in. Line numbers travel with sections and entries, so that errors found much
 * later, in number or colour parsing, can still name the place.
 */
#include "SampleSource.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "framework/Codepage.h"

namespace sample {

namespace {

// Dropping '\r' as well makes CRLF files, which are read in binary mode, parse like LF ones. A
// blank line comes back empty.
std::string Trim(const std::string& s)
{
    const size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos)
        return std::string();
    const size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

std::vector<std::string> Words(const std::string& s)
{
    std::vector<std::string> out;
    std::istringstream in(s);
    std::string w;
    while (in >> w)
        out.push_back(w);
    return out;
}

// Keys are plain words; a line whose text before '=' is not one is a value.
bool IsKey(const std::string& s)
{
    if (s.empty())
        return false;
    // Bytes of UTF-8 letters can be negative as plain char, which isalnum does not accept, hence
    // unsigned char.
    for (unsigned char c : s)
        if (!(std::isalnum(c) || c == '_'))
            return false;
    return true;
}

// The text in cp1251; a character the code page lacks is an error of the line.
std::string ToCodePage(const std::string& utf8, int line)
{
    std::string text = cp1251::FromUtf8(utf8);
    // Converting back and comparing shows a loss: a character without a cp1251 code cannot return
    // as itself.
    if (cp1251::ToUtf8(text) != utf8)
        throw SourceError(line, "a character outside code page 1251");
    return text;
}

Section ParseHeader(const std::string& text, int line)
{
    // The caller has seen '[' in front, so the text is not empty. A lone "[" fails here, which
    // keeps the length below from going under zero.
    if (text.back() != ']')
        throw SourceError(line, "section header without ']'");
    const std::vector<std::string> words = Words(ToCodePage(text.substr(1, text.size() - 2), line));
    if (words.empty())
        throw SourceError(line, "empty section header");
    Section s;
    s.kind = words[0];
    s.args.assign(words.begin() + 1, words.end());
    s.line = line;
    return s;
}

} // namespace

SourceError::SourceError(int line, const std::string& what)
    : std::runtime_error("line " + std::to_string(line) + ": " + what)
{
}

// The first match wins. A key present with an empty value returns that empty value, not the
// fallback.
std::string Section::Get(const std::string& key, const std::string& fallback) const
{
    for (const Entry& e : entries)
        if (e.key == key)
            return e.value;
    return fallback;
}

// The pointers lead into entries, so they hold only while the section lives and its entries are
// not changed.
std::vector<const Entry*> Section::All(const std::string& key) const
{
    std::vector<const Entry*> out;
    for (const Entry& e : entries)
        if (e.key == key)
            out.push_back(&e);
    return out;
}

unsigned Section::Code(size_t index) const
{
    if (index >= args.size())
        throw SourceError(line, "[" + kind + "] needs a code");
    return unsigned(ToNumber(args[index], line));
}

std::vector<Section> ParseSource(const std::string& utf8Text)
{
    std::vector<Section> sections;
    std::istringstream in(utf8Text);
    std::string raw;
    int line = 0;
    while (std::getline(in, raw)) {
        // Counted before any line is skipped, so that the numbers match the file.
        ++line;
        const std::string text = Trim(raw);
        if (text.empty() || text[0] == '#')
            continue;
        if (text[0] == '[') {
            sections.push_back(ParseHeader(text, line));
            continue;
        }
        if (sections.empty())
            throw SourceError(line, "text before the first section");
        const size_t eq = text.find('=');
        Entry e;
        e.line = line;
        // Only the first '=' splits. "layer = size=300" has key "layer" and value "size=300",
        // while "a b=3" has a space before '=' and stays a value as a whole.
        if (eq == std::string::npos || !IsKey(Trim(text.substr(0, eq)))) {
            // A line without '=' is an entry with an empty key (catalog lines).
            e.value = ToCodePage(text, line);
        } else {
            e.key = Trim(text.substr(0, eq));
            e.value = ToCodePage(Trim(text.substr(eq + 1)), line);
        }
        sections.back().entries.push_back(e);
    }
    return sections;
}

std::vector<Section> ReadSource(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return ParseSource(text.str());
}

std::map<std::string, std::string> SplitWords(const std::string& text)
{
    // A flag maps to an empty string, and a repeated key keeps its last value, unlike
    // Section::Get. "width=20 solid" gives width "20" and solid "".
    std::map<std::string, std::string> out;
    for (const std::string& w : Words(text)) {
        const size_t eq = w.find('=');
        if (eq == std::string::npos)
            out[w] = std::string();
        else
            out[w.substr(0, eq)] = w.substr(eq + 1);
    }
    return out;
}

long ToNumber(const std::string& text, int line)
{
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    // Trailing characters, as in "12x", leave end short of the terminator. Empty text would pass
    // that test as 0, so it is checked separately.
    if (text.empty() || *end)
        throw SourceError(line, "not a number: " + text);
    return v;
}

unsigned ToColour(const std::string& text, int line)
{
    char* end = nullptr;
    const unsigned long v = std::strtoul(text.c_str(), &end, 16);
    if (text.size() != 6 || *end)
        throw SourceError(line, "not a colour RRGGBB: " + text);
    const unsigned r = (v >> 16) & 0xFF, g = (v >> 8) & 0xFF, b = v & 0xFF;
    // Red moves to the low byte: "FF8000" becomes 0x000080FF.
    return r | g << 8 | b << 16;
}

} // namespace sample
