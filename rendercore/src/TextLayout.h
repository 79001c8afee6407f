// The measuring and drawing passes of one formatted text over a text device.
// The words (normalised markup) are taken apart by the markup parser; plain text
// is laid out piece by piece, lines break only between words outside scripts, scripts and fractions stack through per-level
// start and width lists. A layout lives for one measuring or painting call: the
// line widths that measuring finds are what drawing aligns against.
#pragma once

#include <array>
#include <vector>

#include "MarkupNode.h"
#include "framework/CString.h"
#include "gdi/Gdi.h"

class CTextDevice;

// No DT_ flags given (a text painted at a point, or never painted).
constexpr UINT kNoTextFormat = 0x100000;
// Wrap widths: painting at a point, measuring without a width.
constexpr unsigned kPointWrapWidth = 65535;
constexpr unsigned kNoWrapWidth = 16777215;

struct CTextLayoutSetup {
    LOGFONT font{};          // the working font at the start
    int lineHeight = 0;      // tmHeight + tmExternalLeading
    int spaceWidth = 0;
    int underlineGap = 0;
    bool floatingWidths = true;
    UINT format = kNoTextFormat;
    int indent = 0;          // right indent for DT_RIGHT
    int angle = 0;           // minus the painting angle, degrees
    int tight = 0;
    int down = 1;            // +1 when logical y grows downward
    int originX = 0;
    int originY = 0;
    unsigned wrapWidth = kPointWrapWidth;
};

class CTextLayout {
public:
    CTextLayout(CTextDevice& device, const std::vector<CString>& words, const CTextLayoutSetup& setup);

    // Measures every word, the final space word included. After a markup error
    // the message is measured as a word where the error was found; `error` (when
    // given) receives it and false is returned.
    bool Measure(SIZE& size, CString* error = nullptr);
    // Measures a message as a word standing for the whole text.
    void MeasureMessage(const CString& message, SIZE& size);
    // Draws every word but the final space word; a markup error found on the way
    // is drawn as a word where it was found, and drawing ends there.
    void Draw();
    // Draws a message as a word in place of the whole text.
    void DrawMessage(const CString& message);

    void SetOrigin(int x, int y);
    void SetWrapWidth(unsigned width) { m_setup.wrapWidth = width; }

private:
    enum Script { Super = 0, Sub = 1 };
    static constexpr int kLevels = 5;

    struct State {
        LOGFONT font{};
        int penX = 0;
        int lineY = 0;
        int lineIndex = 0;
        int lineWidth = 0;
        int breaks = 0;
        int pieces = 0;         // pieces other than a lone space laid out so far
        int fractionOffset = 0;
        int lineOffset = 0;
        int underline = 0;      // 0 none, 1 single, 2 double, 3 dotted
        int open[2] = {0, 0};   // open superscripts, subscripts
        int level = 0;          // script nesting
        int tallest = 0;        // tallest black box (tight measuring)
        int lastLeft = 0;       // overhangs of the previous piece
        int lastRight = 0;
        std::array<int, kLevels> start[2]{};
        std::array<int, kLevels> width[2]{};
        std::vector<int> lineWidths;
    };

    void Reset();
    void FinishMeasure(SIZE& size, bool finalWordMeasured);

    bool WalkWord(const std::vector<CMarkupNode>& nodes);
    int WordWidth(const std::vector<CMarkupNode>& nodes);
    bool WalkNodes(const std::vector<CMarkupNode>& nodes);
    bool WalkNode(const CMarkupNode& node);
    bool WalkGroup(const CMarkupNode& node);
    bool WalkScript(Script kind, const std::vector<CMarkupNode>& content);
    bool WalkFraction(const CMarkupNode& node);
    void LineBreak();

    void LayOutMessage(const CString& message);
    void PlainText(const CString& text);
    void ForgetFirstLevelScripts();
    void MeasurePiece(const CString& piece);
    void DrawPiece(const CString& piece);
    void Overhangs(const CString& piece, int& left, int& right);
    int TightCorrection(const CString& piece);
    bool MayWrap() const;
    bool Overflows(int full) const;
    int LineOffset() const;

    int MeasureAlone(Script kind, const std::vector<CMarkupNode>& content);
    void ClearLevel(int level);
    void DrawUnderline(int length);
    void DrawFractionBar(int x0, int length);
    POINT Place(int u, int v) const;

    CTextDevice& m_device;
    const std::vector<CString>& m_words;
    CTextLayoutSetup m_setup;
    State m_state;
    bool m_drawing = false;
    bool m_finalWord = false;
    bool m_wordStart = false;   // no piece of the current word laid out yet
    bool m_noWrap = false;      // measuring a word on its own
    int m_wordWidth = 0;
    int m_lastLineWidth = 0;   // width of the last measured line, final space left out
    CString m_error;
};
