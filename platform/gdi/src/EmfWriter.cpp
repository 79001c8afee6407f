/*
 * Builds an enhanced metafile in memory, one record at a time. Drawing and state calls fill a
 * Builder with the fields of one record in their fixed order, and Append closes it and adds its
 * bytes to m_body, counting it in m_records. Calls that create objects also go through UseSlot, so
 * that m_handles covers the slots they use. Finish puts a header in front of the collected body
 * and an end record behind it, since the header needs totals that are known only then. Records
 * play back in the order of the calls, so state and objects have to be written before the drawing
 * that uses them.
 */
#include "gdi/EmfWriter.h"

#include <algorithm>
#include <cstring>

// Little-endian bytes of one record; the size field is filled in by Bytes().
class CEmfWriter::Builder {
public:
    // The second U32 reserves bytes 4 to 7 for the record size, which Bytes() writes once the
    // length is known. Offsets stored in a record count from its type field, so these eight bytes
    // are part of them.
    explicit Builder(DWORD type) { U32(type); U32(0); }

    void U8(BYTE v) { m_b.push_back(v); }
    void U16(WORD v) { U8(BYTE(v)); U8(BYTE(v >> 8)); }
    void U32(DWORD v) { U16(WORD(v)); U16(WORD(v >> 16)); }
    void I32(LONG v) { U32(DWORD(v)); }
    // Copies the bit pattern of the float; a cast to DWORD would convert the value, turning 0.5
    // into 0.
    void F32(float v) { DWORD d; std::memcpy(&d, &v, 4); U32(d); }
    void Rect(const RECTL& r) { I32(r.left); I32(r.top); I32(r.right); I32(r.bottom); }
    void Bytes(const std::vector<BYTE>& v) { m_b.insert(m_b.end(), v.begin(), v.end()); }
    void Pad() { while (m_b.size() % 4) U8(0); }
    // Where a record's bitmap info and bits lie (offsets from the record start) and their sizes.
    void DibPlace(DWORD offInfo, const std::vector<BYTE>& info, DWORD offBits, const std::vector<BYTE>& bits)
    {
        U32(offInfo);
        U32(DWORD(info.size()));
        U32(offBits);
        U32(DWORD(bits.size()));
    }
    // The bitmap info, padded to four bytes, then the bits.
    void Dib(const std::vector<BYTE>& info, const std::vector<BYTE>& bits)
    {
        // The padding has to agree with the offBits that callers compute as the info size rounded
        // up to four. With 42 bytes of info, two zero bytes follow and the bits begin 44 bytes
        // after the info.
        Bytes(info);
        Pad();
        Bytes(bits);
    }
    // Point pairs, 16-bit when small, else 32-bit.
    void Points(const POINT* pts, int n, bool small)
    {
        for (int i = 0; i < n; ++i) {
            if (small) {
                // The cast to SHORT keeps the value only inside the 16-bit range, so small may be
                // true only after Fits16 has accepted all n points.
                U16(WORD(SHORT(pts[i].x)));
                U16(WORD(SHORT(pts[i].y)));
            } else {
                I32(pts[i].x);
                I32(pts[i].y);
            }
        }
    }
    DWORD Size() const { return DWORD(m_b.size()); }

    // Closes the record: pads it to a multiple of four, as the format demands, and then stores the
    // padded length in the size field. The order matters, because a reader steps to the next
    // record by this size. Anything added later needs another call to bring the size up to date.
    const std::vector<BYTE>& Bytes()
    {
        Pad();
        DWORD n = Size();
        // Lowest byte first: a record of 300 bytes (0x12C) gets 2C 01 00 00.
        for (int i = 0; i < 4; ++i) m_b[4 + i] = BYTE(n >> (8 * i));
        return m_b;
    }

private:
    std::vector<BYTE> m_b;
};

namespace {

// One coordinate out of range makes the whole record 32-bit, because the record type sets the
// width for all its points: 32767 still fits, 32768 does not. No points at all count as fitting.
bool Fits16(const POINT* pts, int n)
{
    for (int i = 0; i < n; ++i)
        if (pts[i].x < -32768 || pts[i].x > 32767 || pts[i].y < -32768 || pts[i].y > 32767)
            return false;
    return true;
}

// Puts the corners in order, so that a box given with left and right or top and bottom exchanged
// still has left <= right and top <= bottom. The edges themselves are not moved.
RECTL Inclusive(const RECTL& r)
{
    return RECTL{std::min(r.left, r.right), std::min(r.top, r.bottom),
                 std::max(r.left, r.right), std::max(r.top, r.bottom)};
}

} // namespace

// The edges lie on the outermost points, so they are inclusive: (2,5) and (8,1) give 2,1,8,5. With
// no points the result has right < left, the mark for an empty box.
RECTL EmfPointBounds(const POINT* pts, int n)
{
    if (n <= 0) return RECTL{0, 0, -1, -1};
    RECTL r{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
    for (int i = 1; i < n; ++i) {
        r.left = std::min(r.left, pts[i].x);
        r.top = std::min(r.top, pts[i].y);
        r.right = std::max(r.right, pts[i].x);
        r.bottom = std::max(r.bottom, pts[i].y);
    }
    return r;
}

CEmfWriter::CEmfWriter() = default;

void CEmfWriter::Append(const Builder& b)
{
    // Bytes() pads and patches the builder it is called on, so the work is done on a copy and the
    // caller's const builder stays as it was.
    Builder copy = b;
    const std::vector<BYTE>& bytes = copy.Bytes();
    m_body.insert(m_body.end(), bytes.begin(), bytes.end());
    // Counts body records only; the header and the end record are added to the total in Finish.
    ++m_records;
}

void CEmfWriter::Empty(DWORD type)
{
    Append(Builder(type));
}

void CEmfWriter::Dword(DWORD type, DWORD v)
{
    Builder b(type);
    b.U32(v);
    Append(b);
}

void CEmfWriter::Pair(DWORD type, LONG a, LONG c)
{
    Builder b(type);
    b.I32(a);
    b.I32(c);
    Append(b);
}

void CEmfWriter::Box(DWORD type, const RECTL& r)
{
    Builder b(type);
    b.Rect(r);
    Append(b);
}

// Keeps m_handles one above the highest slot used, because players size their handle table from it
// and index 0 belongs to the metafile itself. Creating slot 5 raises it to at least 6; using slot
// 2 afterwards changes nothing, and deleting an object does not lower it.
void CEmfWriter::UseSlot(DWORD slot)
{
    // Stock objects are named by a flag in the high bit and take no place in the table.
    if (slot & ENHMETA_STOCK_OBJECT) return;
    // The first test keeps slot + 1 within the 16 bits of the header's handle count.
    if (slot < 0xFFFF && slot + 1 > m_handles) m_handles = WORD(slot + 1);
}

void CEmfWriter::SetMiterLimit(float limit)
{
    Builder b(EMR_SETMITERLIMIT);
    b.F32(limit);
    Append(b);
}

void CEmfWriter::SetWorldTransform(const EMFXFORM& xf)
{
    Builder b(EMR_SETWORLDTRANSFORM);
    b.F32(xf.eM11); b.F32(xf.eM12); b.F32(xf.eM21); b.F32(xf.eM22); b.F32(xf.eDx); b.F32(xf.eDy);
    Append(b);
}

void CEmfWriter::ModifyWorldTransform(const EMFXFORM& xf, DWORD mode)
{
    Builder b(EMR_MODIFYWORLDTRANSFORM);
    b.F32(xf.eM11); b.F32(xf.eM12); b.F32(xf.eM21); b.F32(xf.eM22); b.F32(xf.eDx); b.F32(xf.eDy);
    b.U32(mode);
    Append(b);
}

void CEmfWriter::CreatePen(DWORD slot, UINT style, int width, COLORREF color)
{
    UseSlot(slot);
    Builder b(EMR_CREATEPEN);
    b.U32(slot);
    b.U32(style);
    b.I32(width);
    // The width field of a LOGPEN is a POINT of which only x is used; this is its y.
    b.I32(0);
    b.U32(color);
    Append(b);
}

void CEmfWriter::ExtCreatePen(DWORD slot, DWORD style, DWORD width, UINT brushStyle,
                              COLORREF color, DWORD hatch, const std::vector<DWORD>& styleEntries)
{
    UseSlot(slot);
    Builder b(EMR_EXTCREATEPEN);
    b.U32(slot);
    b.U32(0); b.U32(0); b.U32(0); b.U32(0);  // no brush bitmap
    b.U32(style);
    b.U32(width);
    b.U32(brushStyle);
    b.U32(color);
    b.U32(hatch);
    // The count comes directly before the entries, and a reader relies on it to know how many
    // DWORDs follow. Pens without a user-defined dash pattern have a count of 0.
    b.U32(DWORD(styleEntries.size()));
    for (DWORD e : styleEntries) b.U32(e);
    Append(b);
}

void CEmfWriter::CreateBrushIndirect(DWORD slot, UINT style, COLORREF color, DWORD hatch)
{
    UseSlot(slot);
    Builder b(EMR_CREATEBRUSHINDIRECT);
    b.U32(slot);
    b.U32(style);
    b.U32(color);
    b.U32(hatch);
    Append(b);
}

void CEmfWriter::CreateDIBPatternBrushPt(DWORD slot, DWORD usage, const std::vector<BYTE>& info,
                                         const std::vector<BYTE>& bits)
{
    UseSlot(slot);
    Builder b(EMR_CREATEDIBPATTERNBRUSHPT);
    // Size of the fixed part: 8 bytes of type and size, 4 of slot, 4 of usage and 16 written by
    // DibPlace. A field added before the bitmap info has to be added here too. With 40 bytes of
    // info, the bits start at 72.
    const DWORD offInfo = 32;
    const DWORD offBits = offInfo + DWORD((info.size() + 3) / 4 * 4);
    b.U32(slot);
    b.U32(usage);
    b.DibPlace(offInfo, info, offBits, bits);
    b.Dib(info, bits);
    Append(b);
}

void CEmfWriter::ExtCreateFontIndirectW(DWORD slot, const EmfLogFont& f)
{
    UseSlot(slot);
    Builder b(EMR_EXTCREATEFONTINDIRECTW);
    b.U32(slot);
    b.I32(f.height); b.I32(f.width); b.I32(f.escapement); b.I32(f.orientation); b.I32(f.weight);
    b.U8(f.italic); b.U8(f.underline); b.U8(f.strikeOut); b.U8(f.charSet);
    b.U8(f.outPrecision); b.U8(f.clipPrecision); b.U8(f.quality); b.U8(f.pitchAndFamily);
    // Writes exactly 32 units, since the face name is a fixed-size field. Index 31 is always zero,
    // so a longer name is cut to 31 units and still ends in a terminator.
    for (size_t i = 0; i < 32; ++i) b.U16(i < 31 && i < f.faceName.size() ? f.faceName[i] : 0);
    // The rest of ENUMLOGFONTEXDV (full name, style, script, version, signature, axes)
    // stays zero; readers take the face from the LOGFONTW.
    for (int i = 0; i < 64 + 32 + 32; ++i) b.U16(0);
    for (int i = 0; i < 4; ++i) b.U32(0);
    Append(b);
}

void CEmfWriter::DeleteObject(DWORD slot)
{
    Dword(EMR_DELETEOBJECT, slot);
}

// Shared by the single-figure point records, whose 16-bit and 32-bit forms differ only in type and
// point width. The format takes bounds in device units, while the fallback box is measured on the
// points as passed, so a caller with a scaled mapping should hand in its own bounds.
void CEmfWriter::Poly(DWORD type32, DWORD type16, const POINT* pts, int n, const RECTL* bounds)
{
    // A negative count is written as an empty figure: zero points, an empty box and the 16-bit
    // type.
    n = std::max(n, 0);
    const bool small = Fits16(pts, n);
    Builder b(small ? type16 : type32);
    b.Rect(bounds ? *bounds : EmfPointBounds(pts, n));
    b.U32(DWORD(n));
    b.Points(pts, n, small);
    Append(b);
}

void CEmfWriter::Polyline(const POINT* pts, int n, const RECTL* bounds)
{
    Poly(EMR_POLYLINE, EMR_POLYLINE16, pts, n, bounds);
}

void CEmfWriter::PolylineTo(const POINT* pts, int n, const RECTL* bounds)
{
    Poly(EMR_POLYLINETO, EMR_POLYLINETO16, pts, n, bounds);
}

void CEmfWriter::Polygon(const POINT* pts, int n, const RECTL* bounds)
{
    Poly(EMR_POLYGON, EMR_POLYGON16, pts, n, bounds);
}

void CEmfWriter::PolyBezierTo(const POINT* pts, int n, const RECTL* bounds)
{
    Poly(EMR_POLYBEZIERTO, EMR_POLYBEZIERTO16, pts, n, bounds);
}

// The points of all figures lie one after another in pts, and counts tells where each ends: counts
// of 3 and 4 take seven points, the second figure starting at pts[3].
void CEmfWriter::PolyPoly(DWORD type32, DWORD type16, const POINT* pts, const int* counts,
                          int polys, const RECTL* bounds)
{
    polys = std::max(polys, 0);
    int total = 0;
    // Negative counts are taken as zero here and again when the counts are written, so that their
    // sum matches the total stored in the record.
    for (int i = 0; i < polys; ++i) total += std::max(counts[i], 0);
    const bool small = Fits16(pts, total);
    Builder b(small ? type16 : type32);
    b.Rect(bounds ? *bounds : EmfPointBounds(pts, total));
    b.U32(DWORD(polys));
    b.U32(DWORD(total));
    for (int i = 0; i < polys; ++i) b.U32(DWORD(std::max(counts[i], 0)));
    b.Points(pts, total, small);
    Append(b);
}

void CEmfWriter::PolyPolyline(const POINT* pts, const int* counts, int polys, const RECTL* bounds)
{
    PolyPoly(EMR_POLYPOLYLINE, EMR_POLYPOLYLINE16, pts, counts, polys, bounds);
}

void CEmfWriter::RoundRect(const RECTL& box, int cx, int cy)
{
    Builder b(EMR_ROUNDRECT);
    b.Rect(box);
    b.I32(cx);
    b.I32(cy);
    Append(b);
}

// Takes the type as a parameter because arcs, chords and pies share one layout: the box, then the
// start and end points.
void CEmfWriter::ArcRecord(DWORD type, const RECTL& box, POINT start, POINT end)
{
    Builder b(type);
    b.Rect(box);
    b.I32(start.x); b.I32(start.y);
    b.I32(end.x); b.I32(end.y);
    Append(b);
}

void CEmfWriter::SetPixelV(int x, int y, COLORREF color)
{
    Builder b(EMR_SETPIXELV);
    b.I32(x);
    b.I32(y);
    b.U32(color);
    Append(b);
}

namespace {

// The smallest box holding all of rects (at least one).
RECTL UnionBox(const std::vector<RECTL>& rects)
{
    RECTL box = rects[0];
    for (const RECTL& r : rects) {
        box.left = std::min(box.left, r.left);
        box.top = std::min(box.top, r.top);
        box.right = std::max(box.right, r.right);
        box.bottom = std::max(box.bottom, r.bottom);
    }
    return box;
}

// RGNDATA: a 32-byte header (size, RDH_RECTANGLES, count, data size, bounds), then the rectangles.
std::vector<BYTE> RegionData(const std::vector<RECTL>& rects)
{
    std::vector<BYTE> d;
    auto u32 = [&d](DWORD v) { for (int i = 0; i < 4; ++i) d.push_back(BYTE(v >> (8 * i))); };
    RECTL box = rects.empty() ? RECTL{0, 0, 0, 0} : UnionBox(rects);
    u32(emf::kRgnDataHeaderSize);
    u32(1);
    u32(DWORD(rects.size()));
    u32(DWORD(rects.size() * 16));
    u32(DWORD(box.left)); u32(DWORD(box.top)); u32(DWORD(box.right)); u32(DWORD(box.bottom));
    for (const RECTL& r : rects) {
        u32(DWORD(r.left)); u32(DWORD(r.top)); u32(DWORD(r.right)); u32(DWORD(r.bottom));
    }
    return d;
}

} // namespace

void CEmfWriter::ExtSelectClipRgn(int mode, const std::vector<RECTL>& rects)
{
    Builder b(EMR_EXTSELECTCLIPRGN);
    // An empty list writes a region size of 0 and no region data at all, not a header with no
    // rectangles. With the mode RGN_COPY this is how a record takes the clipping away.
    std::vector<BYTE> data = rects.empty() ? std::vector<BYTE>() : RegionData(rects);
    b.U32(DWORD(data.size()));
    b.U32(DWORD(mode));
    b.Bytes(data);
    Append(b);
}

void CEmfWriter::ExtTextOutW(POINT ref, UINT options, const RECTL& clip, const std::u16string& text,
                             const std::vector<LONG>& dx, const RECTL* bounds, DWORD graphicsMode,
                             float xScale, float yScale)
{
    Builder b(EMR_EXTTEXTOUTW);
    const DWORD n = DWORD(text.size());
    const DWORD offString = emf::kExtTextOutWSize;
    // The advances follow the text, which is padded to four bytes: three characters take 6 bytes,
    // padded to 8, so offDx is offString + 8. The Pad() after the text has to produce the same
    // gap. Without advances the offset is 0.
    const DWORD offDx = dx.empty() ? 0 : offString + (n * 2 + 3) / 4 * 4;
    b.Rect(bounds ? Inclusive(*bounds) : RECTL{0, 0, -1, -1});
    b.U32(graphicsMode);
    b.F32(xScale);
    b.F32(yScale);
    b.I32(ref.x);
    b.I32(ref.y);
    b.U32(n);
    b.U32(offString);
    b.U32(options);
    b.Rect(clip);
    b.U32(offDx);
    for (char16_t c : text) b.U16(WORD(c));
    b.Pad();
    // Writes one advance per UTF-16 unit whatever the length of dx: missing ones become 0 and
    // surplus ones are dropped, so the array has the n entries that readers expect.
    for (DWORD i = 0; i < n && !dx.empty(); ++i) b.I32(i < dx.size() ? dx[i] : 0);
    Append(b);
}

void CEmfWriter::BitBlt(const RECTL& dest, DWORD rop, POINT src, COLORREF srcBkColor, DWORD usage,
                        const std::vector<BYTE>& info, const std::vector<BYTE>& bits)
{
    Builder b(EMR_BITBLT);
    // A transfer without a source, such as a pattern fill, has empty info and bits; zero offsets
    // and sizes then say that no bitmap follows.
    const DWORD offInfo = info.empty() ? 0 : emf::kBitBltSize;
    const DWORD offBits = bits.empty() ? 0 : emf::kBitBltSize + DWORD((info.size() + 3) / 4 * 4);
    // dest excludes its right and bottom edges but record bounds include them: dest 10,10,20,30
    // gives bounds 10,10,19,29, while the width and height below stay 10 and 20.
    b.Rect(RECTL{dest.left, dest.top, dest.right - 1, dest.bottom - 1});
    b.I32(dest.left);
    b.I32(dest.top);
    b.I32(dest.right - dest.left);
    b.I32(dest.bottom - dest.top);
    b.U32(rop);
    b.I32(src.x);
    b.I32(src.y);
    // The transform of the source, here the identity.
    b.F32(1.f); b.F32(0.f); b.F32(0.f); b.F32(1.f); b.F32(0.f); b.F32(0.f);
    b.U32(srcBkColor);
    b.U32(usage);
    b.DibPlace(offInfo, info, offBits, bits);
    b.Dib(info, bits);
    Append(b);
}

void CEmfWriter::StretchDIBits(const RECTL& dest, const RECTL& src, DWORD usage, DWORD rop,
                               const std::vector<BYTE>& info, const std::vector<BYTE>& bits)
{
    Builder b(EMR_STRETCHDIBITS);
    const DWORD offInfo = info.empty() ? 0 : emf::kStretchDIBitsSize;
    const DWORD offBits = bits.empty() ? 0 : emf::kStretchDIBitsSize + DWORD((info.size() + 3) / 4 * 4);
    // A mirrored destination has right < left, so its corners are put in order for the bounds. The
    // extents written further down keep their sign, which is what tells the player to mirror.
    b.Rect(Inclusive(RECTL{dest.left, dest.top, dest.right - 1, dest.bottom - 1}));
    b.I32(dest.left);
    b.I32(dest.top);
    b.I32(src.left);
    b.I32(src.top);
    b.I32(src.right - src.left);
    b.I32(src.bottom - src.top);
    b.DibPlace(offInfo, info, offBits, bits);
    b.U32(usage);
    b.U32(rop);
    b.I32(dest.right - dest.left);
    b.I32(dest.bottom - dest.top);
    b.Dib(info, bits);
    Append(b);
}

// Assembles the file without changing the writer, so records can still be added and Finish called
// again.
std::vector<BYTE> CEmfWriter::Finish(const EmfHeaderInfo& info) const
{
    std::u16string desc = info.description;
    // The terminator is part of the length stored in the header, so it is added before anything is
    // measured.
    if (!desc.empty() && desc.back() != u'\0') desc.push_back(u'\0');
    // Two bytes per unit, rounded up to four: five units take 10 bytes and occupy 12. This has to
    // equal what Bytes() pads the header to, or the file size written below would be wrong.
    const DWORD descBytes = DWORD((desc.size() * 2 + 3) / 4 * 4);
    const DWORD headerSize = emf::kHeaderSizeExt2 + descBytes;

    Builder eof(EMR_EOF);
    eof.U32(0);
    // There are no palette entries, so their offset points at the last field. That field repeats
    // the record's size, which lets a reader find the start of this record from the end of the
    // file.
    eof.U32(emf::kEofSize - 4);
    eof.U32(emf::kEofSize);
    const std::vector<BYTE>& eofBytes = eof.Bytes();

    Builder h(EMR_HEADER);
    h.Rect(info.bounds);
    h.Rect(info.frame);
    h.U32(ENHMETA_SIGNATURE);
    h.U32(ENHMETA_VERSION);
    h.U32(DWORD(headerSize + m_body.size() + eofBytes.size()));
    // The two extra records are the header and the end record.
    h.U32(m_records + 2);
    h.U16(m_handles);
    h.U16(0);
    h.U32(DWORD(desc.size()));
    h.U32(desc.empty() ? 0 : emf::kHeaderSizeExt2);
    h.U32(0);
    h.I32(info.devicePixels.cx);
    h.I32(info.devicePixels.cy);
    h.I32(info.deviceMillimeters.cx);
    h.I32(info.deviceMillimeters.cy);
    h.U32(0);
    h.U32(0);
    h.U32(0);
    // Falls back to the millimetre size when no finer one is given: 320 mm becomes 320000.
    h.I32(info.deviceMicrometers.cx ? info.deviceMicrometers.cx : info.deviceMillimeters.cx * 1000);
    h.I32(info.deviceMicrometers.cy ? info.deviceMicrometers.cy : info.deviceMillimeters.cy * 1000);
    for (char16_t c : desc) h.U16(WORD(c));
    std::vector<BYTE> out = h.Bytes();
    out.insert(out.end(), m_body.begin(), m_body.end());
    out.insert(out.end(), eofBytes.begin(), eofBytes.end());
    return out;
}
