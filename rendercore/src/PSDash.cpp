/*
 * Turns a line template into the numbers of a PostScript dash array and prepares strings and names
 * for PostScript output. A template is first folded into alternating on and off lengths, then
 * rotated to its phase, and finally scaled and printed as text. The functions keep no state
 * between calls; an empty list stands for a solid line throughout.
 */
#include "PSDash.h"

#include <cstdio>
#include <cstring>

namespace RenderCore {

namespace {

// Widening before the negation keeps the smallest LONG from overflowing.
int64_t Magnitude(LONG v) { return v < 0 ? -int64_t(v) : int64_t(v); }

// Sums runs of marks in d and runs of gaps in g, and stores a pair only when a mark follows a gap.
// With dash 10, gap 4 and pen width 2, "1020" gives 10 3 2 4: only the gap before the dot loses
// half the pen width.
std::vector<int64_t> TemplateElements(const char* tmpl, LONG dash, LONG gap, int penWidth)
{
    std::vector<int64_t> e;
    if (!tmpl)
        return e;
    // Lengths count by their magnitudes, as on the screen.
    const int64_t dashLength = Magnitude(dash), gapLength = Magnitude(gap);
    int64_t d = 0, g = 0;
    bool afterGap = false;
    for (const char* c = tmpl; *c; ++c) {
        switch (*c) {
        case '0':
            g += gapLength;
            afterGap = true;
            break;
        case '1':
            if (afterGap) {
                e.push_back(d);
                e.push_back(g);
                d = g = 0;
                afterGap = false;
            }
            d += dashLength;
            break;
        case '2':
            if (afterGap) {
                e.push_back(d);
                e.push_back(g - penWidth / 2);
                d = g = 0;
                afterGap = false;
            }
            d += penWidth;
            break;
        default: break;
        }
    }
    if (d > 0 || g > 0) {
        e.push_back(d);
        e.push_back(g);
    }
    // setdash refuses negative elements and an all-zero pattern: a gap
    // shortened below nothing is no gap, and a pattern of no length is solid.
    int64_t total = 0;
    for (int64_t& v : e) {
        if (v < 0)
            v = 0;
        total += v;
    }
    if (total == 0)
        e.clear();
    return e;
}

} // namespace

std::vector<int64_t> BuildDashList(const char* tmpl, LONG dash, LONG gap, LONG phase, int penWidth)
{
    std::vector<int64_t> e = TemplateElements(tmpl, dash, gap, penWidth);
    if (phase == 0 || phase == LONG(0x80000000u) || e.empty())
        return e;
    int64_t total = 0;
    for (int64_t v : e)
        total += v;
    if (total <= 0)
        return e;
    // The remainder is below total, so the search below stops inside an element.
    const int64_t m = Magnitude(phase) % total;
    if (m == 0)
        return e;
    size_t j = 0;
    int64_t sum = 0;
    for (; j < e.size(); ++j) {
        sum += e[j];
        if (sum > m)
            break;
    }
    if (j == e.size())
        return e;  // cannot happen with m < total; kept for safety
    // r is what remains of element j after the start point. For 10 3 2 4 and phase 12, j is 1 and
    // r is 1, giving 0 1 2 4 10 2: the leading zero-length dash lets the pattern begin in a gap.
    const int64_t r = sum - m;
    std::vector<int64_t> out;
    if (j % 2 == 1)
        out.push_back(0);
    out.push_back(r);
    out.insert(out.end(), e.begin() + long(j) + 1, e.end());
    out.insert(out.end(), e.begin(), e.begin() + long(j));
    if (j % 2 == 1) {
        out.push_back(e[j] - r);
    } else if (e[j] - r > 0) {
        out.push_back(e[j] - r);
        out.push_back(0);
    } else {
        out.push_back(0);
    }
    return out;
}

std::string FormatDashLine(const std::vector<int64_t>& list, double scale)
{
    std::string s = "[ ";
    char number[64];
    for (int64_t v : list) {
        snprintf(number, sizeof number, "%10.5lf ", double(v) * scale);
        s += number;
    }
    // The phase is already in the order of the elements, so the offset stays 0.
    snprintf(number, sizeof number, "] %10.5lf SD_\n", 0.0);
    s += number;
    return s;
}

std::string EscapeBytes(const char* text, size_t length, bool (*escaped)(unsigned char), const char* format)
{
    std::string s;
    s.reserve(length);
    for (size_t i = 0; i < length; ++i) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        if (escaped(b)) {
            char esc[16];
            snprintf(esc, sizeof esc, format, unsigned(b));
            s += esc;
        } else {
            s += char(b);
        }
    }
    return s;
}

std::string EscapePSString(const char* text, int count)
{
    if (!text || count <= 0)
        return std::string();
    // Three fixed digits keep a following digit out of the escape: "(1" becomes "\0501".
    return EscapeBytes(text, strnlen(text, size_t(count)), [](unsigned char b) { return b < '0' || b == '\\'; },
                       "\\%03o");
}

bool IsSafePSName(const std::string& name)
{
    if (name.empty() || name.size() > 127)
        return false;
    for (unsigned char c : name) {
        // strchr also matches a terminating NUL, but the range test has rejected that byte first.
        if (c <= 0x20 || c >= 0x7F || strchr("()<>[]{}/%", c))
            return false;
    }
    return true;
}

} // namespace RenderCore
