// The raster of a raster fill: a device-independent bitmap held as its info
// header, palette and pixel bits, stored as a complete BMP file image.
#pragma once

#include "framework/Object.h"
#include "gdi/DC.h"
#include "nomralib32/Nomralib32Export.h"

class CFile;

namespace Nomra {

class NOMRALIB32_API CDib : public CObject {
    DECLARE_SERIAL(CDib)
public:
    CDib();
    // A 40-byte info header of that size and bit count with a zeroed palette
    // and no bits.
    CDib(CSize size, int bitCount);
    CDib(const CDib& other);
    CDib& operator=(const CDib& other);
    ~CDib() override;

    // Frees what is owned and the DIB section; zeroes all.
    void Empty();
    CSize GetDimensions() const;
    DWORD GetSizeImage() const { return m_dwSizeImage; }
    // The info header (40 bytes, or the larger header a file held), the
    // bit-field masks that follow a 40-byte one, and the palette.
    int GetSizeHeader() const;
    int GetColorTableEntries() const { return m_nColorTableEntries; }
    const BITMAPINFOHEADER* GetHeader() const { return m_lpBMIH; }
    RGBQUAD* GetPalette() const { return static_cast<RGBQUAD*>(m_lpvColorTable); }
    BYTE* GetBits() const { return m_lpImage; }

    // The whole image at (x, y) in its own pixel size: SRCCOPY when copy is
    // set, else SRCPAINT. False when empty.
    BOOL Draw(CDC* dc, int x, int y, BOOL copy) const;
    // A DIB section from the header when there are no bits yet; its bits
    // become the image bits.
    HBITMAP CreateSection(CDC* dc);
    // A device bitmap made from the bits (none when the image size is 0).
    HBITMAP CreateBitmap(CDC* dc);

    // The BMP file image. Read returns false, the raster empty, on anything
    // that is not a whole, consistent image.
    BOOL Read(CFile* file);
    BOOL Write(CFile* file) const;
    // Flushes the archive and reads or writes the file image on its file; a
    // failed read raises the archive exception.
    void Serialize(CArchive& ar) override;

private:
    void ComputePaletteSize();
    void ComputeMetrics();
    // Header, palette, masks and bits hold everything that drawing reads.
    BOOL Paintable() const;
    BOOL ReadBody(CFile* file, DWORD bitsOffset);

    LPVOID m_lpvColorTable = nullptr;
    HBITMAP m_hBitmap = nullptr;
    LPBYTE m_lpImage = nullptr;
    BITMAPINFOHEADER* m_lpBMIH = nullptr;
    BOOL m_bOwnsHeader = FALSE;
    BOOL m_bOwnsBits = FALSE;
    DWORD m_dwSizeImage = 0;
    int m_nColorTableEntries = 0;
    DWORD m_dwHeaderBlock = 0; // bytes held in the header block
};

} // namespace Nomra
