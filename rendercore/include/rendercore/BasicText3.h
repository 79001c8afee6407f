// Formatted geological index text: a markup text with its font. The text is
// normalised once into words, sized on a drawing context, measured and painted
// at a point or into a rectangle (turned by an angle, with super- and
// subscripts, fractions and underlines), divided into per-character tokens and
// archived with its face name. A markup error never leaves the object: its
// message is painted in place of the text, and measuring reports the message's
// size without drawing anything.
#pragma once

#include <vector>

#include "framework/CString.h"
#include "framework/Object.h"
#include "gdi/Gdi.h"
#include "rendercore/RenderCoreApi.h"

class CMapDC;
class CTextDevice;
class CTextLayout;
struct CTextLayoutSetup;

class RENDERCORE_API CBasicText3 : public CObject {
    DECLARE_SERIAL(CBasicText3)
public:
    CBasicText3();
    CBasicText3(const char* text, CString face);
    explicit CBasicText3(const char* text);
    // Both fonts copied from font (a positive height made negative); the line
    // metrics are taken on the device at once.
    CBasicText3(const char* text, CMapDC* dc, LOGFONT* font);
    CBasicText3(const char* text, CTextDevice& device, const LOGFONT* font);
    ~CBasicText3() override;

    CBasicText3(const CBasicText3&) = delete;
    CBasicText3& operator=(const CBasicText3&) = delete;

    CString GetText() const { return m_strText; }
    void SetFontName(CString face);
    // The right indent used with right alignment.
    void SetOtstup(int indent) { m_nIndent = indent; }
    // In MM_HIMETRIC the height of the capital letters, else the character height.
    void SetSize(CMapDC* dc, int size);
    void SetSize(CTextDevice& device, int size);
    int GetSize() const;
    void SetAngle(int degrees);

    // Paints with the first line starting at (x, y), turned by degrees, unwrapped.
    void PaintText(CMapDC* dc, int x, int y, int degrees, int tight);
    // Paints into a rectangle with the DT_ alignment flags.
    void PaintText(CMapDC* dc, const RECT* rc, UINT format, int degrees, int tight);
    // size.cx on entry is the wrap width (0 for none); on return the size.
    void GetExtent(CMapDC* dc, SIZE& size, int tight);
    // The rectangle's width is the wrap width (0 for none); rc becomes (0, 0, cx, cy).
    void GetExtent(CMapDC* dc, RECT* rc, int tight);

    // The same on any text device (a drawing context's or a test's).
    void PaintText(CTextDevice& device, int x, int y, int degrees, int tight);
    void PaintText(CTextDevice& device, const RECT* rc, UINT format, int degrees, int tight);
    void GetExtent(CTextDevice& device, SIZE& size, int tight);
    void GetExtent(CTextDevice& device, RECT* rc, int tight);

    // Appends one token per character of the text (see the markup's token form).
    // Returns without tokens when the text does not normalise; throws an empty
    // CString on an error found while dividing, leaving `tokens` unchanged.
    void DivideTokens(std::vector<CString>& tokens);

    // The record: the markup text and the face name.
    void Serialize(CArchive& ar) override;

    const LOGFONT& GetBaseFont() const { return m_lfBase; }

private:
    // Builds the word list; throws the message of a markup error.
    void Normalize();
    // Normalises once; on an error shows the message and returns false.
    bool FormatingText();
    void divide(const CString& word, std::vector<CString>& tokens);
    // Shows a normalisation error in place of the text on the device of the
    // current call; without one (token division) there is nothing to show it on.
    void ShowMarkupError(const CString& message);

    void InitFonts(const char* face);
    void AdoptFont(const LOGFONT* font);
    void TakeLineMetrics(CTextDevice& device);
    int CapitalHeight(CTextDevice& device);
    CTextLayoutSetup Setup(CTextDevice& device) const;
    void PrepareAngle(int degrees);
    // Places the origin and wrap width in the rectangle (measuring first where
    // the alignment needs the line widths) and draws.
    void PaintInRect(CTextLayout& layout, const RECT* rc);
    // Measures; a markup error gives the size of its message, drawn nowhere.
    void Measure(CTextDevice& device, unsigned wrapWidth, SIZE& size, int tight);

    CString m_strText;
    bool m_bFloatingWidths;
    int m_nUnderlineGap;
    int m_nSpaceWidth;
    bool m_bNotNormalized;
    CTextDevice* m_pDevice;   // borrowed for the current call only
    int m_nDown;
    int m_nLineHeight;
    int m_nIndent;
    int m_nAngle;             // minus the painting angle
    UINT m_nFormat;
    CString m_strPendingError;
    std::vector<CString> m_words;
    LOGFONT m_lfBase;
    LOGFONT m_lfWork;
};
