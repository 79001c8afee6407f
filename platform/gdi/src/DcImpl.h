// The record behind a device-context handle: the current state, the stack of
// saved states and the output device.
#pragma once

#include <memory>
#include <vector>

#include "Objects.h"
#include "gdi/DC.h"
#include "gdi/Device.h"

namespace gdi {

// a * b / c rounded to nearest, halves away from zero, kept in 32 bits.
LONG Scale(int64_t a, int64_t b, int64_t c);

struct Mapping {
    int mode = MM_TEXT;
    POINT winOrg{0, 0};
    SIZE winExt{1, 1};
    POINT vpOrg{0, 0};
    SIZE vpExt{1, 1};

    POINT ToDevice(POINT p) const;
    POINT ToLogical(POINT p) const;
    // Logical to device pixel width of a pen (x scale, magnitude).
    int WidthToDevice(int w) const;
};

struct DcState {
    Mapping map;
    ObjRef pen;
    ObjRef brush;
    ObjRef font;
    ObjRef bitmap;
    COLORREF textColor = 0;
    COLORREF bkColor = 0xFFFFFF;
    int bkMode = OPAQUE;
    int rop2 = R2_COPYPEN;
    int polyFillMode = ALTERNATE;
    int stretchMode = BLACKONWHITE;
    UINT textAlign = 0;
    int charExtra = 0;
    POINT brushOrg{0, 0};
    float miterLimit = 10.0f;
    POINT curPos{0, 0};  // logical
    std::shared_ptr<const Region> clip;
    uint64_t clipId = 0;  // changes whenever clip does
    // Path bracket: open while recording, closed when ready for use.
    enum PathState { NoPath, Open, Closed } pathState = NoPath;
    DevPath path;
};

}  // namespace gdi

struct HDC__ {
    enum Kind { Memory, Printer };
    Kind kind = Memory;
    gdi::DcState st;
    std::vector<gdi::DcState> saved;
    std::unique_ptr<gdi::Device> device;
    int dpiX = 96;
    int dpiY = 96;
    CDC* wrapper = nullptr;
    CDC* temp = nullptr;

    ~HDC__();
    int Caps(int index) const;
    gdi::DrawState Draw() const;
    // The selected brush as device paint (null brush: Paint::None).
    gdi::Paint BrushPaint(HGDIOBJ brush) const;
    // Stroke and fill with the current objects (nothing while a path is recorded).
    void StrokeWithPen(const gdi::DevPath& path);
    void FillWithBrush(const gdi::DevPath& path, int fillMode);
    void FillWith(const gdi::DevPath& path, int fillMode, HGDIOBJ brush);
    // Figures either go into the open path or are drawn at once.
    bool Recording() const { return st.pathState == gdi::DcState::Open; }
    void SetMetricExtents(int mode);
    void FixIsotropic(bool keepX);
    POINT Dev(POINT p) const { return st.map.ToDevice(p); }
    POINT Dev(int x, int y) const { return st.map.ToDevice(POINT{x, y}); }
    // Device rectangle, normalised, of a logical one.
    RECT DevRect(int l, int t, int r, int b) const;
    // Replaces the selected bitmap, keeping DIB sections and the device in step.
    void SetBitmap(const gdi::ObjRef& bitmap);
    void SetClip(std::shared_ptr<const gdi::Region> clip);
};

namespace gdi {
// The record behind a handle of a live context, null for null.
inline HDC__* Attr(const CDC* dc) { return dc->m_hAttribDC ? dc->m_hAttribDC : dc->m_hDC; }

// Applies f to the output context and, when it is another one, the attribute context.
template <class F>
void Both(const CDC* dc, F f)
{
    if (dc->m_hDC)
        f(dc->m_hDC);
    if (dc->m_hAttribDC && dc->m_hAttribDC != dc->m_hDC)
        f(dc->m_hAttribDC);
}
}  // namespace gdi
