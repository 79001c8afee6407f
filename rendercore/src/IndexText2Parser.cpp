// BuildIndexEx: the backslash markup of second-generation index text read into
// a tree of nodes.
//
// The parse keeps two kinds of state between its nested calls: the italic and
// bold modes, which hold only while the argument of \it or \bf is read and are
// put back however that ends (also when the markup is refused), and the current
// face, which \font sets and which, as callers rely on, stays for later parses.
#include <memory>

#include "rendercore/BasicText2.h"
#include "rendercore/FractionText.h"
#include "rendercore/UnderlinedText.h"

namespace {

const char kBadCommand[] = "Неверная команда";
const char kBadText[] = "Неверный текст";
// Groups nest at most this deep; deeper markup is refused as bad text.
const int kMaxNesting = 200;

CString& CurrentFace()
{
    static CString face;
    return face;
}
bool g_italicMode = false;
bool g_boldMode = false;
int g_nesting = 0;

class ModeScope {
public:
    explicit ModeScope(bool& mode) : m_mode(mode), m_saved(mode) { m_mode = true; }
    ~ModeScope() { m_mode = m_saved; }
    ModeScope(const ModeScope&) = delete;
    ModeScope& operator=(const ModeScope&) = delete;

private:
    bool& m_mode;
    bool m_saved;
};

class NestingScope {
public:
    NestingScope()
    {
        if (++g_nesting > kMaxNesting) {
            --g_nesting;
            throw CString(kBadText);
        }
    }
    ~NestingScope() { --g_nesting; }
    NestingScope(const NestingScope&) = delete;
    NestingScope& operator=(const NestingScope&) = delete;
};

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsEscaped(char c) { return c == '\\' || c == '_' || c == '^' || c == '{' || c == '}'; }

// The index of the brace that closes the group opened at `open`, or the end of
// the markup when none does; escaped braces do not count.
int GroupEnd(const CString& m, int open)
{
    const int n = m.GetLength();
    int depth = 0;
    for (int i = open; i < n; ++i) {
        const char c = m[i];
        if (c == '\\') {
            ++i;
        } else if (c == '{') {
            ++depth;
        } else if (c == '}' && --depth == 0) {
            return i;
        }
    }
    return n;
}

// One argument read from p; p ends after it.
CString ReadArgument(const CString& m, int& p)
{
    const int n = m.GetLength();
    while (p < n && m[p] == ' ')
        ++p;
    if (p >= n)
        return CString();
    const int start = p;
    if (m[p] == '\\' && p + 1 < n && IsLetter(m[p + 1])) {
        // A command before the group belongs to the argument; before a single
        // character it is dropped.
        int q = p + 1;
        while (q < n && IsLetter(m[q]))
            ++q;
        while (q < n && m[q] == ' ')
            ++q;
        if (q >= n) {
            p = n;
            return CString();
        }
        if (m[q] == '{') {
            const int end = GroupEnd(m, q);
            p = end < n ? end + 1 : n;
            return m.Mid(start, p - start);
        }
        p = q + 1;
        return m.Mid(q, 1);
    }
    if (m[p] == '\\' && p + 1 < n && IsEscaped(m[p + 1])) {
        p += 2;
        return m.Mid(start, 2);
    }
    if (m[p] == '{') {
        const int end = GroupEnd(m, p);
        p = end < n ? end + 1 : n;
        return m.Mid(start + 1, end - start - 1);
    }
    ++p;
    return m.Mid(start, 1);
}

class Parser {
public:
    Parser(CBasicText2* parent, const CString& markup) : m_parent(parent), m_m(markup) {}

    CBasicText2* Run()
    {
        NestingScope nesting;
        const int n = m_m.GetLength();
        while (m_p < n) {
            const char c = m_m[m_p];
            if (c == '\\')
                Command();
            else if (c == '^' || c == '_')
                Script(c == '^');
            else
                Text();
        }
        return m_first.release();
    }

private:
    CBasicText2* Parent() const { return m_cur ? m_cur : m_parent; }

    void Append(std::unique_ptr<CBasicText2> tree)
    {
        if (!tree)
            return;
        CBasicText2* t = tree.release();
        if (m_cur)
            m_cur->m_pNext = t;
        else
            m_first.reset(t);
        m_cur = t;
        while (m_cur->m_pNext)
            m_cur = m_cur->m_pNext;
    }

    static std::unique_ptr<CBasicText2> Parse(CBasicText2* parent, const CString& markup)
    {
        return std::unique_ptr<CBasicText2>(Parser(parent, markup).Run());
    }

    void Command()
    {
        const int n = m_m.GetLength();
        if (m_p + 1 < n && IsEscaped(m_m[m_p + 1])) {
            Append(std::make_unique<CBasicText2>(Parent(), m_m.Mid(m_p + 1, 1), false, false));
            m_p += 2;
            return;
        }
        ++m_p;
        int q = m_p;
        while (q < n && IsLetter(m_m[q]))
            ++q;
        CString name = m_m.Mid(m_p, q - m_p);
        name.MakeLower();
        m_p = q;
        Append(RunCommand(name));
    }

    std::unique_ptr<CBasicText2> RunCommand(const CString& name)
    {
        if (name == "frac") {
            const CString numerator = ReadArgument(m_m, m_p);
            const CString denominator = ReadArgument(m_m, m_p);
            auto fraction = std::make_unique<CFractionText>(Parent(), CString(), false, false);
            fraction->m_pNumerator = Parse(fraction.get(), numerator).release();
            fraction->m_pDenominator = Parse(fraction.get(), denominator).release();
            return fraction;
        }
        if (name == "it" || name == "bf") {
            const CString arg = ReadArgument(m_m, m_p);
            ModeScope mode(name == "it" ? g_italicMode : g_boldMode);
            std::unique_ptr<CBasicText2> tree = Parse(m_cur, arg);
            if (tree)
                tree->SetFontName(CurrentFace());
            return tree;
        }
        if (name == "gr" || name == "sp") {
            const CString arg = ReadArgument(m_m, m_p);
            std::unique_ptr<CBasicText2> tree = Parse(m_cur, arg);
            if (tree) {
                tree->SetFontName(name == "gr" ? CBasicText2::m_strGreekFont : CBasicText2::m_strSpecialFont);
                tree->m_bFixedFace = true;
            }
            return tree;
        }
        const int kind = name == "ul" ? 1 : name == "ull" ? 2 : name == "ulll" ? 3 : name == "up" ? 4 : 0;
        if (kind) {
            const CString arg = ReadArgument(m_m, m_p);
            std::unique_ptr<CBasicText2> tree = Parse(m_cur, arg);
            if (!tree)
                return nullptr;
            tree->SetFontName(CurrentFace());
            auto underline = std::make_unique<CUnderlinedText>(nullptr, CUnderlinedText::l_type(kind));
            underline->m_pParent = Parent();
            underline->m_pChild = tree.release();
            return underline;
        }
        if (name == "font") {
            // The face holds for the rest of the markup (and for later parses).
            const CString face = ReadArgument(m_m, m_p);
            CurrentFace() = face;
            const CString rest = m_m.Mid(m_p);
            m_p = m_m.GetLength();
            std::unique_ptr<CBasicText2> tree = Parse(m_cur, rest);
            if (tree) {
                // This command's face, not one that a later \font in the rest set.
                tree->SetFontName(face);
                tree->m_bFixedFace = true;
            }
            return tree;
        }
        throw CString(kBadCommand);
    }

    void Script(bool raised)
    {
        ++m_p;
        if (!m_cur)
            Append(std::make_unique<CBasicText2>(Parent(), CString(), false, false));
        const CString arg = ReadArgument(m_m, m_p);
        std::unique_ptr<CBasicText2> tree = Parse(m_cur, arg);
        if (!tree)
            return;
        tree->SetFontName(CurrentFace());
        CBasicText2*& slot = raised ? m_cur->m_pSuperscript : m_cur->m_pSubscript;
        delete slot;  // a later script of the same kind replaces the earlier
        slot = tree.release();
    }

    void Text()
    {
        const int n = m_m.GetLength();
        CString text;
        while (m_p < n) {
            const char c = m_m[m_p];
            if (c == '{') {
                ++m_p;
                continue;
            }
            if (c == '}') {
                while (m_p < n && m_m[m_p] == '}')
                    ++m_p;
                break;
            }
            if (c == '\\' || c == '^' || c == '_')
                break;
            text += c;
            ++m_p;
        }
        auto node = std::make_unique<CBasicText2>(Parent(), text, g_italicMode, g_boldMode);
        node->SetFontName(CurrentFace());
        Append(std::move(node));
    }

    CBasicText2* m_parent;
    const CString& m_m;
    int m_p = 0;
    std::unique_ptr<CBasicText2> m_first;
    CBasicText2* m_cur = nullptr;
};

} // namespace

CBasicText2* CBasicText2::BuildIndexEx(CBasicText2* parent, const CString& markup)
{
    return Parser(parent, markup).Run();
}
