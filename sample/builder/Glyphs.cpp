/*
 * Turns a tab-separated table into a map from sign key to glyph. The header line is dropped, a row
 * without a second field is skipped, and a key given twice keeps its last row.
 */
#include "Glyphs.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "framework/Codepage.h"

namespace sample {

std::map<std::string, Glyph> ReadGlyphs(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::map<std::string, Glyph> glyphs;
    std::string line;
    std::getline(in, line); // header
    while (std::getline(in, line)) {
        std::istringstream row(line);
        std::string code, key, name;
        if (!std::getline(row, code, '\t') || !std::getline(row, key, '\t'))
            continue;
        std::getline(row, name);
        Glyph g;
        // The code is read as hex, so "41" gives 65.
        g.code = static_cast<unsigned char>(std::strtoul(code.c_str(), nullptr, 16));
        g.name = cp1251::FromUtf8(name);
        glyphs[key] = g;
    }
    return glyphs;
}

} // namespace sample
