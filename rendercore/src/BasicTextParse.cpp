// The first-generation index markup: one-character operators read left to right.
//   #k  Greek letter by key k (symbol face)     *k  special symbol by key k
//   < >  italic on / off (counted)               [ ]  bold on / off (counted)
//   \c  the character c literally                 ^x ^{...}  superscript
//   _x _{...}  subscript                          { }  otherwise ignored
// A trailing operator with nothing after it is ignored, and so is a '#' whose
// key lies outside the Greek table (the key then reads as plain text).
#include <memory>

#include "rendercore/BasicText.h"

namespace {

// Greek keys: cp1251 0xC0..0xDF and 0xE0..0xFF to the letters of the symbol face;
// keys without a letter give a space.
const char kGreekUpper[33] = "ABVGDE ZI KLMNOPRSTWFCYXQ    HU ";


char SpecialSymbol(BYTE key)
{
    switch (key) {
    case 'C': case 0xD1: return char(0xB2);  // С
    case 'H': case 0xCD: return char(0xB0);  // Н
    case 'P': case 0xD0: return char(0xB3);  // Р
    case 'c': case 0xD7: return char(0xBD);  // Ч
    case 's': case 0xD8: return char(0xBF);  // Ш
    case 'z': case 0xC6: return char(0xBE);  // Ж
    default: return char(key);
    }
}

// Groups deeper than this are refused: each level is a nested parse.
constexpr int kMaxDepth = 64;

class IndexParser {
public:
    IndexParser(const CString& text, const char* normal, const char* symbol, const char* special, int depth)
        : m_text(text), m_normal(normal ? normal : ""), m_symbol(symbol ? symbol : ""),
          m_special(special ? special : ""), m_depth(depth)
    {
    }

    CBasicText* Parse(CBasicText* parent)
    {
        if (m_depth > kMaxDepth)
            Fail(": Слишком глубокая вложенность");
        m_first.reset(NewNode(parent, false, false, m_normal));
        m_current = m_first.get();
        const int n = m_text.GetLength();
        for (int i = 0; i < n;)
            i = Step(i, n);
        if (m_italic > 0)
            Fail(": Перебор открывающих <");
        if (m_bold > 0)
            Fail(": Перебор открывающих [");
        return m_first.release();
    }

private:
    BYTE At(int i) const { return BYTE(m_text[i]); }

    [[noreturn]] void Fail(const char* message) const { throw CString(m_text + message); }

    static CBasicText* NewNode(CBasicText* parent, bool italic, bool bold, const CString& face)
    {
        auto* node = new CBasicText(parent, CString(), italic, bold);
        node->m_strFace = face;
        return node;
    }

    void Append(CBasicText* node)
    {
        m_current->m_pNext = node;
        m_current = node;
        m_due = false;
    }

    void StartDueNode()
    {
        if (m_due)
            Append(NewNode(m_current->m_pParent, m_italic > 0, m_bold > 0, m_normal));
    }

    // A letter in the symbol or special face: into the current node while it is
    // empty and already in that face, else into a new plain node.
    void PutInFace(char c, const CString& face)
    {
        if (!(m_current->m_strText.IsEmpty() && m_current->m_strFace == face))
            Append(NewNode(m_current->m_pParent, false, false, face));
        m_current->m_strText += c;
        m_due = true;
    }

    void Emphasis(int& counter, int delta, BYTE CBasicText::*flag, const char* overflow)
    {
        counter += delta;
        if (counter < 0)
            Fail(overflow);
        if (m_current->m_strText.IsEmpty())
            m_current->*flag = counter > 0;
        else
            m_due = true;
    }

    // The position of the '}' that closes the '{' at open, or -1.
    int MatchingBrace(int open, int n) const
    {
        int depth = 0;
        for (int j = open; j < n; ++j) {
            if (At(j) == '{')
                ++depth;
            else if (At(j) == '}' && --depth == 0)
                return j;
        }
        return -1;
    }

    // A script sign at i; the tree it makes replaces any earlier one.
    int Script(int i, int n, CBasicText* CBasicText::*slot)
    {
        if (i + 1 >= n)
            return n;
        CBasicText* tree = nullptr;
        int next;
        if (At(i + 1) == '{') {
            int close = MatchingBrace(i + 1, n);
            if (close < 0) {
                tree = NewNode(m_current, false, false, m_normal);
                next = i + 3;
            } else {
                CString group = m_text.Mid(i + 2, close - i - 2);
                tree = IndexParser(group, m_normal, m_symbol, m_special, m_depth + 1).Parse(m_current);
                next = close + 1;
            }
        } else {
            tree = NewNode(m_current, m_italic > 0, m_bold > 0, m_normal);
            tree->m_strText += m_text[i + 1];
            next = i + 2;
        }
        delete (m_current->*slot);
        m_current->*slot = tree;
        m_due = true;
        return next < n ? next : n;
    }

    int Step(int i, int n)
    {
        const BYTE c = At(i);
        switch (c) {
        case '#':
            if (i + 1 >= n)
                return n;
            if (At(i + 1) < 0xC0)
                return i + 1;
            PutInFace(IndexGreekLetter(At(i + 1)), m_symbol);
            return i + 2;
        case '*':
            if (i + 1 >= n)
                return n;
            PutInFace(SpecialSymbol(At(i + 1)), m_special);
            return i + 2;
        case '<':
            Emphasis(m_italic, 1, &CBasicText::m_bItalic, "");
            return i + 1;
        case '>':
            Emphasis(m_italic, -1, &CBasicText::m_bItalic, ": Перебор закрывающих >");
            return i + 1;
        case '[':
            Emphasis(m_bold, 1, &CBasicText::m_bBold, "");
            return i + 1;
        case ']':
            Emphasis(m_bold, -1, &CBasicText::m_bBold, ": Перебор закрывающих ]");
            return i + 1;
        case '\\':
            if (i + 1 >= n)
                return n;
            StartDueNode();
            m_current->m_strText += m_text[i + 1];
            return i + 2;
        case '^':
            return Script(i, n, &CBasicText::m_pSuperscript);
        case '_':
            return Script(i, n, &CBasicText::m_pSubscript);
        case '{':
        case '}':
            return i + 1;
        default:
            StartDueNode();
            m_current->m_strText += char(c);
            m_current->m_strFace = m_normal;
            return i + 1;
        }
    }

    const CString m_text;
    const CString m_normal, m_symbol, m_special;
    const int m_depth;
    std::unique_ptr<CBasicText> m_first;
    CBasicText* m_current = nullptr;
    int m_italic = 0;
    int m_bold = 0;
    bool m_due = false;
};

} // namespace

char IndexGreekLetter(BYTE key)
{
    if (key < 0xC0)
        return 0;
    if (key >= 0xE0)
        return char(kGreekUpper[key - 0xE0] == ' ' ? ' ' : kGreekUpper[key - 0xE0] - 'A' + 'a');
    return kGreekUpper[key - 0xC0];
}

CBasicText* _ogdBuildIndex(CBasicText* parent, CString& text, const char* normalFace, const char* symbolFace,
                           const char* specialFace)
{
    return IndexParser(text, normalFace, symbolFace, specialFace, 0).Parse(parent);
}

CBasicText* BuildIndex(CBasicText* parent, const char* text, const char* normalFace, const char* symbolFace,
                       const char* specialFace)
{
    CString s(text ? text : "");
    return _ogdBuildIndex(parent, s, normalFace, symbolFace, specialFace);
}
