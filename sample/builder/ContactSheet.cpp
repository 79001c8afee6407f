/*
 * Draws the symbols of a library into a grid and writes it as one PNG. The codes are first written
 * as text on a white bitmap held by Sheet; its pixels are then copied out, and the symbol pictures
 * are put into that copy, not into the bitmap. Labels must therefore be drawn before Pixels is
 * called.
 */
#include "ContactSheet.h"

#include <cstdio>
#include <vector>

#include "SymbolPicture.h"
#include "gdi/Bitmap.h"
#include "gdi/Font.h"
#include "nomralib32/Nomra32Library.h"

namespace sample {

namespace {

constexpr int kColumns = 12;
// Leaves 3 pixels on either side of a picture, and 18 below it for the code.
constexpr int kCellWidth = SymbolPicture::kWidth + 6;
constexpr int kCellHeight = SymbolPicture::kHeight + 18;

// A white memory bitmap with the codes written under the picture places.
class Sheet {
public:
    Sheet(int width, int height) : m_width(width), m_height(height)
    {
        m_memory.CreateCompatibleDC(nullptr);
        m_bitmap.CreateBitmap(width, height, 1, 32, nullptr);
        m_old = m_memory.SelectObject(&m_bitmap)->m_hObject;
        m_memory.FillSolidRect(0, 0, width, height, RGB(255, 255, 255));
        m_font.CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "DejaVu Sans");
        m_oldFont = m_memory.SelectObject(&m_font);
    }
    // Puts the old font and bitmap back before the members are destroyed, since a GDI object
    // should not be deleted while it is selected into a device context.
    ~Sheet()
    {
        m_memory.SelectObject(m_oldFont);
        m_memory.SelectObject(m_old);
    }
    void Label(int x, int y, unsigned code)
    {
        char text[16];
        std::snprintf(text, sizeof text, "%u", code);
        m_memory.TextOut(x, y, text, int(std::char_traits<char>::length(text)));
    }
    std::vector<COLORREF> Pixels()
    {
        BITMAP bm{};
        m_bitmap.GetBitmap(&bm);
        std::vector<BYTE> bits(size_t(bm.bmWidthBytes) * m_height);
        m_bitmap.GetBitmapBits(DWORD(bits.size()), bits.data());
        std::vector<COLORREF> px(size_t(m_width) * m_height);
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x) {
                // Rows are bmWidthBytes apart, and a 32-bit pixel is stored as blue, green, red
                // and a spare byte, so the order is turned round for RGB.
                const BYTE* p = bits.data() + size_t(y) * bm.bmWidthBytes + size_t(x) * 4;
                px[size_t(y) * m_width + x] = RGB(p[2], p[1], p[0]);
            }
        return px;
    }

private:
    int m_width, m_height;
    CDC m_memory;
    CBitmap m_bitmap;
    CFont m_font;
    HGDIOBJ m_old = nullptr;
    CFont* m_oldFont = nullptr;
};

} // namespace

int WriteContactSheet(Nomra::CNomra32Library& library, const std::string& pngPath)
{
    std::vector<UINT> codes;
    for (const auto& entry : library.m_symbols)
        codes.push_back(entry.first);
    // Rounds up to whole rows: 25 symbols give (25 + 11) / 12 = 3 rows, 24 give 2.
    const int rows = int(codes.size() + kColumns - 1) / kColumns;
    const int width = kColumns * kCellWidth, height = rows * kCellHeight;
    Sheet sheet(width, height);
    for (size_t i = 0; i < codes.size(); ++i)
        sheet.Label(int(i % kColumns) * kCellWidth + 3, int(i / kColumns) * kCellHeight + SymbolPicture::kHeight + 1,
                    codes[i]);
    std::vector<COLORREF> px = sheet.Pixels();
    for (size_t i = 0; i < codes.size(); ++i) {
        SymbolPicture picture;
        picture.Paint(library.GetSymbol(codes[i]));
        const std::vector<COLORREF> p = picture.Pixels();
        // The same cell origin as for the label, so picture i stands above code i: i = 13 is
        // column 1 of row 1.
        const int x0 = int(i % kColumns) * kCellWidth + 3, y0 = int(i / kColumns) * kCellHeight;
        for (int y = 0; y < SymbolPicture::kHeight; ++y)
            for (int x = 0; x < SymbolPicture::kWidth; ++x) {
                // The 78 x 48 field in a grey frame, as the list pane shows it.
                const bool frame = x == 0 || y == 0 || x == SymbolPicture::kWidth - 1 || y == SymbolPicture::kHeight - 1;
                // The picture is shifted by one pixel to lie inside the frame: its pixel (0, 0)
                // lands on (1, 1). Border pixels take the grey without reading p, so y - 1 and x -
                // 1 do not go below zero.
                px[size_t(y0 + y) * width + size_t(x0 + x)] =
                    frame ? RGB(160, 160, 160) : p[size_t(y - 1) * SymbolPicture::kWidth + size_t(x - 1)];
            }
    }
    WritePng(px, width, height, pngPath);
    return int(codes.size());
}

} // namespace sample
