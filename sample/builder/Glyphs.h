// The sign names of the sample marker font and their byte codes.
#pragma once

#include <map>
#include <string>

namespace sample {

struct Glyph {
    unsigned char code = 0;
    std::string name; // cp1251
};

// Reads glyphs.tsv (header line, then code in hex, key, Russian name).
std::map<std::string, Glyph> ReadGlyphs(const std::string& path);

} // namespace sample
