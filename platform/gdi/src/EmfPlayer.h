// Plays enhanced-metafile records into a device context. The metafile's own
// state (mapping, world transform, objects, colours, modes, clipping) lives
// here; each drawing record is turned into device units of the target (frame
// of the header mapped onto the target rectangle) and drawn with the target's
// own calls while the target is put into MM_TEXT.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "DcImpl.h"
#include "gdi/EmfReader.h"

namespace gdi {

class EmfPlayer {
public:
    EmfPlayer(CDC& dc, const ENHMETAHEADER& header, const RECT& rect);
    ~EmfPlayer();
    // Plays every record; false when a record was malformed (the walk stopped there).
    bool Play(CEmfReader& reader);

private:
    struct Affine {
        double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;  // x' = a x + c y + e, y' = b x + d y + f
        Affine Then(const Affine& o) const;
        DevPoint Apply(double x, double y) const { return DevPoint{a * x + c * y + e, b * x + d * y + f}; }
    };
    struct Object;
    struct State {
        int mapMode = MM_TEXT;
        double winOrgX = 0, winOrgY = 0, winExtX = 1, winExtY = 1;
        double vpOrgX = 0, vpOrgY = 0, vpExtX = 1, vpExtY = 1;
        Affine world;
        std::shared_ptr<Object> pen, brush, font;
        int stockPen = BLACK_PEN, stockBrush = WHITE_BRUSH, stockFont = SYSTEM_FONT;
        COLORREF textColor = 0, bkColor = 0xFFFFFF;
        int bkMode = OPAQUE, rop2 = R2_COPYPEN, fillMode = ALTERNATE, stretchMode = BLACKONWHITE;
        int arcDirection = AD_COUNTERCLOCKWISE;
        UINT textAlign = 0;
        float miterLimit = 10;
        POINT brushOrg{0, 0};
        std::shared_ptr<const Region> clip;  // target device units; null: none
    };

    // Each record type that is played has one member here; the others are skipped.
    using RecordPlayer = bool (EmfPlayer::*)(const CEmfRecord&);
    static const std::map<DWORD, RecordPlayer>& Players();
    // False when the record was malformed.
    bool Record(const CEmfRecord& r);

    // Mapping and modes.
    bool MapMode(const CEmfRecord& r);
    bool Extent(const CEmfRecord& r);  // of the window or of the viewport
    bool Origin(const CEmfRecord& r);
    bool ScaleExtent(const CEmfRecord& r);
    bool WorldTransform(const CEmfRecord& r);
    bool Mode(const CEmfRecord& r);  // one value: a mode, a colour, the text alignment
    bool MiterLimit(const CEmfRecord& r);
    bool BrushOrigin(const CEmfRecord& r);
    bool MoveTo(const CEmfRecord& r);
    bool Save(const CEmfRecord& r);
    bool Restore(const CEmfRecord& r);
    // Objects.
    void Keep(DWORD ih, std::shared_ptr<Object> o);  // into the table at index ih
    bool CreatePen(const CEmfRecord& r);
    bool ExtCreatePen(const CEmfRecord& r);
    bool CreateBrush(const CEmfRecord& r);
    bool CreatePatternBrush(const CEmfRecord& r);
    bool CreateFont(const CEmfRecord& r);
    bool Select(const CEmfRecord& r);
    bool Delete(const CEmfRecord& r);
    // Clipping.
    bool ClipRect(const CEmfRecord& r);
    bool OffsetClip(const CEmfRecord& r);
    bool SelectClipRegion(const CEmfRecord& r);
    bool SelectClipPath(const CEmfRecord& r);
    // Lines and shapes.
    bool Poly(const CEmfRecord& r);
    bool PolyPoly(const CEmfRecord& r);
    bool PolyDraw(const CEmfRecord& r);
    bool LineTo(const CEmfRecord& r);
    bool Arc(const CEmfRecord& r);  // arcs, chords and pies
    bool Box(const CEmfRecord& r);  // rectangles, ellipses and rounded rectangles
    void RoundBox(const RECT& d, LONG ex, LONG ey);
    void TurnedEllipse(const RECTL& q);
    bool Pixel(const CEmfRecord& r);
    // Paths, regions, bitmaps, text.
    bool Path(const CEmfRecord& r);
    bool PaintRegion(const CEmfRecord& r);
    void FillRegion(CRgn& rgn, DWORD ih);
    struct BlitArgs {
        LONG x = 0, y = 0, cx = 0, cy = 0, sx = 0, sy = 0, scx = 0, scy = 0;
        DWORD rop = SRCCOPY, offBmi = 0, cbBmi = 0, offBits = 0, cbBits = 0, usage = 0;
    };
    bool Blit(const CEmfRecord& r);
    bool StretchDib(const CEmfRecord& r);
    // rowsFromTop: the source rectangle counts rows from the top of the bitmap.
    void DrawDib(const CEmfRecord& r, BlitArgs a, bool rowsFromTop);
    bool DibToDevice(const CEmfRecord& r);
    bool Text(const CEmfRecord& r);

    // Transforms.
    void Changed() { m_dirtyMatrix = true; }
    const Affine& Matrix();
    POINT Dev(double x, double y);
    POINT Dev(POINT p) { return Dev(double(p.x), double(p.y)); }
    std::vector<POINT> Dev(const std::vector<POINT>& pts);
    bool AxisAligned();
    double ScaleX();
    double ScaleY();
    RECT DevRect(const RECTL& r);  // a logical box in target device units, normalised
    void SetMetricMode(int mode);
    void FixIsotropic();
    // Regions of records: reference-device pixels to target device units.
    bool ReadRegion(const CEmfRecord& r, size_t off, DWORD size, Region& out);
    void CombineClip(const Region& rgn, int mode);

    // The target's state made to match the metafile's before drawing.
    void Apply(bool pen, bool brush);
    void ApplyClip();
    void ApplyFont();
    void Polyline(DWORD type, const std::vector<POINT>& pts);

    CDC& m_dc;
    HDC__* m_h;
    ENHMETAHEADER m_header;
    int m_saved = 0;
    Affine m_init;  // reference-device pixels to target device units
    double m_umX = 0, m_umY = 0;  // reference device size in micrometres
    State m_st;
    std::vector<State> m_stack;
    std::map<DWORD, std::shared_ptr<Object>> m_objects;
    RECT m_window{};  // target device units regions are limited to
    std::shared_ptr<const Region> m_metaClip;  // the target's own clip at the start
    Affine m_matrix;
    bool m_dirtyMatrix = true;
    bool m_clipDirty = false;
    bool m_inPath = false;
    // The objects last given to the target.
    std::unique_ptr<CGdiObject> m_penObj, m_brushObj, m_fontObj;
};

}  // namespace gdi
