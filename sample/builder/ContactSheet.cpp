/*
 * Paints all symbols of a library into one PNG, a grid of framed pictures with code and name under
 * each. WriteContactSheet takes the names from the library's catalogs and then from otherNames,
 * and has Sheet draw the labels through GDI. It then copies the pixels out and sets pictures and
 * frames into that copy. Layout derives every measure from the scale, and the position of a code
 * in the list fixes its cell, so labels and pictures meet in the same place.
 */
#include "ContactSheet.h"

#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include "SymbolPicture.h"
#include "gdi/Bitmap.h"
#include "gdi/Font.h"
#include "nomralib32/catalogs/CtlgItem.h"
#include "nomralib32/catalogs/CtlgTree.h"
#include "nomralib32/library/Nomra32Library.h"

namespace sample {

namespace {

constexpr int kMargin = 5;
constexpr int kTextLines = 4;

// Cells of one sheet: a picture in a grey frame and the code with the name
// under it.
struct Layout {
    // Scale 1 gives 12 columns with 11 * 4 = 44 pixels of text under each picture; a larger scale
    // gives 6 columns and 18 pixels, enough for one line of the bigger font.
    explicit Layout(int scale)
        : pictureWidth(SymbolPicture::kWidth * scale), pictureHeight(SymbolPicture::kHeight * scale),
          columns(scale > 1 ? 6 : 12), textHeight(scale > 1 ? 18 : 11 * kTextLines),
          fontHeight(scale > 1 ? 14 : 9)
    {
    }
    int CellWidth() const { return pictureWidth + 2 * kMargin; }
    int CellHeight() const { return pictureHeight + textHeight + 4; }
    int pictureWidth, pictureHeight, columns, textHeight, fontHeight;
};

// A white memory bitmap with the codes and names written under the picture
// places.
class Sheet {
public:
    Sheet(int width, int height, int fontHeight) : m_width(width), m_height(height)
    {
        m_memory.CreateCompatibleDC(nullptr);
        m_bitmap.CreateBitmap(width, height, 1, 32, nullptr);
        m_old = m_memory.SelectObject(&m_bitmap)->m_hObject;
        m_memory.FillSolidRect(0, 0, width, height, RGB(255, 255, 255));
        // A negative height asks for the character height without the internal leading. The
        // Russian character set makes GDI read the names as cp1251.
        m_font.CreateFont(-fontHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, RUSSIAN_CHARSET, 0, 0, 0, 0, "DejaVu Sans");
        m_oldFont = m_memory.SelectObject(&m_font);
    }
    ~Sheet()
    {
        // Both old objects go back before the members are destroyed, since m_font and m_bitmap die
        // before m_memory and must not be selected then.
        m_memory.SelectObject(m_oldFont);
        m_memory.SelectObject(m_old);
    }
    // The code and the name (cp1251), word-wrapped in the rectangle.
    void Label(RECT rc, unsigned code, const CString& name)
    {
        // Sixteen characters are enough for the ten digits of a 32-bit code, the space and the
        // closing zero.
        char number[16];
        std::snprintf(number, sizeof number, "%u ", code);
        CString text = number;
        text += name;
        // DT_NOPREFIX keeps an ampersand in a name as it is instead of underlining the next
        // letter. Text that does not fit the rectangle is clipped, so it cannot run into the next
        // row.
        m_memory.DrawText(text, &rc, DT_LEFT | DT_TOP | DT_WORDBREAK | DT_NOPREFIX);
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
                // Rows are addressed by the bitmap's own byte width. A 32-bit pixel is stored as
                // blue, green, red and a spare byte, hence the reversed indices for RGB.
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

// The name of every symbol code as the library's catalogs give it (the first
// catalog that names a code, its tables' cells included).
std::map<UINT, CString> CatalogNames(Nomra::CNomra32Library& library)
{
    std::map<UINT, CString> names;
    const CStringList& catalogs = library.GetCatalogNames();
    // GetNext moves pos on as it returns the name, so skipping a catalog that gives no tree cannot
    // repeat it.
    for (POSITION pos = catalogs.GetHeadPosition(); pos;) {
        std::unique_ptr<Nomra::CCtlgTree> tree(library.GetCtlgTree(catalogs.GetNext(pos)));
        if (!tree)
            continue;
        for (int i = 0; i < tree->GetSize(); ++i) {
            Nomra::CCtlgItem* item = tree->GetAt(i);
            if (!item)
                continue;
            // Going through the sub-items brings in the cells of tables. Code 0 is left out, and a
            // code already in the map keeps its earlier name.
            for (Nomra::CCtlgItem* sub = item->GetFirstSubItem(); sub; sub = item->GetNextSubItem())
                if (sub->m_nCode && !names.count(sub->m_nCode))
                    names[sub->m_nCode] = sub->m_strName;
        }
    }
    return names;
}

} // namespace

std::string EnlargedSheetPath(const std::string& pngPath)
{
    const std::string ending = ".png";
    std::string base = pngPath;
    // "sheet.png" and "sheet" both become "sheet-x4.png". The comparison is case-sensitive, so
    // "sheet.PNG" becomes "sheet.PNG-x4.png".
    if (base.size() >= ending.size() && base.compare(base.size() - ending.size(), ending.size(), ending) == 0)
        base.resize(base.size() - ending.size());
    return base + "-x4.png";
}

int WriteContactSheet(Nomra::CNomra32Library& library, const std::string& pngPath, int scale,
                      const std::map<unsigned, CString>& otherNames)
{
    const Layout l(scale);
    std::vector<UINT> codes;
    for (const auto& entry : library.m_symbols)
        codes.push_back(entry.first);
    std::map<UINT, CString> names = CatalogNames(library);
    // emplace does not replace, so a name from the catalogs wins over one from otherNames.
    for (const auto& [code, name] : otherNames)
        names.emplace(code, name);
    // Rounds up to whole rows: 25 codes in 12 columns give (25 + 11) / 12 = 3.
    const int rows = int(codes.size() + l.columns - 1) / l.columns;
    const int width = l.columns * l.CellWidth(), height = rows * l.CellHeight();
    Sheet sheet(width, height, l.fontHeight);
    for (size_t i = 0; i < codes.size(); ++i) {
        const int x0 = int(i % l.columns) * l.CellWidth() + kMargin;
        const int y0 = int(i / l.columns) * l.CellHeight() + l.pictureHeight + 1;
        // A code without a name gets an empty one from operator[], so its label is just the
        // number.
        sheet.Label(RECT{x0, y0, x0 + l.pictureWidth, y0 + l.textHeight}, codes[i], names[codes[i]]);
    }
    // This is a copy, so all labels must be drawn before it; later drawing on the sheet would not
    // reach the file.
    std::vector<COLORREF> px = sheet.Pixels();
    for (size_t i = 0; i < codes.size(); ++i) {
        SymbolPicture picture(l.pictureWidth, l.pictureHeight);
        picture.Paint(library.GetSymbol(codes[i]), double(scale));
        const std::vector<COLORREF> p = picture.Pixels();
        const int x0 = int(i % l.columns) * l.CellWidth() + kMargin, y0 = int(i / l.columns) * l.CellHeight();
        for (int y = 0; y < l.pictureHeight; ++y)
            for (int x = 0; x < l.pictureWidth; ++x) {
                // The field in a grey frame, as the list pane shows it.
                const bool frame = x == 0 || y == 0 || x == l.pictureWidth - 1 || y == l.pictureHeight - 1;
                // The picture is set in by one pixel, so its pixel (0, 0) appears at (1, 1) of the
                // field. Testing for the frame first keeps x - 1 and y - 1 from going below zero.
                px[size_t(y0 + y) * width + size_t(x0 + x)] =
                    frame ? RGB(160, 160, 160) : p[size_t(y - 1) * l.pictureWidth + size_t(x - 1)];
            }
    }
    WritePng(px, width, height, pngPath);
    return int(codes.size());
}

} // namespace sample
