// CDC: handles, creation, saved states, objects, attributes and mapping.
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "DcImpl.h"
#include "Devices.h"

using namespace gdi;

IMPLEMENT_DYNAMIC(CDC, CObject)

namespace {

// Owns the temporary wrappers made by CDC::FromHandle, one pool per thread. HDC__::temp only
// points into it, so an entry must not be destroyed without clearing that pointer.
std::vector<std::unique_ptr<CDC>>& TempDCs()
{
    static thread_local std::vector<std::unique_ptr<CDC>> pool;
    return pool;
}

// Ids start at 1 and never repeat in practice, so two equal ids mean the same SetClip call.
uint64_t NextClipId()
{
    static uint64_t id = 0;
    return ++id;
}

// Builds a context with the stock pen, brush and font selected but no device and no bitmap. The
// caller adds the device, and for a memory context the bitmap after it.
HDC__* NewContext(HDC__::Kind kind, int dpiX, int dpiY)
{
    HDC__* h = new HDC__;
    h->kind = kind;
    h->dpiX = dpiX;
    h->dpiY = dpiY;
    h->st.pen = ObjRef(GetStockObject(BLACK_PEN));
    h->st.brush = ObjRef(GetStockObject(WHITE_BRUSH));
    h->st.font = ObjRef(GetStockObject(SYSTEM_FONT));
    return h;
}

// Puts obj in the slot for its type and returns the handle that was there. That handle comes back
// without a reference of its own, so a caller who wants to use it must take one before the call.
HGDIOBJ SelectInto(HDC__* h, HGDIOBJ obj)
{
    if (!h || !obj)
        return nullptr;
    ObjRef ref(obj);
    ObjRef* slot = nullptr;
    switch (obj->type) {
    case OBJ_PEN:
    case OBJ_EXTPEN: slot = &h->st.pen; break;
    case OBJ_BRUSH: slot = &h->st.brush; break;
    case OBJ_FONT: slot = &h->st.font; break;
    case OBJ_BITMAP: {
        // Only memory contexts take bitmaps; the others refuse before any state changes.
        if (h->kind != HDC__::Memory)
            return nullptr;
        HGDIOBJ prev = h->st.bitmap.get();
        h->SetBitmap(ref);
        return prev;
    }
    default: return nullptr;
    }
    HGDIOBJ prev = slot->get();
    *slot = ref;
    return prev;
}

}  // namespace

void HDC__::SetBitmap(const ObjRef& bitmap)
{
    // Selecting the current bitmap again must leave its selection count alone.
    if (bitmap.get() == st.bitmap.get())
        return;
    // This reference keeps the old bitmap alive while its count and bits are updated, since the
    // next assignment may drop the last other one.
    ObjRef old = st.bitmap;
    st.bitmap = bitmap;
    if (BitmapObj* b = AsBitmap(old.get())) {
        --b->selected;
        b->SyncBits();
    }
    if (BitmapObj* b = AsBitmap(bitmap.get())) {
        // A DIB going from 0 to 1 selections refreshes its surface; from 1 to 2 it is only
        // counted. The test on dib comes first, so for other bitmaps selected++ does not run here
        // and the branch below counts them.
        if (b->dib && b->selected++ == 0) {
            b->surfaceStale = true;
            b->SyncSurface();
        } else if (!b->dib) {
            ++b->selected;
        }
    }
    if (device)
        device->SelectBitmap(bitmap.get());
}

// Clip changes go through here so that clipId changes with the region. The region is const and
// shared with saved states, so to alter a clip, build a new Region and pass it in.
void HDC__::SetClip(std::shared_ptr<const Region> clip)
{
    st.clip = std::move(clip);
    st.clipId = NextClipId();
}

// ---- Handles and wrappers --------------------------------------------------

CDC::~CDC()
{
    // An owning CDC destroys its context. One that is merely attached leaves the context alive and
    // only removes the link back to itself.
    if (m_bOwnsDC && m_hDC) {
        DeleteDC();
        return;
    }
    if (m_hWrapped && m_hWrapped->wrapper == this)
        m_hWrapped->wrapper = nullptr;
}

// An attached CDC is preferred; failing that, each context gets one temporary wrapper, reused on
// later calls. Callers must not keep a temporary past DeleteTempMap.
CDC* CDC::FromHandle(HDC h)
{
    if (!h)
        return nullptr;
    if (h->wrapper)
        return h->wrapper;
    if (!h->temp) {
        auto dc = std::make_unique<CDC>();
        // The handle is set directly and not through Attach, so h->wrapper stays null and a real
        // CDC can still attach later and take precedence.
        dc->m_hDC = dc->m_hAttribDC = h;
        h->temp = dc.get();
        TempDCs().push_back(std::move(dc));
    }
    return h->temp;
}

void CDC::DeleteTempMap()
{
    for (auto& dc : TempDCs()) {
        if (dc->m_hDC && dc->m_hDC->temp == dc.get())
            dc->m_hDC->temp = nullptr;
        // With the handles cleared, the destructors run by clear() find no context to delete or
        // unlink.
        dc->m_hDC = dc->m_hAttribDC = nullptr;
    }
    TempDCs().clear();
}

// Attaching does not take ownership, and a CDC that already has a context is refused. The first
// CDC to attach becomes the one FromHandle returns; a later one on the same context works but
// stays unregistered.
BOOL CDC::Attach(HDC h)
{
    if (!h || m_hDC)
        return FALSE;
    m_hDC = m_hAttribDC = h;
    m_bOwnsDC = false;
    if (!h->wrapper) {
        h->wrapper = this;
        m_hWrapped = h;
    }
    return TRUE;
}

// Gives up the context without destroying it. The link back is cleared only if it points to this
// CDC, so another attached wrapper keeps its registration.
HDC CDC::Detach()
{
    HDC h = m_hDC;
    if (m_hWrapped && m_hWrapped->wrapper == this)
        m_hWrapped->wrapper = nullptr;
    m_hWrapped = nullptr;
    m_hDC = m_hAttribDC = nullptr;
    m_bOwnsDC = false;
    return h;
}

HDC CreateCompatibleDC(HDC dc)
{
    // Without a reference context the resolution is 96 dpi on both axes.
    HDC__* h = NewContext(HDC__::Memory, dc ? dc->dpiX : 96, dc ? dc->dpiY : 96);
    h->device = std::make_unique<ImageDevice>();
    // The device must exist by now, because SetBitmap passes the bitmap on to it.
    h->SetBitmap(ObjRef(DefaultBitmap()));
    return h;
}

BOOL DeleteDC(HDC dc)
{
    if (!dc)
        return FALSE;
    delete dc;
    return TRUE;
}

BOOL CDC::CreateCompatibleDC(CDC* dc)
{
    if (m_hDC)
        return FALSE;
    Attach(::CreateCompatibleDC(dc ? dc->m_hDC : nullptr));
    // Attach has just cleared the ownership flag, so it has to be set afterwards.
    m_bOwnsDC = true;
    return TRUE;
}

BOOL CDC::CreatePrinterDC(LPCTSTR outputPath, int kind, int widthPx, int heightPx, int dpi)
{
    // Everything is checked before the context is allocated, so a refusal leaves nothing to free.
    if (m_hDC || widthPx <= 0 || heightPx <= 0 || dpi <= 0 || (kind != PRINTER_PDF && kind != PRINTER_PS))
        return FALSE;
    HDC__* h = NewContext(HDC__::Printer, dpi, dpi);
    h->device = std::make_unique<PrintDevice>(kind, outputPath ? outputPath : "", widthPx, heightPx, dpi);
    Attach(h);
    m_bOwnsDC = true;
    m_bPrinting = TRUE;
    return TRUE;
}

BOOL CDC::DeleteDC()
{
    if (!m_hDC)
        return FALSE;
    HDC h = m_hDC;
    bool owned = m_bOwnsDC;
    // Detach clears m_hDC before the context is destroyed, so ~CDC cannot delete it a second time.
    Detach();
    (void)owned;
    return ::DeleteDC(h);
}

void CDC::SetDeviceResolution(int dpiX, int dpiY)
{
    if (dpiX <= 0 || dpiY <= 0)
        return;
    Both(this, [&](HDC__* h) {
        h->dpiX = dpiX;
        h->dpiY = dpiY;
        // Extents in the metric modes depend on the resolution and are worked out again. MM_TEXT
        // and the two scalable modes keep the extents they have.
        if (h->st.map.mode >= MM_LOMETRIC && h->st.map.mode <= MM_TWIPS)
            h->SetMetricExtents(h->st.map.mode);
    });
}

int CDC::GetDeviceCaps(int index) const
{
    HDC__* h = Attr(this);
    return h ? h->Caps(index) : 0;
}

// ---- Saved states ----------------------------------------------------------

namespace {

// Returns the new depth, which is also the 1-based level that brings this state back.
int Save(HDC__* h)
{
    h->saved.push_back(h->st);
    return int(h->saved.size());
}

BOOL Restore(HDC__* h, int level)
{
    int n = int(h->saved.size());
    // A positive level counts from the oldest state, a negative one from the newest. With three
    // saved states, -1 gives index 2, and 2 gives index 1.
    int index = level > 0 ? level - 1 : n + level;
    if (level == 0 || index < 0 || index >= n)
        return FALSE;
    DcState s = h->saved[size_t(index)];
    // Drops the restored state and those saved after it: restoring level 2 of three leaves one.
    h->saved.resize(size_t(index));
    ObjRef bitmap = s.bitmap;
    // The state goes in with the current bitmap still selected, and SetBitmap then makes the
    // switch. Assigning the saved bitmap directly would leave the selection counts and the device
    // out of step.
    s.bitmap = h->st.bitmap;
    h->st = std::move(s);
    h->SetBitmap(bitmap);
    return TRUE;
}

}  // namespace

int CDC::SaveDC()
{
    int result = 0;
    if (m_hAttribDC && m_hAttribDC != m_hDC)
        result = Save(m_hAttribDC);
    // When both contexts exist and differ, the level returned is the output context's.
    if (m_hDC)
        result = Save(m_hDC);
    return result;
}

BOOL CDC::RestoreDC(int saved)
{
    BOOL ok = TRUE;
    if (m_hAttribDC && m_hAttribDC != m_hDC)
        ok = Restore(m_hAttribDC, saved);
    if (m_hDC)
        ok = Restore(m_hDC, saved) && ok;
    return m_hDC ? ok : FALSE;
}

// ---- Objects ---------------------------------------------------------------

HGDIOBJ SelectObject(HDC dc, HGDIOBJ obj)
{
    if (RgnObj* r = AsRgn(obj)) {
        if (!dc)
            return nullptr;
        // The region is copied, so the caller may change or delete its region object afterwards.
        // What comes back is a complexity code in the shape of a handle, not an object.
        dc->SetClip(std::make_shared<Region>(r->rgn));
        return reinterpret_cast<HGDIOBJ>(intptr_t(r->rgn.Complexity()));
    }
    return SelectInto(dc, obj);
}

HGDIOBJ GetCurrentObject(HDC dc, UINT type)
{
    if (!dc)
        return nullptr;
    switch (type) {
    case OBJ_PEN:
    case OBJ_EXTPEN: return dc->st.pen.get();
    case OBJ_BRUSH: return dc->st.brush.get();
    case OBJ_FONT: return dc->st.font.get();
    case OBJ_BITMAP: return dc->st.bitmap.get();
    default: return nullptr;
    }
}

HGDIOBJ CDC::SelectObject(HGDIOBJ obj)
{
    if (!obj || !m_hDC)
        return nullptr;
    if (obj->type == OBJ_REGION)
        return ::SelectObject(m_hDC, obj);
    // Keep the previous object alive until its wrapper exists.
    ObjRef prev(GetCurrentObject(m_hDC, obj->type));
    HGDIOBJ result = nullptr;
    bool failed = false;
    // The object goes into both contexts. The previous handle is taken from the output context,
    // and a refusal by either one makes the result null.
    Both(this, [&](HDC__* h) {
        HGDIOBJ p = SelectInto(h, obj);
        if (h == m_hDC)
            result = p;
        if (!p)
            failed = true;
    });
    return failed ? nullptr : result;
}

namespace {

template <class T>
T* SelectTyped(CDC* dc, CGdiObject* obj)
{
    if (!obj || !obj->m_hObject || !dc->m_hDC)
        return nullptr;
    // SelectObject drops its own reference on return, so this one keeps the previous object alive
    // until FromHandle has wrapped it.
    ObjRef prev(GetCurrentObject(dc->m_hDC, obj->m_hObject->type));
    HGDIOBJ p = dc->SelectObject(obj->m_hObject);
    return p ? T::FromHandle(p) : nullptr;
}

}  // namespace

CPen* CDC::SelectObject(CPen* pen) { return SelectTyped<CPen>(this, pen); }
CBrush* CDC::SelectObject(CBrush* brush) { return SelectTyped<CBrush>(this, brush); }
CFont* CDC::SelectObject(CFont* font) { return SelectTyped<CFont>(this, font); }
CBitmap* CDC::SelectObject(CBitmap* bitmap) { return SelectTyped<CBitmap>(this, bitmap); }
CGdiObject* CDC::SelectObject(CGdiObject* obj) { return SelectTyped<CGdiObject>(this, obj); }
int CDC::SelectObject(CRgn* rgn) { return SelectClipRgn(rgn); }

CGdiObject* CDC::SelectStockObject(int index)
{
    HGDIOBJ obj = GetStockObject(index);
    if (!obj || !m_hDC)
        return nullptr;
    HGDIOBJ p = SelectObject(obj);
    return p ? CGdiObject::FromHandle(p) : nullptr;
}

CPen* CDC::GetCurrentPen() const
{
    HDC__* h = Attr(this);
    return h ? CPen::FromHandle(h->st.pen.get()) : nullptr;
}

CBrush* CDC::GetCurrentBrush() const
{
    HDC__* h = Attr(this);
    return h ? CBrush::FromHandle(h->st.brush.get()) : nullptr;
}

CFont* CDC::GetCurrentFont() const
{
    HDC__* h = Attr(this);
    return h ? CFont::FromHandle(h->st.font.get()) : nullptr;
}

CBitmap* CDC::GetCurrentBitmap() const
{
    // Bitmaps belong to the output context, whereas the pen, brush and font getters above ask the
    // attribute context.
    HDC__* h = m_hDC;
    return h && h->st.bitmap.get() ? CBitmap::FromHandle(h->st.bitmap.get()) : nullptr;
}

// ---- Attributes ------------------------------------------------------------

namespace {

// Sets a state field on both contexts; returns the attribute context's old value.
template <class T, class M>
T SetField(CDC* dc, M DcState::*field, T value, T fail)
{
    // Without an attribute context nothing is set and the caller gets the fail value.
    HDC__* a = Attr(dc);
    if (!a)
        return fail;
    T old = T(a->st.*field);
    Both(dc, [&](HDC__* h) { h->st.*field = value; });
    return old;
}

template <class T, class M>
T GetField(const CDC* dc, M DcState::*field, T fail)
{
    HDC__* a = Attr(dc);
    return a ? T(a->st.*field) : fail;
}

}  // namespace

COLORREF CDC::GetBkColor() const { return GetField<COLORREF>(this, &DcState::bkColor, CLR_INVALID); }
COLORREF CDC::SetBkColor(COLORREF c) { return SetField<COLORREF>(this, &DcState::bkColor, c & 0xFFFFFF, CLR_INVALID); }
COLORREF CDC::GetTextColor() const { return GetField<COLORREF>(this, &DcState::textColor, CLR_INVALID); }
COLORREF CDC::SetTextColor(COLORREF c)
{
    return SetField<COLORREF>(this, &DcState::textColor, c & 0xFFFFFF, CLR_INVALID);
}
int CDC::GetBkMode() const { return GetField<int>(this, &DcState::bkMode, 0); }
int CDC::SetBkMode(int mode)
{
    // Here and in the setters below, 0 reports a refused mode and leaves the state unchanged. It
    // is not a valid mode itself, so it cannot be mistaken for an old value.
    return mode == OPAQUE || mode == TRANSPARENT ? SetField<int>(this, &DcState::bkMode, mode, 0) : 0;
}
int CDC::SetROP2(int rop) { return rop >= R2_BLACK && rop <= R2_WHITE ? SetField<int>(this, &DcState::rop2, rop, 0) : 0; }
int CDC::SetPolyFillMode(int mode)
{
    return mode == ALTERNATE || mode == WINDING ? SetField<int>(this, &DcState::polyFillMode, mode, 0) : 0;
}
int CDC::SetStretchBltMode(int mode)
{
    return mode >= BLACKONWHITE && mode <= HALFTONE ? SetField<int>(this, &DcState::stretchMode, mode, 0) : 0;
}
UINT CDC::GetTextAlign() const { return GetField<UINT>(this, &DcState::textAlign, GDI_ERROR); }
UINT CDC::SetTextAlign(UINT align) { return SetField<UINT>(this, &DcState::textAlign, align, GDI_ERROR); }
int CDC::GetTextCharacterExtra() const { return GetField<int>(this, &DcState::charExtra, 0x80000000); }
int CDC::SetTextCharacterExtra(int extra) { return SetField<int>(this, &DcState::charExtra, extra, 0x80000000); }

BOOL CDC::SetMiterLimit(float limit, float* old)
{
    // Testing for a context here keeps SetField's fail value of 0 from reaching the caller as an
    // old limit.
    if (limit < 1.0f || !Attr(this))
        return FALSE;
    float prev = SetField<float>(this, &DcState::miterLimit, limit, 0.0f);
    if (old)
        *old = prev;
    return TRUE;
}

CPoint CDC::GetBrushOrg() const
{
    HDC__* a = Attr(this);
    return a ? CPoint(a->st.brushOrg) : CPoint();
}

CPoint CDC::SetBrushOrg(int x, int y)
{
    CPoint old = GetBrushOrg();
    Both(this, [&](HDC__* h) { h->st.brushOrg = POINT{x, y}; });
    return old;
}

// ---- Mapping ---------------------------------------------------------------

int CDC::GetMapMode() const
{
    HDC__* a = Attr(this);
    return a ? a->st.map.mode : 0;
}

// Changes the mode and, where the mode dictates them, the extents. Origins stay as they are.
int CDC::SetMapMode(int mode)
{
    HDC__* a = Attr(this);
    if (!a || mode < MM_TEXT || mode > MM_ANISOTROPIC)
        return 0;
    int old = a->st.map.mode;
    Both(this, [&](HDC__* h) {
        Mapping& m = h->st.map;
        int prev = m.mode;
        m.mode = mode;
        if (mode == MM_TEXT) {
            m.winExt = SIZE{1, 1};
            m.vpExt = SIZE{1, 1};
        } else if (mode == MM_ISOTROPIC) {
            // Entering isotropic mode starts from the MM_LOMETRIC extents. Setting it again while
            // it is active keeps the extents the caller has chosen.
            if (prev != MM_ISOTROPIC) {
                h->SetMetricExtents(MM_LOMETRIC);
                h->FixIsotropic(true);
            }
        } else if (mode != MM_ANISOTROPIC) {
            h->SetMetricExtents(mode);
        }
    });
    return old;
}

CPoint CDC::GetViewportOrg() const
{
    HDC__* a = Attr(this);
    return a ? CPoint(a->st.map.vpOrg) : CPoint();
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    CPoint old = GetViewportOrg();
    Both(this, [&](HDC__* h) { h->st.map.vpOrg = POINT{x, y}; });
    return old;
}

CPoint CDC::OffsetViewportOrg(int dx, int dy)
{
    CPoint old = GetViewportOrg();
    Both(this, [&](HDC__* h) {
        h->st.map.vpOrg.x += dx;
        h->st.map.vpOrg.y += dy;
    });
    return old;
}

CPoint CDC::GetWindowOrg() const
{
    HDC__* a = Attr(this);
    return a ? CPoint(a->st.map.winOrg) : CPoint();
}

CPoint CDC::SetWindowOrg(int x, int y)
{
    CPoint old = GetWindowOrg();
    Both(this, [&](HDC__* h) { h->st.map.winOrg = POINT{x, y}; });
    return old;
}

CPoint CDC::OffsetWindowOrg(int dx, int dy)
{
    CPoint old = GetWindowOrg();
    Both(this, [&](HDC__* h) {
        h->st.map.winOrg.x += dx;
        h->st.map.winOrg.y += dy;
    });
    return old;
}

CSize CDC::GetViewportExt() const
{
    HDC__* a = Attr(this);
    return a ? CSize(a->st.map.vpExt) : CSize();
}

CSize CDC::GetWindowExt() const
{
    HDC__* a = Attr(this);
    return a ? CSize(a->st.map.winExt) : CSize();
}

namespace {

// Extents change only in the two scalable modes; zero extents are refused.
CSize SetExtent(CDC* dc, bool viewport, int cx, int cy)
{
    HDC__* a = Attr(dc);
    if (!a)
        return CSize();
    CSize old = viewport ? a->st.map.vpExt : a->st.map.winExt;
    // A refused change returns the current extents, just as a successful one does, so the result
    // does not tell the two apart.
    if (a->st.map.mode < MM_ISOTROPIC || cx == 0 || cy == 0)
        return old;
    Both(dc, [&](HDC__* h) {
        (viewport ? h->st.map.vpExt : h->st.map.winExt) = SIZE{cx, cy};
        // In isotropic mode both axes must keep the same scale, so either new extent calls for
        // another adjustment.
        if (h->st.map.mode == MM_ISOTROPIC)
            h->FixIsotropic(true);
    });
    return old;
}

CSize ScaleExtent(CDC* dc, bool viewport, int xNum, int xDenom, int yNum, int yDenom)
{
    HDC__* a = Attr(dc);
    if (!a || !xDenom || !yDenom)
        return CSize();
    SIZE e = viewport ? a->st.map.vpExt : a->st.map.winExt;
    // The product is formed in 64 bits and the division drops the fraction. An extent of 300
    // scaled by 2/3 becomes 200; an extent of 1 scaled by 1/2 becomes 0, which SetExtent then
    // refuses.
    int cx = int(int64_t(e.cx) * xNum / xDenom), cy = int(int64_t(e.cy) * yNum / yDenom);
    return SetExtent(dc, viewport, cx, cy);
}

}  // namespace

CSize CDC::SetViewportExt(int cx, int cy) { return SetExtent(this, true, cx, cy); }
CSize CDC::SetWindowExt(int cx, int cy) { return SetExtent(this, false, cx, cy); }
CSize CDC::ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom)
{
    return ScaleExtent(this, true, xNum, xDenom, yNum, yDenom);
}
CSize CDC::ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom)
{
    return ScaleExtent(this, false, xNum, xDenom, yNum, yDenom);
}

// ---- Conversions -----------------------------------------------------------

void CDC::DPtoLP(LPPOINT pts, int count) const
{
    HDC__* a = Attr(this);
    if (!a || !pts)
        return;
    for (int i = 0; i < count; ++i)
        pts[i] = a->st.map.ToLogical(pts[i]);
}

void CDC::LPtoDP(LPPOINT pts, int count) const
{
    HDC__* a = Attr(this);
    if (!a || !pts)
        return;
    for (int i = 0; i < count; ++i)
        pts[i] = a->st.map.ToDevice(pts[i]);
}

// A RECT is read as two points, left-top and right-bottom. They are converted separately and not
// reordered, so a flipped axis can leave top greater than bottom.
void CDC::DPtoLP(LPRECT rc) const { DPtoLP(reinterpret_cast<LPPOINT>(rc), 2); }
void CDC::LPtoDP(LPRECT rc) const { LPtoDP(reinterpret_cast<LPPOINT>(rc), 2); }

void CDC::DPtoLP(LPSIZE size) const
{
    HDC__* a = Attr(this);
    if (!a || !size)
        return;
    const Mapping& m = a->st.map;
    // Sizes ignore the origins and the direction of the axes, hence the absolute extents. With a
    // window extent of 100 and a viewport extent of 200, 50 device units become 25 logical ones.
    size->cx = Scale(size->cx, std::abs(m.winExt.cx), std::abs(m.vpExt.cx));
    size->cy = Scale(size->cy, std::abs(m.winExt.cy), std::abs(m.vpExt.cy));
}

void CDC::LPtoDP(LPSIZE size) const
{
    HDC__* a = Attr(this);
    if (!a || !size)
        return;
    const Mapping& m = a->st.map;
    size->cx = Scale(size->cx, std::abs(m.vpExt.cx), std::abs(m.winExt.cx));
    size->cy = Scale(size->cy, std::abs(m.vpExt.cy), std::abs(m.winExt.cy));
}

void CDC::HIMETRICtoDP(LPSIZE size) const
{
    HDC__* a = Attr(this);
    if (!a || !size)
        return;
    // HIMETRIC counts hundredths of a millimetre, 2540 to the inch, so 2540 at 96 dpi gives 96
    // pixels. The mapping mode plays no part.
    size->cx = Scale(size->cx, a->dpiX, HIMETRIC_INCH);
    size->cy = Scale(size->cy, a->dpiY, HIMETRIC_INCH);
}

void CDC::DPtoHIMETRIC(LPSIZE size) const
{
    HDC__* a = Attr(this);
    if (!a || !size)
        return;
    size->cx = Scale(size->cx, HIMETRIC_INCH, a->dpiX);
    size->cy = Scale(size->cy, HIMETRIC_INCH, a->dpiY);
}

// The size passes through whole device pixels, so detail finer than a pixel is lost on the way.
// LPtoHIMETRIC has the same limit.
void CDC::HIMETRICtoLP(LPSIZE size) const
{
    HIMETRICtoDP(size);
    DPtoLP(size);
}

void CDC::LPtoHIMETRIC(LPSIZE size) const
{
    LPtoDP(size);
    DPtoHIMETRIC(size);
}
