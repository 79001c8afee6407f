#include "rendercore/BasicText3.h"

#include "MarkupNormalizer.h"
#include "MarkupTokenizer.h"

namespace {

const char kDefaultFace[] = "Arial Narrow";

} // namespace

CBasicText3::CBasicText3() : CBasicText3("", CString(kDefaultFace)) {}

CBasicText3::CBasicText3(const char* text) : CBasicText3(text, CString(kDefaultFace)) {}

CBasicText3::CBasicText3(const char* text, CString face)
    : m_strText(text), m_strFace(face), m_nIndent(0), m_bNotNormalized(true)
{
}

CBasicText3::~CBasicText3() = default;

void CBasicText3::SetFontName(CString face)
{
    m_strFace = face;
}

void CBasicText3::Normalize()
{
    // Built aside and kept only when complete, so that a failed attempt leaves
    // no half-filled word list behind.
    m_words = CMarkupNormalizer::Normalize(m_strText);
}

bool CBasicText3::FormatingText()
{
    if (!m_bNotNormalized)
        return true;
    try {
        Normalize();
    } catch (const CString& message) {
        ShowMarkupError(message);
        return false;
    }
    m_bNotNormalized = false;
    return true;
}

void CBasicText3::ShowMarkupError(const CString&)
{
    // Drawn by the layout pass on its context; with none there is nothing to draw
    // on, and the text stays not normalised.
}

void CBasicText3::divide(const CString& word, std::vector<CString>& tokens)
{
    CMarkupTokenizer::Divide(word, tokens);
}

void CBasicText3::DivideTokens(std::vector<CString>& tokens)
{
    if (!FormatingText())
        return;
    std::vector<CString> divided;
    // The final one-space word is measured only; it gives no tokens.
    for (size_t i = 0; i + 1 < m_words.size(); ++i)
        divide(m_words[i], divided);
    tokens.insert(tokens.end(), divided.begin(), divided.end());
}
