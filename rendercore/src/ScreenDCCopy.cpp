// The tiling copy of the screen context: the tile is doubled across and down
// this memory context's bitmap, then laid on the target with raster operations.
#include <algorithm>

#include "DevicePixelScope.h"
#include "rendercore/ScreenDC.h"

namespace {

const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBlack = RGB(0, 0, 0);

// Repeats the tile (tw x th at the top left) over w x h pixels of dc, doubling
// the covered part each time.
void DoubleTile(CDC& dc, int64_t tw, int64_t th, int64_t w, int64_t h)
{
    for (int64_t c = tw; c <= w; c *= 2)
        dc.BitBlt(int(c), 0, int(c), int(th), &dc, 0, 0, SRCCOPY);
    for (int64_t c = th; c <= h; c *= 2)
        dc.BitBlt(0, int(c), int(w), int(c), &dc, 0, 0, SRCCOPY);
}

// Lays the tiled block on a colour target: where the block is not colour A it
// is merged in through a compatible copy, then the block is ANDed on.
void LayOnColourTarget(CDC& self, CDC& target, const RECT& area, int w, int h, int flag, COLORREF a, COLORREF b)
{
    CDC mem;
    if (!mem.CreateCompatibleDC(&target))
        return;
    mem.SetMapMode(MM_TEXT);
    CBitmap bitmap;
    if (bitmap.CreateCompatibleBitmap(&target, w, h)) {
        CBitmap* old = mem.SelectObject(&bitmap);
        mem.PatBlt(0, 0, w, h, WHITENESS);
        mem.BitBlt(0, 0, w, h, &self, 0, 0, SRCCOPY);
        if (flag)
            self.CDC::FillSolidRect(0, 0, w, h, a);
        const COLORREF oldBk = target.SetBkColor(a);
        const COLORREF oldText = target.SetTextColor(b);
        target.BitBlt(area.left, area.top, w, h, &mem, 0, 0, SRCPAINT);
        target.SetBkColor(oldBk);
        target.SetTextColor(oldText);
        mem.SelectObject(old);
        bitmap.DeleteObject();
    }
    mem.DeleteDC();
    target.BitBlt(area.left, area.top, w, h, &self, 0, 0, SRCAND);
}

} // namespace

void CScreenDC::Copy(CScreenDC* target, CSize tile, const RECT* area, int flag)
{
    if (!target || !area || !m_hDC || !target->m_hDC)
        return;
    const COLORREF a = flag ? kWhite : kBlack;
    const COLORREF b = flag ? kBlack : kWhite;
    const int bitsPerPixel = target->GetDeviceCaps(BITSPIXEL);
    CSize deviceTile = tile;
    LPtoDP(&deviceTile);
    // A tile without size (or of negative size) has nothing to repeat.
    if (deviceTile.cx <= 0 || deviceTile.cy <= 0)
        return;
    RECT r = *area;
    target->LPtoDP(&r);
    const RECT dest{std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
                    std::max(r.top, r.bottom)};
    const int w = dest.right - dest.left;
    const int h = dest.bottom - dest.top;

    RenderCore::DevicePixelScope targetPixels(*target);
    RenderCore::DevicePixelScope selfPixels(*this);
    DoubleTile(*this, deviceTile.cx, deviceTile.cy, w, h);
    const COLORREF oldText = SetTextColor(kBlack);
    const COLORREF oldBk = SetBkColor(kWhite);
    if (bitsPerPixel == 1) {
        target->BitBlt(dest.left, dest.top, w, h, this, 0, 0, MERGEPAINT);
        target->BitBlt(dest.left, dest.top, w, h, this, 0, 0, SRCAND);
    } else {
        LayOnColourTarget(*this, *target, dest, w, h, flag, a, b);
    }
    SetTextColor(oldText);
    SetBkColor(oldBk);
}
