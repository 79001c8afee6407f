// Formatted geological index text: a markup text with its font face. The class
// holds the markup side: the text, its one-time normalisation into words and the
// division into per-character tokens. Measuring and painting walk the words
// through the markup parser on a drawing context.
#pragma once

#include <vector>

#include "framework/CString.h"
#include "rendercore/RenderCoreApi.h"

class RENDERCORE_API CBasicText3 {
public:
    CBasicText3();
    CBasicText3(const char* text, CString face);
    explicit CBasicText3(const char* text);
    virtual ~CBasicText3();

    CBasicText3(const CBasicText3&) = delete;
    CBasicText3& operator=(const CBasicText3&) = delete;

    CString GetText() const { return m_strText; }
    void SetFontName(CString face);
    // The right indent used with right alignment.
    void SetOtstup(int indent) { m_nIndent = indent; }

    // Appends one token per character of the text (see the markup's token form).
    // Returns without tokens when the text does not normalise; throws an empty
    // CString on an error found while dividing, leaving `tokens` unchanged.
    void DivideTokens(std::vector<CString>& tokens);

private:
    // Builds the word list; throws the message of a markup error.
    void Normalize();
    // Normalises once; on an error shows the message and returns false.
    bool FormatingText();
    void divide(const CString& word, std::vector<CString>& tokens);
    // A markup error is shown as a word at the text's current position once the
    // text is measured or painted on a drawing context; without one (as in token
    // division on its own) there is nothing to show it on.
    void ShowMarkupError(const CString& message);

    CString m_strText;
    CString m_strFace;
    int m_nIndent;
    bool m_bNotNormalized;
    std::vector<CString> m_words;
};
