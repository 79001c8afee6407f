#include "nomralib32/symbols/Dib.h"

#include <cstring>

#include "framework/Archive.h"
#include "framework/File.h"
#include "gdi/Bitmap.h"

namespace Nomra {

IMPLEMENT_SERIAL(CDib, CObject, 0)

namespace {

constexpr WORD kBmType = 0x4D42; // "BM"
constexpr DWORD kFileHeaderSize = 14;
constexpr DWORD kInfoHeaderSize = sizeof(BITMAPINFOHEADER);

ULONGLONG BytesLeft(CFile* file)
{
    const ULONGLONG length = file->GetLength();
    const ULONGLONG position = file->GetPosition();
    return length > position ? length - position : 0;
}

DWORD ReadDword(const BYTE* p)
{
    return DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24;
}

void PutDword(BYTE* p, DWORD v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = BYTE(v >> (8 * i));
}

// Bytes of pixel rows that drawing reads for this header: width x height at
// its bit count, rows padded to 4 bytes. 0 for headers that drawing refuses
// (other compressions or bit counts, an empty size).
ULONGLONG PaintedBytes(const BITMAPINFOHEADER& h)
{
    if (h.biWidth <= 0 || h.biHeight <= 0)
        return 0;
    switch (h.biBitCount) {
    case 1:
    case 4:
    case 8:
    case 24:
        if (h.biCompression != BI_RGB)
            return 0;
        break;
    case 16:
    case 32:
        if (h.biCompression != BI_RGB && h.biCompression != BI_BITFIELDS)
            return 0;
        break;
    default: return 0;
    }
    const ULONGLONG stride = (ULONGLONG(h.biWidth) * h.biBitCount + 31) / 32 * 4;
    return stride * ULONGLONG(h.biHeight);
}

// The three colour masks of BI_BITFIELDS follow a 40-byte info header or are
// part of a longer one; either way they lie within the header block.
bool MasksInBlock(const BITMAPINFOHEADER& h, DWORD block)
{
    constexpr DWORD kMasksEnd = kInfoHeaderSize + 12;
    if (h.biCompression != BI_BITFIELDS)
        return true;
    return h.biSize == kInfoHeaderSize ? block >= kMasksEnd : h.biSize >= kMasksEnd;
}

} // namespace

CDib::CDib() = default;

CDib::CDib(CSize size, int bitCount)
{
    m_lpBMIH = reinterpret_cast<BITMAPINFOHEADER*>(new BYTE[kInfoHeaderSize]());
    m_bOwnsHeader = TRUE;
    m_lpBMIH->biSize = kInfoHeaderSize;
    m_lpBMIH->biWidth = size.cx;
    m_lpBMIH->biHeight = size.cy;
    m_lpBMIH->biPlanes = 1;
    m_lpBMIH->biBitCount = WORD(bitCount);
    m_lpBMIH->biCompression = BI_RGB;
    ComputePaletteSize();
    m_lpBMIH->biClrUsed = DWORD(m_nColorTableEntries);
    m_lpBMIH->biClrImportant = DWORD(m_nColorTableEntries);
    // The header block grows by the zeroed palette.
    m_dwHeaderBlock = DWORD(GetSizeHeader());
    auto* block = new BYTE[m_dwHeaderBlock]();
    std::memcpy(block, m_lpBMIH, kInfoHeaderSize);
    delete[] reinterpret_cast<BYTE*>(m_lpBMIH);
    m_lpBMIH = reinterpret_cast<BITMAPINFOHEADER*>(block);
    m_lpvColorTable = block + kInfoHeaderSize;
}

CDib::CDib(const CDib& other) : CObject()
{
    *this = other;
}

CDib& CDib::operator=(const CDib& other)
{
    if (this == &other)
        return *this;
    Empty();
    if (!other.m_lpBMIH)
        return *this;
    m_dwHeaderBlock = other.m_dwHeaderBlock;
    auto* block = new BYTE[m_dwHeaderBlock];
    std::memcpy(block, other.m_lpBMIH, m_dwHeaderBlock);
    m_lpBMIH = reinterpret_cast<BITMAPINFOHEADER*>(block);
    m_bOwnsHeader = TRUE;
    m_nColorTableEntries = other.m_nColorTableEntries;
    m_lpvColorTable = m_nColorTableEntries ? block + m_lpBMIH->biSize : nullptr;
    m_dwSizeImage = other.m_dwSizeImage;
    if (other.m_lpImage && m_dwSizeImage) {
        m_lpImage = new BYTE[m_dwSizeImage];
        std::memcpy(m_lpImage, other.m_lpImage, m_dwSizeImage);
        m_bOwnsBits = TRUE;
    }
    return *this;
}

CDib::~CDib()
{
    Empty();
}

void CDib::Empty()
{
    if (m_bOwnsHeader)
        delete[] reinterpret_cast<BYTE*>(m_lpBMIH);
    if (m_bOwnsBits)
        delete[] m_lpImage;
    if (m_hBitmap)
        ::DeleteObject(m_hBitmap);
    m_lpvColorTable = nullptr;
    m_hBitmap = nullptr;
    m_lpImage = nullptr;
    m_lpBMIH = nullptr;
    m_bOwnsHeader = FALSE;
    m_bOwnsBits = FALSE;
    m_dwSizeImage = 0;
    m_nColorTableEntries = 0;
    m_dwHeaderBlock = 0;
}

CSize CDib::GetDimensions() const
{
    if (!m_lpBMIH)
        return CSize(0, 0);
    return CSize(m_lpBMIH->biWidth, m_lpBMIH->biHeight);
}

int CDib::GetSizeHeader() const
{
    const DWORD info = m_lpBMIH ? m_lpBMIH->biSize : kInfoHeaderSize;
    // Bit-field masks after a 40-byte header belong to the block too.
    const DWORD masks = m_lpBMIH && m_lpBMIH->biCompression == BI_BITFIELDS && info == kInfoHeaderSize ? 12 : 0;
    return int(info + masks) + 4 * m_nColorTableEntries;
}

void CDib::ComputePaletteSize()
{
    if (m_lpBMIH->biClrUsed != 0) {
        m_nColorTableEntries = m_lpBMIH->biClrUsed > 0x1000000 ? 0x1000000 : int(m_lpBMIH->biClrUsed);
        return;
    }
    switch (m_lpBMIH->biBitCount) {
    case 1: m_nColorTableEntries = 2; break;
    case 4: m_nColorTableEntries = 16; break;
    case 8: m_nColorTableEntries = 256; break;
    default: m_nColorTableEntries = 0; break;
    }
}

// Larger info headers begin with the fields of the 40-byte one, so every
// header of a readable file is sized alike.
void CDib::ComputeMetrics()
{
    if (m_lpBMIH->biSizeImage != 0) {
        m_dwSizeImage = m_lpBMIH->biSizeImage;
        return;
    }
    const ULONGLONG rowBits = ULONGLONG(m_lpBMIH->biBitCount) * ULONGLONG(DWORD(m_lpBMIH->biWidth));
    const ULONGLONG rowBytes = 4 * ((rowBits + 31) / 32);
    const ULONGLONG rows = ULONGLONG(DWORD(m_lpBMIH->biHeight));
    // Sizes beyond 32 bits are capped; no stream holds that many bytes.
    if (rows != 0 && rowBytes > 0xFFFFFFFFull / rows)
        m_dwSizeImage = 0xFFFFFFFFu;
    else
        m_dwSizeImage = DWORD(rowBytes * rows);
}

BOOL CDib::Read(CFile* file)
{
    Empty();
    BYTE fileHeader[kFileHeaderSize];
    if (file->Read(fileHeader, kFileHeaderSize) != kFileHeaderSize)
        return FALSE;
    if (WORD(fileHeader[0] | fileHeader[1] << 8) != kBmType)
        return FALSE;
    if (!ReadBody(file, ReadDword(fileHeader + 10))) {
        Empty();
        return FALSE;
    }
    return TRUE;
}

BOOL CDib::ReadBody(CFile* file, DWORD bitsOffset)
{
    // The header block runs from the info header to the bits; it must hold a
    // whole info header and lie within the data.
    if (bitsOffset < kFileHeaderSize + kInfoHeaderSize)
        return FALSE;
    m_dwHeaderBlock = bitsOffset - kFileHeaderSize;
    if (m_dwHeaderBlock > BytesLeft(file))
        return FALSE;
    auto* block = new BYTE[m_dwHeaderBlock];
    m_lpBMIH = reinterpret_cast<BITMAPINFOHEADER*>(block);
    m_bOwnsHeader = TRUE;
    if (file->Read(block, m_dwHeaderBlock) != m_dwHeaderBlock)
        return FALSE;
    const DWORD infoSize = ReadDword(block);
    if (infoSize < kInfoHeaderSize || infoSize > m_dwHeaderBlock)
        return FALSE;
    if (m_lpBMIH->biHeight < 0 || m_lpBMIH->biWidth < 0)
        return FALSE;
    ComputePaletteSize();
    if (ULONGLONG(infoSize) + 4ull * ULONGLONG(m_nColorTableEntries) > m_dwHeaderBlock)
        return FALSE; // a palette larger than its block
    if (!MasksInBlock(*m_lpBMIH, m_dwHeaderBlock))
        return FALSE;
    ComputeMetrics();
    m_lpvColorTable = m_nColorTableEntries ? block + infoSize : nullptr;
    // A stored image size smaller than the rows drawing reads is a lie.
    if (m_dwSizeImage < PaintedBytes(*m_lpBMIH))
        return FALSE;
    if (m_dwSizeImage > BytesLeft(file))
        return FALSE;
    if (m_dwSizeImage) {
        m_lpImage = new BYTE[m_dwSizeImage];
        m_bOwnsBits = TRUE;
        if (file->Read(m_lpImage, m_dwSizeImage) != m_dwSizeImage)
            return FALSE;
    }
    return TRUE;
}

BOOL CDib::Write(CFile* file) const
{
    const int header = m_lpBMIH ? GetSizeHeader() : int(kInfoHeaderSize);
    BYTE fileHeader[kFileHeaderSize] = {};
    fileHeader[0] = BYTE(kBmType & 0xFF);
    fileHeader[1] = BYTE(kBmType >> 8);
    PutDword(fileHeader + 10, DWORD(kFileHeaderSize + header));
    file->Write(fileHeader, kFileHeaderSize);
    if (!m_lpBMIH) {
        // An empty raster still writes a readable image: a zeroed 0 x 0 header.
        BITMAPINFOHEADER empty = {};
        empty.biSize = kInfoHeaderSize;
        file->Write(&empty, kInfoHeaderSize);
        return TRUE;
    }
    // The info header and the palette as they are held; a shorter block (a
    // palette that the header block did not hold) is padded with zeros.
    const DWORD held = m_dwHeaderBlock < DWORD(header) ? m_dwHeaderBlock : DWORD(header);
    file->Write(m_lpBMIH, held);
    for (DWORD i = held; i < DWORD(header); ++i) {
        const BYTE zero = 0;
        file->Write(&zero, 1);
    }
    if (m_lpImage && m_dwSizeImage)
        file->Write(m_lpImage, m_dwSizeImage);
    return TRUE;
}

void CDib::Serialize(CArchive& ar)
{
    ar.Flush();
    if (ar.IsStoring()) {
        Write(ar.GetFile());
    } else if (!Read(ar.GetFile())) {
        AfxThrowArchiveException(CArchiveException::badIndex);
    }
}

BOOL CDib::Paintable() const
{
    return m_lpBMIH && m_lpImage && m_dwSizeImage >= PaintedBytes(*m_lpBMIH) &&
           MasksInBlock(*m_lpBMIH, m_dwHeaderBlock) &&
           ULONGLONG(m_lpBMIH->biSize) + 4ull * ULONGLONG(m_nColorTableEntries) <= m_dwHeaderBlock;
}

BOOL CDib::Draw(CDC* dc, int x, int y, BOOL copy) const
{
    if (!Paintable())
        return FALSE;
    const CSize size = GetDimensions();
    dc->StretchDIBits(x, y, size.cx, size.cy, 0, 0, size.cx, size.cy, m_lpImage,
                      reinterpret_cast<const BITMAPINFO*>(m_lpBMIH), DIB_RGB_COLORS, copy ? SRCCOPY : SRCPAINT);
    return TRUE;
}

HBITMAP CDib::CreateSection(CDC* dc)
{
    if (!m_lpBMIH || m_lpImage)
        return nullptr;
    void* bits = nullptr;
    m_hBitmap = ::CreateDIBSection(dc ? dc->GetSafeHdc() : nullptr, reinterpret_cast<const BITMAPINFO*>(m_lpBMIH),
                                   DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!m_hBitmap)
        return nullptr;
    ComputeMetrics();
    m_lpImage = static_cast<LPBYTE>(bits);
    m_bOwnsBits = FALSE;
    return m_hBitmap;
}

HBITMAP CDib::CreateBitmap(CDC* dc)
{
    if (!Paintable() || m_dwSizeImage == 0)
        return nullptr;
    const CSize size = GetDimensions();
    CBitmap bitmap;
    if (!bitmap.CreateCompatibleBitmap(dc, size.cx, size.cy))
        return nullptr;
    CDC memory;
    memory.CreateCompatibleDC(dc);
    CBitmap* old = memory.SelectObject(&bitmap);
    memory.SetDIBitsToDevice(0, 0, DWORD(size.cx), DWORD(size.cy), 0, 0, 0, UINT(size.cy), m_lpImage,
                             reinterpret_cast<const BITMAPINFO*>(m_lpBMIH), DIB_RGB_COLORS);
    memory.SelectObject(old);
    return static_cast<HBITMAP>(bitmap.Detach());
}

} // namespace Nomra
