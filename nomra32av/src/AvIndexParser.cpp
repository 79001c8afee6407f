#include "AvIndexParser.h"

#include <map>
#include <memory>

#include "AvBasicText.h"
#include "FaceStyles.h"
#include "framework/MessageBox.h"
#include "rendercore/BasicText.h"

namespace nomra32av {

namespace {

// Groups nested deeper than this are laid out empty: each level is a nested parse.
constexpr int kMaxGroupDepth = 32;

// Style names by face, looked up once per face and parse.
class FaceCache {
public:
    const FaceStyleNames& Names(const CString& face)
    {
        auto it = m_names.find(face);
        if (it == m_names.end())
            it = m_names.emplace(face, StyleNamesOf(face)).first;
        return it->second;
    }

private:
    std::map<CString, FaceStyleNames> m_names;
};

class AvIndexParser {
public:
    AvIndexParser(const CString& text, const IndexFaces& faces, FaceCache& cache, int depth)
        : m_text(text), m_faces(faces), m_cache(cache), m_depth(depth)
    {
    }

    CAvBasicText* Parse(CAvBasicText* parent)
    {
        m_root.reset(new CAvBasicText(parent, CString(), false, false));
        m_current = m_root.get();
        const int n = m_depth > kMaxGroupDepth ? 0 : m_text.GetLength();
        for (int i = 0; i < n;)
            i = Step(i, n);
        if (m_italic > 0)
            AfxMessageBox("Перебор открывающих <", MB_OK);
        if (m_bold > 0)
            AfxMessageBox("Перебор открывающих [", MB_OK);
        return m_root.release();
    }

private:
    BYTE At(int i) const { return BYTE(m_text[i]); }

    // Gives the piece a face and the style names the system lists for it.
    void GiveFace(CAvBasicText* piece, const CString& face)
    {
        if (piece->m_strFace == face && !face.IsEmpty())
            return;  // already given
        const FaceStyleNames& names = m_cache.Names(face);
        piece->m_strNormalStyle = names.normal;
        piece->m_strItalicStyle = names.italic;
        piece->m_strBoldStyle = names.bold;
        piece->m_strBoldItalicStyle = names.boldItalic;
        piece->m_strFace = face;
    }

    void Link(CAvBasicText* piece)
    {
        m_current->m_pNext = piece;
        m_current = piece;
    }

    // A Greek or special character: into the current piece while it is empty
    // and in that face, else into a new plain piece after it.
    void PutInFace(char c, const CString& face)
    {
        if (m_current->m_strText.IsEmpty() && m_current->m_strFace == face)
            m_current->m_strText += c;
        else
            Link(new CAvBasicText(m_current->m_pParent, CString(c), false, false));
        GiveFace(m_current, face);
        m_due = true;
    }

    void Emphasis(int& depth, int delta, BYTE CAvBasicText::*flag, const char* overflow)
    {
        depth += delta;
        if (depth < 0 && overflow)
            AfxMessageBox(overflow, MB_OK);
        if (!m_current->m_strText.IsEmpty())
            m_due = true;
        else
            m_current->*flag = depth != 0 ? 1 : 0;
    }

    // The position of the '}' that closes the '{' at open, or -1.
    int MatchingBrace(int open, int n) const
    {
        int nesting = 0;
        for (int j = open; j < n; ++j) {
            if (At(j) == '{')
                ++nesting;
            else if (At(j) == '}' && --nesting == 0)
                return j;
        }
        return -1;
    }

    // A script sign at i: the chain it makes replaces an earlier one of the piece.
    int Script(int i, int n, CAvBasicText* CAvBasicText::*slot)
    {
        if (i + 1 >= n)
            return n;  // a sign with nothing after it is ignored
        CAvBasicText* chain;
        int next;
        if (At(i + 1) == '{') {
            const int close = MatchingBrace(i + 1, n);
            const CString group = close < 0 ? CString() : m_text.Mid(i + 2, close - i - 2);
            chain = AvIndexParser(group, m_faces, m_cache, m_depth + 1).Parse(m_current);
            next = close < 0 ? i + 2 : close + 1;
        } else {
            chain = new CAvBasicText(m_current, CString(char(At(i + 1))), m_italic != 0, m_bold != 0);
            GiveFace(chain, m_faces.normal);
            next = i + 2;
        }
        delete (m_current->*slot);
        m_current->*slot = chain;
        m_due = true;
        return next;
    }

    int Step(int i, int n)
    {
        const BYTE c = At(i);
        switch (c) {
        case '#':
            // Without a Greek face, at the end, or before a byte that is no key,
            // the sign is dropped and what follows reads as ordinary text.
            if (m_faces.greek.IsEmpty() || i + 1 >= n || At(i + 1) < 0xC0)
                return i + 1;
            PutInFace(IndexGreekLetter(At(i + 1)), m_faces.greek);
            return i + 2;
        case '*':
            if (m_faces.special.IsEmpty() || i + 1 >= n)
                return i + 1;
            PutInFace(char(At(i + 1)), m_faces.special);
            return i + 2;
        case '<':
            Emphasis(m_italic, 1, &CAvBasicText::m_bItalic, nullptr);
            return i + 1;
        case '>':
            Emphasis(m_italic, -1, &CAvBasicText::m_bItalic, "Перебор закрывающих >");
            return i + 1;
        case '[':
            Emphasis(m_bold, 1, &CAvBasicText::m_bBold, nullptr);
            return i + 1;
        case ']':
            Emphasis(m_bold, -1, &CAvBasicText::m_bBold, "Перебор закрывающих ]");
            return i + 1;
        case '^':
            return Script(i, n, &CAvBasicText::m_pSuperscript);
        case '_':
            return Script(i, n, &CAvBasicText::m_pSubscript);
        case '{':
        case '}':
            return i + 1;
        default:
            if (m_due) {
                Link(new CAvBasicText(m_current->m_pParent, CString(), m_italic != 0, m_bold != 0));
                m_due = false;
            }
            m_current->m_strText += char(c);
            GiveFace(m_current, m_faces.normal);
            return i + 1;
        }
    }

    const CString m_text;
    const IndexFaces& m_faces;
    FaceCache& m_cache;
    const int m_depth;
    std::unique_ptr<CAvBasicText> m_root;
    CAvBasicText* m_current = nullptr;
    int m_italic = 0;
    int m_bold = 0;
    bool m_due = false;
};

} // namespace

CAvBasicText* ParseAvIndex(const CString& text, const IndexFaces& faces, CAvBasicText* parent)
{
    FaceCache cache;
    return AvIndexParser(text, faces, cache, 0).Parse(parent);
}

} // namespace nomra32av
