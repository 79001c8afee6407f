// CImageList: equal-sized images cut from bitmaps, each with a mask (a mask colour
// or a mask bitmap makes pixels transparent). Images are kept as 0xAARRGGBB pixels
// so they can be drawn into a device context and handed to a windowing layer.
#pragma once

#include <cstdint>
#include <vector>

#include "gdi/DC.h"
#include "ui/UiObject.h"

struct IMAGELIST__;
typedef IMAGELIST__* HIMAGELIST;

#define ILC_MASK 0x0001
#define ILC_COLOR 0x0000
#define ILC_COLOR4 0x0004
#define ILC_COLOR8 0x0008
#define ILC_COLOR16 0x0010
#define ILC_COLOR24 0x0018
#define ILC_COLOR32 0x0020

#define ILD_NORMAL 0x0000
#define ILD_TRANSPARENT 0x0001
// Half of the highlight colour over the image, as a selected item shows it.
#define ILD_BLEND50 0x0004
#define ILD_SELECTED ILD_BLEND50
#define ILD_MASK 0x0010

#define CLR_NONE 0xFFFFFFFFu
#define CLR_DEFAULT 0xFF000000u

struct IMAGEINFO {
    HBITMAP hbmImage;
    HBITMAP hbmMask;
    int Unused1;
    int Unused2;
    RECT rcImage;
};

class CImageList : public CObject {
    DECLARE_DYNAMIC(CImageList)
public:
    CImageList();
    ~CImageList() override;
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    BOOL Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow);
    BOOL DeleteImageList();
    HIMAGELIST GetSafeHandle() const { return m_hImageList; }
    operator HIMAGELIST() const { return m_hImageList; }

    // Appends the bitmap cut into images of the list's width; the first new index, -1 on failure.
    int Add(CBitmap* pbmImage, COLORREF crMask);
    int GetImageCount() const { return int(m_images.size()); }
    COLORREF SetBkColor(COLORREF cr);
    COLORREF GetBkColor() const { return m_crBk; }
    void GetIconSize(int& cx, int& cy) const { cx = m_cx; cy = m_cy; }

    // Draws image nImage with its top-left at pt (logical units of pDC).
    BOOL Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle) const;

    // For windowing layers: the pixels of one image (cx * cy, rows top-down,
    // 0xAARRGGBB, alpha 0 where masked), and a counter that changes with the list.
    const std::vector<uint32_t>& GetPixels(int nImage) const { return m_images[size_t(nImage)]; }
    unsigned GetVersion() const { return m_nVersion; }

    HIMAGELIST m_hImageList = nullptr;

private:
    int AddPixels(const std::vector<uint32_t>& px, int width, int height, const std::vector<uint32_t>* mask,
                  COLORREF crMask);

    int m_cx = 0;
    int m_cy = 0;
    UINT m_nFlags = 0;
    COLORREF m_crBk = CLR_NONE;
    std::vector<std::vector<uint32_t>> m_images;
    unsigned m_nVersion = 0;
};

// A bitmap resource (PNG or BMP bytes) of the module search order as a 32-bit bitmap.
BOOL AfxLoadBitmap(UINT nID, CBitmap& bitmap);
// The same from bytes; FALSE for anything that is not a PNG or an uncompressed 24/32-bit BMP.
BOOL AfxLoadBitmapFromMemory(const BYTE* pData, size_t nSize, CBitmap& bitmap);
// The pixels of a bitmap as 0x00RRGGBB, rows top-down.
BOOL AfxGetBitmapPixels(CBitmap& bitmap, std::vector<uint32_t>& px, int& width, int& height);
