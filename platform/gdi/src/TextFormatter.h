// Line layout of DrawText: paragraphs at line ends, prefix characters, tab
// expansion, word breaking and end ellipses, measured by a callback in
// logical units. Drawing is the caller's.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "gdi/Gdi.h"

namespace gdi {

struct TextLine {
    std::string text;      // characters to draw (prefix marks removed)
    int width = 0;         // logical width, tabs expanded
    int underline = -1;    // index in text of the prefixed character, or -1
};

class TextFormatter {
public:
    // Width of a run of characters without tabs.
    using Measure = std::function<int(const char* text, int count)>;

    TextFormatter(Measure measure, int tabWidth) : m_measure(std::move(measure)), m_tabWidth(tabWidth) {}

    // The lines of text for a rectangle width (used by DT_WORDBREAK and
    // DT_END_ELLIPSIS).
    std::vector<TextLine> Format(const char* text, int count, UINT format, int width) const;
    // Width of a line, tabs expanded when format asks for it.
    int Width(const std::string& line, UINT format) const;
    // Start of each tab-free run of a line and its x offset (for drawing).
    struct Run {
        size_t start, length;
        int x;
    };
    std::vector<Run> Runs(const std::string& line, UINT format) const;

private:
    void Break(const std::string& para, int underline, UINT format, int width, std::vector<TextLine>& out) const;
    void Ellipsis(TextLine& line, UINT format, int width) const;

    Measure m_measure;
    int m_tabWidth;
};

}  // namespace gdi
