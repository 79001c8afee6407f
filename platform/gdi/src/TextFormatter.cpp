/*
 * Splits a text into paragraphs, strips prefix marks, then keeps a paragraph as one line or breaks
 * it at spaces, and last shortens lines that are too wide. Widths come from Width, which asks Runs
 * to place the text between tabs, so breaking and shortening agree on where tabs lead. Prefix
 * marks must go before measuring, or they would take up room that is not drawn.
 */
#include "TextFormatter.h"

#include "gdi/TextTypes.h"

namespace gdi {

namespace {

// Removes prefix marks: "&x" underlines x, "&&" stands for "&".
std::string StripPrefix(const std::string& s, int& underline)
{
    std::string out;
    underline = -1;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '&' && i + 1 < s.size()) {
            ++i;
            // The first marked character wins, and its index counts in the stripped text: "a&&b&c"
            // gives "a&bc" with underline 3.
            if (s[i] != '&' && underline < 0)
                underline = int(out.size());
        } else if (s[i] == '&') {
            continue;  // a lone mark at the end shows nothing
        }
        out += s[i];
    }
    return out;
}

}  // namespace

std::vector<TextFormatter::Run> TextFormatter::Runs(const std::string& line, UINT format) const
{
    std::vector<Run> runs;
    bool tabs = (format & DT_EXPANDTABS) && m_tabWidth > 0;
    size_t start = 0;
    int x = 0;
    // Goes one step past the end so that the last run is stored even when empty; Width relies on
    // this when it calls back().
    for (size_t i = 0; i <= line.size(); ++i) {
        if (i < line.size() && !(tabs && line[i] == '\t'))
            continue;
        runs.push_back(Run{start, i - start, x});
        x += m_measure(line.data() + start, int(i - start));
        // Moves on to the next tab stop even when x is already on one: with tab width 8, 5 becomes
        // 8 and 8 becomes 16.
        if (i < line.size())
            x = (x / m_tabWidth + 1) * m_tabWidth;
        start = i + 1;
    }
    return runs;
}

int TextFormatter::Width(const std::string& line, UINT format) const
{
    std::vector<Run> runs = Runs(line, format);
    const Run& last = runs.back();
    return last.x + m_measure(line.data() + last.start, int(last.length));
}

std::vector<TextLine> TextFormatter::Format(const char* text, int count, UINT format, int width) const
{
    std::vector<TextLine> out;
    // A null text or a count of zero or less becomes an empty string, which still yields one empty
    // line.
    std::string all(text ? text : "", text && count > 0 ? size_t(count) : 0);
    std::vector<std::string> paras;
    if (format & DT_SINGLELINE) {
        paras.push_back(all);
    } else {
        std::string cur;
        for (size_t i = 0; i < all.size(); ++i) {
            char c = all[i];
            if (c == '\r' || c == '\n') {
                paras.push_back(cur);
                cur.clear();
                if (c == '\r' && i + 1 < all.size() && all[i + 1] == '\n')
                    ++i;
            } else {
                cur += c;
            }
        }
        paras.push_back(cur);
    }
    for (const std::string& p : paras) {
        int underline = -1;
        std::string s = (format & DT_NOPREFIX) ? p : StripPrefix(p, underline);
        if ((format & DT_WORDBREAK) && !(format & DT_SINGLELINE))
            Break(s, underline, format, width, out);
        else
            out.push_back(TextLine{s, Width(s, format), underline});
    }
    if (format & DT_END_ELLIPSIS)
        for (TextLine& l : out)
            Ellipsis(l, format, width);
    return out;
}

void TextFormatter::Break(const std::string& para, int underline, UINT format, int width,
                          std::vector<TextLine>& out) const
{
    // Words with the spaces after them; a line takes words while their text
    // (without the trailing spaces) fits, and always takes at least one.
    size_t lineStart = 0, i = 0;
    size_t lineEnd = 0;  // end of the last word placed, spaces excluded
    bool any = false;
    auto emit = [&](size_t from, size_t to) {
        TextLine l;
        l.text = para.substr(from, to - from);
        l.width = Width(l.text, format);
        // The index counts in the paragraph, so it is rebased to the line that holds the
        // character; other lines keep -1.
        if (underline >= int(from) && underline < int(to))
            l.underline = underline - int(from);
        out.push_back(std::move(l));
    };
    while (i < para.size()) {
        size_t wordStart = i;
        while (i < para.size() && para[i] != ' ')
            ++i;
        size_t wordEnd = i;
        while (i < para.size() && para[i] == ' ')
            ++i;
        // With characters one unit wide and width 5, "aa bb cc" keeps "aa bb" (5), then "aa bb cc"
        // (8) is too wide, so "cc" starts a new line.
        if (any && Width(para.substr(lineStart, wordEnd - lineStart), format) > width) {
            emit(lineStart, lineEnd);
            lineStart = wordStart;
        }
        lineEnd = wordEnd;
        any = true;
    }
    emit(lineStart, any ? lineEnd : para.size());
}

void TextFormatter::Ellipsis(TextLine& line, UINT format, int width) const
{
    if (line.width <= width)
        return;
    static const std::string dots = "...";
    std::string s = line.text;
    // May cut down to nothing, so the dots remain even where they are wider than the rectangle.
    while (!s.empty() && Width(s + dots, format) > width)
        s.pop_back();
    line.text = s + dots;
    line.width = Width(line.text, format);
    if (line.underline >= int(s.size()))
        line.underline = -1;
}

}  // namespace gdi
