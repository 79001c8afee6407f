/*
 * Keeps a marker made of one font glyph, stores it in archives and paints it in its cell. Paint
 * goes through the layers of a chain, while PaintRun takes many points of a single layer; both
 * lead to PaintLayer, which converts to units of 0.01 mm and calls DrawGlyphs and PaintAttributes.
 * m_logFont is derived from the face name and the flags, so CreateLogFont has to follow a change
 * of either. Painting writes size and angle into it and keeps the last font made, so a paint call
 * changes the object too.
 */
#include "nomralib32/symbols/MarkerSymbol.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <vector>

#include "symbols/GlyphReference.h"
#include "attributes/LabelClusters.h"
#include "library/LoadGuard.h"
#include "nomralib32/symbols/ColorRamp.h"
#include "nomralib32/library/Nomra32Library.h"
#include "gdi/Text.h"
#include "rendercore/MapDC.h"

#ifndef OUT_STROKE_PRECIS
#define OUT_STROKE_PRECIS 3
#endif
#ifndef NONANTIALIASED_QUALITY
#define NONANTIALIASED_QUALITY 3
#endif

namespace Nomra {

// Objects are written with schema 2; VERSIONABLE_SCHEMA makes MFC pass schema 1 objects on to
// Serialize instead of throwing.
IMPLEMENT_SERIAL(CMarkerSymbol, CVariantSymbol, VERSIONABLE_SCHEMA | 2)

namespace {

// Size of the face name field in the archive; longer names are cut when stored.
constexpr int kFaceBytes = 8;

const char* YesNo(bool value)
{
    return value ? "Да" : "Нет";
}

// The glyph code as one wide code unit on the output context, so that the
// code names the same glyph whatever the code page.
void TextOutGlyph(CDC& dc, int x, int y, BYTE code)
{
    const WCHAR unit[1] = {WCHAR(code)};
    ::TextOutW(dc.m_hDC, x, y, unit, 1);
}

// A length at scale k, rounded; whole lengths at the usual scale 1 as they are.
int ScaledLength(int length, double k)
{
    return k == 1.0 ? length : CVariantSymbol::Round(length * k);
}

} // namespace

CMarkerSymbol::CMarkerSymbol()
{
    CreateLogFont();
}

CMarkerSymbol::CMarkerSymbol(UINT id) : CVariantSymbol(id)
{
    CreateLogFont();
}

CMarkerSymbol::CMarkerSymbol(const CMarkerSymbol& other) : CVariantSymbol(other)
{
    CopyFields(other);
}

CMarkerSymbol& CMarkerSymbol::operator=(const CMarkerSymbol& other)
{
    if (this == &other)
        return *this;
    CVariantSymbol::operator=(other);
    CopyFields(other);
    return *this;
}

// Serves both copying and assignment, so a field left out here is lost in copies. The GDI font is
// not copied: DrawGlyphs makes one when there is none or when the description has changed.
void CMarkerSymbol::CopyFields(const CMarkerSymbol& other)
{
    m_strFaceName = other.m_strFaceName;
    m_nGlyph = other.m_nGlyph;
    m_nCellHeight = other.m_nCellHeight;
    m_nCellWidth = other.m_nCellWidth;
    m_nGlyphHeight = other.m_nGlyphHeight;
    m_nGlyphWidth = other.m_nGlyphWidth;
    m_nOffsetX = other.m_nOffsetX;
    m_nOffsetY = other.m_nOffsetY;
    m_nFlags = other.m_nFlags;
    m_nReserved1 = other.m_nReserved1;
    m_nReserved2 = other.m_nReserved2;
    m_dwReserved3 = other.m_dwReserved3;
    CreateLogFont();
}

void CMarkerSymbol::SetFaceName(const CString& face)
{
    m_strFaceName = face;
    CreateLogFont();
}

void CMarkerSymbol::SetCellSize(WORD width, WORD height)
{
    m_nCellWidth = width;
    m_nCellHeight = height;
}

// The glyph size is stored and described but takes no part in drawing, which goes by the cell
// size.
void CMarkerSymbol::SetGlyphSize(WORD width, WORD height)
{
    m_nGlyphWidth = width;
    m_nGlyphHeight = height;
}

void CMarkerSymbol::SetOffset(short x, short y)
{
    m_nOffsetX = x;
    m_nOffsetY = y;
}

// MarkerFlip sets the escapement in the font description, hence the rebuild.
void CMarkerSymbol::SetFlags(BYTE flags)
{
    m_nFlags = flags;
    CreateLogFont();
}

// Drawing does not look at these values; they are kept so that saving writes them back.
void CMarkerSymbol::SetReserved(short r1, short r2, DWORD r3)
{
    m_nReserved1 = r1;
    m_nReserved2 = r2;
    m_dwReserved3 = r3;
}

// The order of the fields is the archive format, with height before width, so the storing and
// loading branches must change together.
void CMarkerSymbol::Serialize(CArchive& ar)
{
    // MFC hands out the schema once per object and then resets it, so it is kept in a local.
    const UINT schema = ar.IsLoading() ? ar.GetObjectSchema() : 2;
    CVariantSymbol::Serialize(ar);
    if (ar.IsStoring()) {
        char face[kFaceBytes] = {};
        // A shorter name is padded with zeros. One of eight bytes or more fills the field and
        // leaves no terminator, which is why loading measures it with strnlen.
        std::memcpy(face, m_strFaceName.GetString(), size_t(std::min(m_strFaceName.GetLength(), kFaceBytes)));
        ar.Write(face, kFaceBytes);
        ar << m_nGlyph << m_nCellHeight << m_nCellWidth << m_nGlyphHeight << m_nGlyphWidth;
        ar << m_nOffsetX << m_nOffsetY << m_nFlags << m_nReserved1 << m_nReserved2;
        ar << DWORD(m_dwReserved3);
        return;
    }
    char face[kFaceBytes] = {};
    if (ar.Read(face, kFaceBytes) != UINT(kFaceBytes))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    m_strFaceName = CString(face, int(strnlen(face, kFaceBytes)));
    ar >> m_nGlyph >> m_nCellHeight >> m_nCellWidth >> m_nGlyphHeight >> m_nGlyphWidth;
    ar >> m_nOffsetX >> m_nOffsetY >> m_nFlags >> m_nReserved1 >> m_nReserved2;
    if (schema == 2) {
        DWORD reserved = 0;
        ar >> reserved;
        m_dwReserved3 = reserved;
    } else if (schema == 1) {
        // A schema 1 archive has no third reserved value; 3 is also what FirstInitialization sets.
        m_dwReserved3 = 3;
    }
    CreateLogFont();
}

void CMarkerSymbol::CreateLogFont()
{
    // Clearing the whole structure, the tail of the face name included, matters because DrawGlyphs
    // compares descriptions byte by byte.
    std::memset(&m_logFont, 0, sizeof m_logFont);
    // Escapement counts tenths of a degree, so -900 is a quarter turn clockwise.
    m_logFont.lfEscapement = (m_nFlags & MarkerFlip) ? -900 : 0;
    m_logFont.lfCharSet = DEFAULT_CHARSET;
    m_logFont.lfOutPrecision = OUT_STROKE_PRECIS;
    m_logFont.lfQuality = NONANTIALIASED_QUALITY;
    // Copying at most LF_FACESIZE - 1 bytes leaves a cleared byte to end the name.
    const size_t n = std::min<size_t>(size_t(m_strFaceName.GetLength()), LF_FACESIZE - 1);
    std::memcpy(m_logFont.lfFaceName, m_strFaceName.GetString(), n);
}

// Finds the cell size at which the glyph's own box is glyphHeight tall, by measuring it in a font
// 1000 units high. Without a device context or usable metrics the cell size stays as it was.
void CMarkerSymbol::CreateMarker(HDC hdc, int glyphHeight)
{
    CDC* dc = hdc ? CDC::FromHandle(hdc) : nullptr;
    if (!dc)
        return;
    const int saved = dc->SaveDC();
    if (dc->GetMapMode() != MM_HIMETRIC)
        dc->SetMapMode(MM_HIMETRIC);
    m_logFont.lfHeight = 1000;
    m_logFont.lfWidth = 0;
    CFont font;
    font.CreateFontIndirect(&m_logFont);
    CFont* old = dc->SelectObject(&font);
    GLYPHMETRICS gm{};
    // GetGlyphOutline takes a matrix even for metrics alone; each entry is {fraction, whole}, so
    // this one changes nothing.
    const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    int advance = 0;
    const bool measured = dc->GetGlyphOutline(m_nGlyph, GGO_METRICS, &gm, 0, nullptr, &identity) != GDI_ERROR &&
                          dc->GetCharWidth(m_nGlyph, m_nGlyph, &advance) && gm.gmBlackBoxY > 0;
    if (measured) {
        // A glyph box 500 high and a wanted height of 300 give a cell height of 600; an advance of
        // 400 then gives a width of 240. Both are clamped to what a WORD holds.
        const double height = std::trunc(1000.0 / gm.gmBlackBoxY * glyphHeight);
        m_nCellHeight = WORD(std::min(std::max(height, 0.0), 65535.0));
        m_nCellWidth = WORD(std::min(std::max(std::trunc(m_nCellHeight / 1000.0 * advance), 0.0), 65535.0));
    }
    // The font is destroyed when the method ends, and GDI does not delete a font that is still
    // selected.
    if (old)
        dc->SelectObject(old);
    dc->RestoreDC(saved);
}

// With both cell sizes at 0 the marker paints nothing until a size is set. Face name and flags
// keep their values and go into the rebuilt font description.
void CMarkerSymbol::FirstInitialization()
{
    m_nGlyph = 1;
    m_nCellHeight = m_nCellWidth = m_nGlyphHeight = m_nGlyphWidth = 0;
    m_nOffsetX = m_nOffsetY = 0;
    m_nReserved1 = m_nReserved2 = 0;
    m_dwReserved3 = 3;
    m_crColor = 0;
    CreateLogFont();
}

CString CMarkerSymbol::Description(CString& text)
{
    CNomra32Object::Description(text);
    const bool flip = (m_nFlags & MarkerFlip) != 0;
    text += "Тип объекта: МАРКЕР\n";
    text.AppendFormat("Имя шрифта: %s\n", m_strFaceName.GetString());
    text.AppendFormat("Номер символа в шрифте : %d\n", int(m_nGlyph));
    // A flipped marker shows its stored sizes exchanged, the way PaintLayer uses them: stored
    // width 200 and height 300 read as height 200 and width 300.
    text.AppendFormat("Высота ячейки (в 0.01 мм) : %d\n", int(flip ? m_nCellWidth : m_nCellHeight));
    text.AppendFormat("Ширина ячейки (в 0.01 мм) : %d\n", int(flip ? m_nCellHeight : m_nCellWidth));
    text.AppendFormat("Высота символа (в 0.01 мм) : %d\n", int(m_nGlyphHeight));
    text.AppendFormat("Ширина символа (в 0.01 мм) : %d\n", int(m_nGlyphWidth));
    text.AppendFormat("Сдвиг символа по X : %d\n", int(m_nOffsetX));
    text.AppendFormat("Сдвиг символа по Y : %d\n", int(m_nOffsetY));
    text.AppendFormat("Начальный разворот на 90° : %s\n", YesNo(flip));
    text.AppendFormat("Маркер ориентированный : %s\n", YesNo((m_nFlags & MarkerOriented) != 0));
    AppendColorLine(text);
    return text;
}

CNomra32Object* CMarkerSymbol::Clone() const
{
    auto* copy = new CMarkerSymbol(*this);
    copy->MakeFreeStanding(*this);
    return copy;
}

// Without forceCopy an object already in the library under this id is returned and nothing is
// copied.
CNomra32Object* CMarkerSymbol::Clone(CNomra32Library* library, bool forceCopy)
{
    if (!forceCopy) {
        if (CNomra32Object* existing = library->GetObject(m_nObjectId))
            return existing;
    }
    auto* copy = new CMarkerSymbol(*this);
    library->InsertObject(m_nObjectId, copy);
    // The next layer is cloned with forceCopy, so it is copied even if its id is already in the
    // library.
    if (m_pNextLayer)
        m_pNextLayer->Clone(library, true);
    copy->CloneRampInto(library, *this);
    return copy;
}

bool CMarkerSymbol::Find(int glyph)
{
    if (int(m_nGlyph) == glyph)
        return true;
    // The search ends at a next layer that is not a CVariantSymbol.
    auto* next = dynamic_cast<CVariantSymbol*>(m_pNextLayer);
    return next && next->Find(glyph);
}

bool CMarkerSymbol::Find(CString key)
{
    // The key is "face,code", so "Roads,65" asks for glyph 65 of face Roads in any letter case.
    // Without a comma the key is only a code, and the empty face matches just a marker without a
    // face name.
    const int comma = key.Find(',');
    const CString face = comma >= 0 ? key.Left(comma) : CString();
    const int code = std::atoi(comma >= 0 ? key.Mid(comma + 1).GetString() : key.GetString());
    // atoi gives 0 for text that is not a number, and the lower bound of 1 rejects it.
    if (code >= 1 && code == int(m_nGlyph) && face.CompareNoCase(m_strFaceName) == 0)
        return true;
    auto* next = dynamic_cast<CVariantSymbol*>(m_pNextLayer);
    return next && next->Find(key);
}

// ---------------------------------------------------------------- drawing

void CMarkerSymbol::Paint(CMapDC* dc, POINT point, int angle, bool useOwnerColor, COLORREF ownerColor, double scale,
                          Attribute::Cluster* clusters)
{
    // Layer by layer without recursion; clusters go with the first layer only.
    for (CNomra32Object* o = this; o; o = o->GetNextLayer()) {
        auto* marker = o == this ? this : dynamic_cast<CMarkerSymbol*>(o);
        if (!marker)
            continue;
        // A marker layer without a cell size ends the painting of the chain, while a layer of
        // another type is only passed over.
        if (marker->m_nCellHeight == 0 && marker->m_nCellWidth == 0)
            return;
        marker->PaintLayer(dc, &point, 1, angle, useOwnerColor, ownerColor, scale, o == this ? clusters : nullptr);
    }
}

// Has the effect of calling Paint at each point without clusters, but sets up the device context
// and the font once for the whole run.
void CMarkerSymbol::PaintRun(CMapDC* dc, const POINT* points, int count, int angle, bool useOwnerColor,
                             COLORREF ownerColor, double scale)
{
    if (!dc || !points || count <= 0)
        return;
    // Layers of a chain drawn as runs would stack in another order where
    // neighbours overlap; devices without glyph output take one marker at a time.
    if (count == 1 || GetNextLayer() || dc->DeviceFlags() == 0) {
        for (int i = 0; i < count; ++i)
            Paint(dc, points[i], angle, useOwnerColor, ownerColor, scale, nullptr);
        return;
    }
    // PaintLayer does not test for an empty cell, so the test from Paint is repeated here.
    if (m_nCellHeight == 0 && m_nCellWidth == 0)
        return;
    PaintLayer(dc, points, count, angle, useOwnerColor, ownerColor, scale, nullptr);
}

void CMarkerSymbol::PaintLayer(CMapDC* dc, const POINT* points, int count, int angle, bool useOwnerColor,
                               COLORREF ownerColor, double scale, Attribute::Cluster* clusters)
{
    if (!dc || count <= 0)
        return;
    // The symbol's own scale times the caller's; it applies to cell and offsets, not to the
    // points.
    const double k = m_dScale * scale;
    POINT one;
    std::vector<POINT> many;
    // The points are copied because they may be converted below and the caller's array must stay
    // as it is. A single point needs no allocation.
    POINT* at = count == 1 ? &one : (many.resize(size_t(count)), many.data());
    std::copy(points, points + count, at);
    int saved = 0;
    if (dc->GetMapMode() != MM_HIMETRIC) {
        saved = dc->SaveDC();
        // The order matters: to device units under the caller's mapping, then back to logical
        // units under the new one.
        dc->LPtoDP(at, count);
        dc->SetMapMode(MM_HIMETRIC);
        dc->DPtoLP(at, count);
    }
    const int oldBkMode = dc->SetBkMode(TRANSPARENT);
    const COLORREF textColor = useOwnerColor ? ownerColor : GetRGBColor();
    const COLORREF oldColor = dc->SetTextColor(textColor);

    const int h = ScaledLength(m_nCellHeight, k);
    const int w = ScaledLength(m_nCellWidth, k);
    // cell.cy becomes the font height in DrawGlyphs, so a flipped marker takes it from the stored
    // width.
    const SIZE cell = (m_nFlags & MarkerFlip) ? SIZE{h, w} : SIZE{w, h};
    DrawGlyphs(dc, at, count, angle, cell, k);

    // Grids of markers draw in one colour and mode: restore only what changed.
    if (oldColor != textColor)
        dc->SetTextColor(oldColor);
    if (oldBkMode != TRANSPARENT)
        dc->SetBkMode(oldBkMode);
    // Labels go to the first point only, and before RestoreDC, because at[0] is in MM_HIMETRIC
    // units. The plain scale is passed, as PaintAttributes multiplies by m_dScale itself.
    PaintAttributes(dc, at[0], cell, scale, clusters);
    if (saved)
        dc->RestoreDC(saved);
}

// Expects the points and the cell in the units of the current mapping mode, as PaintLayer leaves
// them.
void CMarkerSymbol::DrawGlyphs(CMapDC* dc, const POINT* points, int count, int angle, SIZE cell, double k)
{
    const bool flip = (m_nFlags & MarkerFlip) != 0;
    const int offX = ScaledLength(m_nOffsetX, k);
    const int offY = ScaledLength(m_nOffsetY, k);
    // The top centre of the cell, turned about the anchor with the glyph; the
    // same step from every anchor.
    const POINT step = GlyphReference(POINT{0, 0}, flip ? angle - 90 : angle, offX, offY, cell.cy);

    // Set in place: the same marker is drawn again and again at one size.
    m_logFont.lfHeight = cell.cy;
    m_logFont.lfWidth = 0;
    // Must turn by the same angle as GlyphReference above: 30 degrees gives 300, and flipped 300 -
    // 900 = -600, which is 30 - 90 degrees.
    m_logFont.lfEscapement = angle * 10 - (flip ? 900 : 0);
    // A new font is made only if face, size or angle differ from the last one drawn.
    if (!m_pDrawFont || std::memcmp(&m_logFont, &m_drawFontSource, sizeof m_logFont) != 0) {
        m_pDrawFont = std::make_unique<CFont>();
        m_pDrawFont->CreateFontIndirect(&m_logFont);
        m_drawFontSource = m_logFont;
    }
    CFont* oldFont = dc->SelectObject(m_pDrawFont.get());

    if (dc->DeviceFlags() != 0) {
        // TA_CENTER also means top alignment, so the reference point is the top centre that step
        // leads to.
        const UINT oldAlign = dc->SetTextAlign(TA_CENTER);
        if (count == 1) {
            TextOutGlyph(*dc, points[0].x + step.x, points[0].y + step.y, m_nGlyph);
        } else {
            // One glyph run: the code as one wide unit at every reference point.
            const WCHAR unit[1] = {WCHAR(m_nGlyph)};
            // The entries all point to the one unit, which has to stay alive until PolyTextOutW
            // returns.
            std::vector<POLYTEXTW> texts(size_t(count), POLYTEXTW{0, 0, 1, unit, 0, RECT{}, nullptr});
            for (int i = 0; i < count; ++i) {
                texts[size_t(i)].x = points[i].x + step.x;
                texts[size_t(i)].y = points[i].y + step.y;
            }
            ::PolyTextOutW(dc->m_hDC, texts.data(), count);
        }
        if (oldAlign != TA_CENTER)
            dc->SetTextAlign(oldAlign);
    } else {
        // The device centres the glyph itself; the offsets are not applied.
        for (int i = 0; i < count; ++i)
            dc->MarkerOut(points[i].x, points[i].y, m_nGlyph, angle, 1);
    }
    // Deselecting the cached font lets a later call replace it, since GDI does not delete a font
    // in use.
    if (oldFont)
        dc->SelectObject(oldFont);
}

void CMarkerSymbol::PaintAttributes(CMapDC* dc, POINT point, SIZE cell, double scale, Attribute::Cluster* clusters)
{
    // A null list draws nothing, which is what runs and the layers after the first pass.
    for (Attribute::Cluster* c = clusters; c; c = NextCluster(c)) {
        const int code = ClusterPositionCode(c);
        if (code == Attribute::InvalidPosition)
            continue;
        // Labels are sized with the same factor as the cell, so both grow together.
        const SIZE label = ClusterSizeDP(c, dc, m_dScale * scale, 0);
        PaintCluster(c, dc, ClusterAnchor(code, point, cell, label), 0, 0);
    }
}

} // namespace Nomra
