/*
 * Draws a polyline as a chain of line layers, solid or patterned by a template of digit codes,
 * with optional end markers and a label set into the line. Paint converts lengths from 0.01 mm to
 * logical units, paints the end markers, trims the line and passes it to DrawLayers or
 * DrawWithLabel, which both rely on DrawLayer. GetComplex runs once before that, and its result
 * steers every layer drawn. A marker belongs to a layer only when both have id 0, and copying,
 * loading and destruction depend on that rule.
 */
#include "nomralib32/symbols/LineSymbol.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "attributes/LabelClusters.h"
#include "symbols/LineTemplateWalker.h"
#include "symbols/LineTrim.h"
#include "library/LoadGuard.h"
#include "framework/Codepage.h"
#include "nomralib32/symbols/ColorRamp.h"
#include "nomralib32/symbols/MarkerSymbol.h"
#include "nomralib32/library/Nomra32Library.h"
#include "rendercore/MapDC.h"

namespace Nomra {

IMPLEMENT_SERIAL(CLineSymbol, CVariantSymbol, 1)

namespace {

// A geometric pen takes its width in logical units, and flat caps end the line exactly at its end
// points.
constexpr DWORD kLayerPenStyle = PS_GEOMETRIC | PS_ENDCAP_FLAT | PS_JOIN_ROUND | PS_INSIDEFRAME;

const char* LegendLine(char c)
{
    switch (c) {
    case '0': return "   0 - зазор\n";
    case '1': return "   1 - гориз. штрих\n";
    case '2': return "   2 - точка\n";
    case '3': return "   3 - верт. штрих\n";
    case '4': return "   4 - маркер\n";
    case '5': return "   5 - штрих 45°\n";
    case '6': return "   6 - штрих 135°\n";
    default: return nullptr;
    }
}

// +1 when the context's logical y axis points up.
int YDirection(CMapDC* dc)
{
    RECT r{0, 0, 100, 100};
    dc->DPtoLP(&r);
    // Device y grows downwards, so if the top is still the larger value after the conversion, the
    // logical axis points up, as in MM_HIMETRIC.
    return r.top >= r.bottom ? 1 : -1;
}

// The angle at which an end marker is drawn for the segment from a to b.
int EndMarkerAngle(const POINT& a, const POINT& b)
{
    // atan2 gets x first, so t is measured from the +y axis. A segment along +x has t = 90 and
    // yields 360, one along +y yields 270, and one along -x, with t = -90, yields 540; the result
    // is not reduced to one turn. The differences are taken in double, so distant points cannot
    // overflow.
    const double t = std::atan2(double(b.x) - a.x, double(b.y) - a.y) * kToDegrees;
    return CVariantSymbol::Round(t >= 0 ? t + 90 : t + 450) + 180;
}

DWORD ReadLengthPrefix(CArchive& ar, BYTE first)
{
    // A length below 255 is the byte itself. A length of 300 comes as the byte 0xFF and the WORD
    // 300, and a WORD of 0xFFFF announces a DWORD.
    if (first < 0xFF)
        return first;
    WORD w = 0;
    ar >> w;
    if (w < 0xFFFE)
        return w;
    if (w == 0xFFFE)
        return DWORD(-1); // the wide form follows
    DWORD d = 0;
    ar >> d;
    return d;
}

// A stored string with every NUL character taken out (the framework's reader
// would end the text at the first one).
CString ReadStringWithoutNuls(CArchive& ar)
{
    BYTE first = 0;
    ar >> first;
    DWORD n = ReadLengthPrefix(ar, first);
    const bool wide = n == DWORD(-1);
    if (wide) {
        // After the wide marker comes a length in the same encoding, now counting 16-bit units. A
        // second marker in its place makes the record invalid.
        ar >> first;
        n = ReadLengthPrefix(ar, first);
        if (n == DWORD(-1))
            ThrowBadRecord();
    }
    // n comes straight from the file, so it is checked before a buffer is sized from it.
    ar.CheckAvailable(n, wide ? 2 : 1);
    std::string bytes(size_t(n) * (wide ? 2 : 1), '\0');
    if (!bytes.empty() && ar.Read(&bytes[0], UINT(bytes.size())) != UINT(bytes.size()))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    if (!wide) {
        bytes.erase(std::remove(bytes.begin(), bytes.end(), '\0'), bytes.end());
        return CString(bytes);
    }
    std::u16string units;
    for (DWORD i = 0; i < n; ++i) {
        // Units are stored low byte first. The text ends up in code page 1251, one byte per
        // character, which is how the template codes are compared later.
        const char16_t u = char16_t(BYTE(bytes[2 * i]) | (BYTE(bytes[2 * i + 1]) << 8));
        if (u != 0)
            units += u;
    }
    return CString(cp1251::FromUtf16(units));
}

// If two private layers held the same private marker, both would delete it, so such a back
// reference is refused. A marker with a nonzero id may be shared.
CMarkerSymbol* ReadMarker(CArchive& ar, UINT ownerId)
{
    auto* marker = static_cast<CMarkerSymbol*>(ReadNestedObject(ar, RUNTIME_CLASS(CMarkerSymbol)));
    // A private layer owns a private marker, which no one else may hold.
    if (marker && ar.LastObjectWasBackReference() && ownerId == 0 && marker->GetObjectId() == 0)
        ThrowBadRecord();
    return marker;
}

} // namespace

CLineSymbol::CLineSymbol() = default;

CLineSymbol::CLineSymbol(UINT id) : CVariantSymbol(id)
{
}

CLineSymbol::CLineSymbol(const CLineSymbol& other) : CVariantSymbol(other)
{
    CopyFields(other);
    CopyMarkersFrom(other);
}

CLineSymbol& CLineSymbol::operator=(const CLineSymbol& other)
{
    if (this == &other)
        return *this;
    CVariantSymbol::operator=(other);
    CopyFields(other);
    ReleaseMarkers();
    CopyMarkersFrom(other);
    return *this;
}

CLineSymbol::~CLineSymbol()
{
    ReleaseMarkers();
}

// Takes over the marker ids but not the marker pointers, which need the ownership decision in
// CopyMarkersFrom.
void CLineSymbol::CopyFields(const CLineSymbol& other)
{
    m_nOffset = other.m_nOffset;
    m_nBeginOffset = other.m_nBeginOffset;
    m_nEndOffset = other.m_nEndOffset;
    m_nDelay = other.m_nDelay;
    m_nWidth = other.m_nWidth;
    m_nStyle = other.m_nStyle;
    m_nEndStyle = other.m_nEndStyle;
    m_strTemplate = other.m_strTemplate;
    m_nDash = other.m_nDash;
    m_nGap = other.m_nGap;
    m_nTemplateMarkerId = other.m_nTemplateMarkerId;
    m_nBeginMarkerId = other.m_nBeginMarkerId;
    m_nEndMarkerId = other.m_nEndMarkerId;
}

bool CLineSymbol::OwnsMarker(const CMarkerSymbol* marker) const
{
    // The layer's own id is tested before the marker is dereferenced, so a layer with a nonzero id
    // can be destroyed after its markers are gone.
    return marker && m_nObjectId == 0 && marker->GetObjectId() == 0;
}

void CLineSymbol::ReleaseMarkers()
{
    for (CMarkerSymbol** m : {&m_pTemplateMarker, &m_pBeginMarker, &m_pEndMarker}) {
        if (OwnsMarker(*m))
            delete *m;
        *m = nullptr;
    }
}

// Overwrites the three pointers without freeing them, so an object that already holds markers has
// to call ReleaseMarkers first, as operator= does. Only a private marker going to a private layer
// is cloned; otherwise both layers point to the same marker.
void CLineSymbol::CopyMarkersFrom(const CLineSymbol& other)
{
    auto take = [this](CMarkerSymbol* marker) {
        if (marker && marker->GetObjectId() == 0 && m_nObjectId == 0)
            return static_cast<CMarkerSymbol*>(marker->Clone());
        return marker;
    };
    m_pTemplateMarker = take(other.m_pTemplateMarker);
    m_pBeginMarker = take(other.m_pBeginMarker);
    m_pEndMarker = take(other.m_pEndMarker);
}

void CLineSymbol::SetMarker(Slot slot, CMarkerSymbol* marker)
{
    CMarkerSymbol** held = slot == kTemplate ? &m_pTemplateMarker : slot == kBegin ? &m_pBeginMarker : &m_pEndMarker;
    UINT* id = slot == kTemplate ? &m_nTemplateMarkerId : slot == kBegin ? &m_nBeginMarkerId : &m_nEndMarkerId;
    // Setting the held marker again must end here, or an owned marker would be deleted and then
    // kept as a dangling pointer.
    if (*held == marker)
        return;
    if (OwnsMarker(*held))
        delete *held;
    *held = marker;
    *id = marker ? marker->GetObjectId() : 0;
}

void CLineSymbol::SetTemplateMarker(CMarkerSymbol* marker) { SetMarker(kTemplate, marker); }
void CLineSymbol::SetBeginMarker(CMarkerSymbol* marker) { SetMarker(kBegin, marker); }
void CLineSymbol::SetEndMarker(CMarkerSymbol* marker) { SetMarker(kEnd, marker); }

void CLineSymbol::SetOffsets(short offset, short beginOffset, short endOffset, short delay)
{
    m_nOffset = offset;
    m_nBeginOffset = beginOffset;
    m_nEndOffset = endOffset;
    m_nDelay = delay;
}

void CLineSymbol::SetStyle(BYTE style, BYTE endStyle)
{
    m_nStyle = style;
    m_nEndStyle = endStyle;
}

// The characters of templ are the codes '0' to '6' that LegendLine explains; dash and gap are in
// 0.01 mm.
void CLineSymbol::SetTemplate(const CString& templ, short dash, short gap)
{
    m_strTemplate = templ;
    m_nDash = dash;
    m_nGap = gap;
}

void CLineSymbol::Serialize(CArchive& ar)
{
    // The base part comes first because ReadMarker relies on m_nObjectId. The order of the fields
    // is the file format, so reading has to mirror writing exactly.
    CVariantSymbol::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_strTemplate;
        ar << m_nOffset << m_nBeginOffset << m_nEndOffset << m_nDelay << m_nWidth << m_nStyle << m_nEndStyle;
        ar << m_nDash << m_nGap;
        ar.WriteObject(m_pTemplateMarker);
        ar.WriteObject(m_pBeginMarker);
        ar.WriteObject(m_pEndMarker);
        return;
    }
    m_strTemplate = ReadStringWithoutNuls(ar);
    ar >> m_nOffset >> m_nBeginOffset >> m_nEndOffset >> m_nDelay >> m_nWidth >> m_nStyle >> m_nEndStyle;
    ar >> m_nDash >> m_nGap;
    // Each marker is held as soon as it is read, so that a failure later in
    // the record leaves nothing unowned.
    m_pTemplateMarker = ReadMarker(ar, m_nObjectId);
    // The record has no separate marker ids; each is taken from the marker just read, or is 0 when
    // there is none.
    m_nTemplateMarkerId = m_pTemplateMarker ? m_pTemplateMarker->GetObjectId() : 0;
    m_pBeginMarker = ReadMarker(ar, m_nObjectId);
    m_nBeginMarkerId = m_pBeginMarker ? m_pBeginMarker->GetObjectId() : 0;
    m_pEndMarker = ReadMarker(ar, m_nObjectId);
    m_nEndMarkerId = m_pEndMarker ? m_pEndMarker->GetObjectId() : 0;
}

void CLineSymbol::FirstInitialization()
{
    m_nOffset = m_nBeginOffset = m_nEndOffset = m_nDelay = 0;
    m_nWidth = 100;
    m_nStyle = m_nEndStyle = 0;
    m_nDash = m_nGap = 0;
    m_strTemplate.Empty();
    m_crColor = 0;
}

CString CLineSymbol::Description(CString& text)
{
    CNomra32Object::Description(text);
    text += "Тип объекта: ЛИНИЯ\n";
    text.AppendFormat("Стиль линии [STYLE]: %d\n", int(m_nStyle));
    text.AppendFormat("Толщина линии (в 0.01 мм) [WIDTH]: %d\n", int(m_nWidth));
    text.AppendFormat("Смещение от направляющей (в 0.01 мм) [OFFSET]: %d\n", int(m_nOffset));
    if (m_nStyle == 1) {
        text.AppendFormat("Длина штриха (в 0.01 мм) [DASH]: %d\n", int(m_nDash));
        text.AppendFormat("Длина зазора (в 0.01 мм) [GAP]: %d\n", int(m_nGap));
        text.AppendFormat("Задержка начала линии (в 0.01 мм) [DELAY]: %d\n", int(m_nDelay));
        text.AppendFormat("Шаблон [TEMPLT]: %s\n", m_strTemplate.GetString());
        // One legend line is added per template character, so repeated codes are listed again:
        // "0101" adds four lines.
        for (int i = 0; i < m_strTemplate.GetLength(); ++i) {
            if (const char* line = LegendLine(m_strTemplate[i]))
                text += line;
        }
    }
    text.AppendFormat("Стиль концов линии: %d\n", int(m_nEndStyle));
    if (m_pBeginMarker) {
        text.AppendFormat("Лидирующий маркер: %d\n", int(m_nBeginMarkerId));
        text.AppendFormat("Сдвиг лидирующего маркера: %d\n", int(m_nBeginOffset));
    }
    if (m_pEndMarker) {
        text.AppendFormat("Завершающий маркер: %d\n", int(m_nEndMarkerId));
        text.AppendFormat("Сдвиг завершающего маркера: %d\n", int(m_nEndOffset));
    }
    AppendColorLine(text);
    return text;
}

CNomra32Object* CLineSymbol::Clone() const
{
    auto* copy = new CLineSymbol(*this);
    // The copy becomes private: it takes clones of everything it holds.
    for (CMarkerSymbol** m : {&copy->m_pTemplateMarker, &copy->m_pBeginMarker, &copy->m_pEndMarker}) {
        // When this layer is private, the copy constructor has already cloned the markers with id
        // 0. Taking only those with a nonzero id avoids cloning them twice.
        if (*m && (*m)->GetObjectId() != 0)
            *m = static_cast<CMarkerSymbol*>((*m)->Clone());
    }
    copy->MakeFreeStanding(*this);
    return copy;
}

CNomra32Object* CLineSymbol::Clone(CNomra32Library* library, bool forceCopy)
{
    if (!forceCopy) {
        if (CNomra32Object* existing = library->GetObject(m_nObjectId))
            return existing;
    }
    auto* copy = new CLineSymbol(*this);
    // The copy is registered before the objects it refers to are cloned, so a lookup of this id
    // during those nested calls can find it.
    library->InsertObject(m_nObjectId, copy);
    if (m_pNextLayer)
        m_pNextLayer->Clone(library, true);
    copy->CloneRampInto(library, *this);
    for (CMarkerSymbol** m : {&copy->m_pTemplateMarker, &copy->m_pBeginMarker, &copy->m_pEndMarker}) {
        // Without forceCopy a marker that the library already has can be reused instead of being
        // copied for each line. If the object returned is not a marker, the cast leaves the slot
        // null.
        if (*m && !copy->OwnsMarker(*m))
            *m = dynamic_cast<CMarkerSymbol*>((*m)->Clone(library, false));
    }
    return copy;
}

bool CLineSymbol::Find(CString key)
{
    if (m_pTemplateMarker && m_pTemplateMarker->Find(key))
        return true;
    // The search moves along the chain by recursion and ends at a layer that is not a
    // CVariantSymbol.
    auto* next = dynamic_cast<CVariantSymbol*>(m_pNextLayer);
    return next && next->Find(key);
}

void CLineSymbol::SetScale(double scale)
{
    for (CMarkerSymbol* m : {m_pTemplateMarker, m_pBeginMarker, m_pEndMarker}) {
        if (m)
            m->SetScale(scale);
    }
    CVariantSymbol::SetScale(scale);
}

void CLineSymbol::GetData(LineSymbol2Data& data)
{
    data.offset = m_nOffset;
    data.beginOffset = m_nBeginOffset;
    data.endOffset = m_nEndOffset;
    data.delay = m_nDelay;
    data.width = m_nWidth;
    // Any nonzero style counts as patterned here, while Description prints the pattern only for
    // style 1.
    data.patterned = m_nStyle != 0;
    data.endStyle = m_nEndStyle;
    data.dash = m_nDash;
    data.gap = m_nGap;
    data.templ = m_strTemplate;
}

void CLineSymbol::SetData()
{
}

void CLineSymbol::GetActualLineWidth(UINT&, UINT&, bool)
{
}

int CLineSymbol::GetPeriod() const
{
    if (m_nStyle == 0)
        return 0;
    int period = 0;
    // The last character is left out of the sum: "010" with gap 50 and dash 200 gives 250, and a
    // template of one character gives 0. Codes other than '0' and '1' add no length.
    for (int i = 0; i + 1 < m_strTemplate.GetLength(); ++i) {
        if (m_strTemplate[i] == '0')
            period += m_nGap;
        else if (m_strTemplate[i] == '1')
            period += m_nDash;
    }
    return period;
}

// Yields the value that Paint hands on to DrawLayer: -1 drops the side offset, and 0 selects
// DrawTemplateLine. Any other value, -1 included, sends layers with a nonzero style through
// WalkTemplate.
int CLineSymbol::GetComplex(int mode) const
{
    if (mode == LineNoOffset)
        return -1;
    if (mode == LineFirstLayer)
        return 0;
    // Any other negative mode forces its own magnitude as the result, without a look at the
    // layers.
    if (mode < 0)
        return -mode;
    int counted = 0, mark = 0;
    char remembered = 0;
    for (const CNomra32Object* o = this; o; o = mode == LineAllLayers ? o->GetNextLayer() : nullptr) {
        auto* layer = dynamic_cast<const CLineSymbol*>(o);
        if (!layer)
            continue;
        if (layer->m_nStyle != 0) {
            const CString& t = layer->m_strTemplate;
            for (int i = 0; i < t.GetLength() && t[i] != '\0'; ++i) {
                const char c = t[i];
                // A layer counts once, at its first code that is neither gap nor dot. With no
                // negative delay, a lone "010" gives 0, a lone "040" gives 1, and the two together
                // give 2.
                if (c == '1' || c == '3' || c == '4' || c == '5' || c == '6') {
                    ++counted;
                    remembered = c;
                    break;
                }
            }
            if (layer->m_nDelay < 0)
                mark = 1;
        } else if (layer->m_nOffset != 0) {
            mark = 3;
        }
    }
    // With nothing counted the result is mark: 1 for a negative delay, 3 for a solid line with an
    // offset, whichever layer set it last, or 0.
    if (counted == 0)
        return mark;
    if (counted >= 2)
        return 2;
    return remembered == '1' && mark == 0 ? 0 : 1;
}

// ---------------------------------------------------------------- drawing

void CLineSymbol::Paint(CMapDC* dc, POINT* points, int count, int offsetX, int offsetY, double scale, int oneLayer,
                        Attribute::Cluster* clusters)
{
    if (!dc || !points || count < 2)
        return;
    const int saved = dc->SaveDC();
    double s = m_dScale * scale;
    if (dc->GetMapMode() != MM_HIMETRIC) {
        // In MM_HIMETRIC a logical unit is already 0.01 mm. For other modes 1000 units are
        // converted at once, because the result is a whole number: if they become 38, s is
        // multiplied by 0.038.
        CSize unit(1000, 1000);
        dc->HIMETRICtoLP(&unit);
        s *= unit.cx / 1000.0;
    }
    const CSize offsets(Round(s * offsetX), int(s * offsetY));
    const int complexity = GetComplex(oneLayer);
    dc->SetBkMode(TRANSPARENT);
    const int ydir = YDirection(dc);

    // Trimming changes the points, so it works on a copy and the caller's array stays intact.
    std::vector<POINT> line(points, points + count);
    bool hasLine = true;
    if (m_pBeginMarker) {
        // Painted before the trimming, so the marker stands at the original first vertex and takes
        // its angle from the untrimmed first segment.
        m_pBeginMarker->Paint(dc, line[0], EndMarkerAngle(line[0], line[1]), true, GetRGBColor(), scale, nullptr);
        hasLine = TrimLineStart(line, Round(m_nBeginOffset * s));
    }
    if (m_pEndMarker) {
        // With the line already gone the last segment of the polyline gives the angle.
        const size_t n = line.size();
        const POINT a = n >= 2 ? line[n - 2] : points[count - 2];
        const POINT b = n >= 1 ? line[n - 1] : points[count - 1];
        m_pEndMarker->Paint(dc, b, EndMarkerAngle(a, b), true, GetRGBColor(), scale, nullptr);
        if (hasLine)
            hasLine = TrimLineEnd(line, Round(m_nEndOffset * s));
    }

    if (hasLine) {
        int labels = 0;
        Attribute::Cluster* label = nullptr;
        if (m_nRealScale != 0) {
            // Only clusters placed on the line count, and label keeps the first of them. Without a
            // real scale none is looked for.
            for (Attribute::Cluster* c = clusters; c; c = NextCluster(c)) {
                if (ClusterPositionCode(c) == Attribute::OnLine && labels++ == 0)
                    label = c;
            }
        }
        const int n = int(line.size());
        if (labels == 0)
            DrawLayers(dc, line.data(), n, offsets, s, complexity, scale, oneLayer);
        else if (labels == 1)
            DrawWithLabel(dc, line.data(), n, offsets, s, complexity, scale, oneLayer, label, ydir);
    }
    dc->RestoreDC(saved);
}

void CLineSymbol::DrawLayers(CMapDC* dc, const POINT* points, int count, CSize offsets, double s, int complexity,
                             double markerScale, int oneLayer)
{
    // Without a real scale only this layer is drawn, even when all layers are asked for.
    const bool firstOnly = oneLayer != LineAllLayers || m_nRealScale == 0;
    for (CNomra32Object* o = this; o; o = o->GetNextLayer()) {
        if (auto* layer = dynamic_cast<CLineSymbol*>(o))
            layer->DrawLayer(dc, points, count, offsets, s, complexity, markerScale);
        if (firstOnly)
            break;
    }
}

void CLineSymbol::DrawWithLabel(CMapDC* dc, const POINT* points, int count, CSize offsets, double s,
                                int complexity, double markerScale, int oneLayer, Attribute::Cluster* label,
                                int ydir)
{
    int lo = points[0].x, hi = points[0].x;
    for (int i = 1; i < count; ++i) {
        lo = std::min(lo, int(points[i].x));
        hi = std::max(hi, int(points[i].x));
    }
    // The sum is formed in 64 bits, since two large coordinates of the same sign could overflow an
    // int.
    const int mid = int((static_cast<long long>(lo) + hi) / 2);
    int j = 1;
    // Finds the first segment that runs from an x at or below mid to an x at or above it. If there
    // is none, j ends equal to count and the line is drawn whole, without its label.
    while (j < count && !(points[j - 1].x <= mid && mid <= points[j].x))
        ++j;
    const CSize size = ClusterSizeDP(label, dc, 1.0, 0);
    const int w = size.cx, h = size.cy;
    int k = j - 1;
    if (j < count) {
        // Widens the chord by one vertex on both sides until its x extent reaches the label width.
        // It stops as soon as either side is at an end of the line.
        while (std::abs(points[k].x - points[j].x) < w && k > 0 && j < count - 1) {
            --k;
            ++j;
        }
    }
    // The chord judged for the label is measured by its magnitude, so a line
    // running toward -x or -y gets its label as well.
    const int X = j < count ? points[j].x - points[k].x : 0;
    const int Y = j < count ? points[j].y - points[k].y : 0;
    // A chord that is too short leaves the line whole and unlabelled: with w = 40 and h = 10, X =
    // 30 and Y = 15 add up to 45, less than 50.
    if (j >= count || std::abs(X) + std::abs(Y) < w + h) {
        DrawLayers(dc, points, count, offsets, s, complexity, markerScale, oneLayer);
        return;
    }
    const POINT m{(points[j].x + points[k].x) / 2, (points[j].y + points[k].y) / 2};
    const double theta = std::atan2(double(Y), double(X));
    // hx and hy lead from the middle to a cut, 0.75 label widths along the chord. On a horizontal
    // chord with w = 40, hx is 30, so the gap is 60 wide and leaves 10 on each side of the label.
    const int hx = int(std::cos(theta) * w * 0.5 * 1.5);
    const int hy = int(std::sin(theta) * w * 0.5 * 1.5);
    std::vector<POINT> first(points, points + k + 1);
    first.push_back(POINT{m.x - hx, m.y - hy});
    std::vector<POINT> second{POINT{m.x + hx, m.y + hy}};
    second.insert(second.end(), points + j + 1, points + count);
    const bool firstOnly = oneLayer != LineAllLayers || m_nRealScale == 0;
    for (CNomra32Object* o = this; o; o = o->GetNextLayer()) {
        if (auto* layer = dynamic_cast<CLineSymbol*>(o)) {
            layer->DrawLayer(dc, first.data(), int(first.size()), offsets, s, complexity, markerScale);
            layer->DrawLayer(dc, second.data(), int(second.size()), offsets, s, complexity, markerScale);
        }
        if (firstOnly)
            break;
    }
    // The label is painted once, after the layers, so none of them covers it. The point is the
    // upper left corner of a box centred on m: with h = 10 it lies at m.y + 5 when y points up and
    // at m.y - 5 when it points down.
    PaintCluster(label, dc, POINT{m.x - w / 2, m.y + h * ydir / 2}, 0, 0);
}

void CLineSymbol::DrawLayer(CMapDC* dc, const POINT* points, int count, CSize offsets, double s, int complexity,
                            double markerScale)
{
    if (count < 2)
        return;
    const COLORREF color = GetRGBColor();
    if (m_nRealScale == 0) {
        // Width 0 gives a pen one pixel wide under any mapping. The layer's width, template and
        // side offset play no part in this branch.
        CPen pen(PS_SOLID, 0, color);
        CPen* old = dc->SelectObject(&pen);
        dc->Polyline(points, count);
        // GDI does not delete a pen that is still selected, so the old one goes back before the
        // local pen is destroyed.
        if (old)
            dc->SelectObject(old);
        return;
    }
    LOGBRUSH lb{BS_SOLID, color, 0};
    CPen pen(int(kLayerPenStyle), int(m_nWidth * s), &lb);
    CBrush brush(color);
    CPen* oldPen = dc->SelectObject(&pen);
    CBrush* oldBrush = dc->SelectObject(&brush);

    // Lengths from a file may be negative; the pattern only ever walks forward.
    int gap = std::abs(Round(m_nGap * s));
    int dash = std::abs(Round(m_nDash * s));
    // A short length can round to 0: 3 at s = 0.038 is 0.114. A step of at least 1 keeps the
    // pattern moving forward.
    if (gap == 0)
        gap = 1;
    if (dash == 0)
        dash = 1;
    const int ydir = YDirection(dc);
    // The factor ydir flips the sign with the y axis, so a given offset keeps to the same side of
    // the line as seen.
    const int side = complexity == -1 ? 0 : Round(m_nOffset * s * ydir);
    // The drawing calls get a copy of their own, because the caller uses the same points again for
    // the next layer.
    std::vector<POINT> pts(points, points + count);
    if (complexity == 0 || m_nStyle == 0) {
        // A null template stands for a solid line, which takes this path whatever complexity is.
        dc->DrawTemplateLine(pts.data(), count, m_nStyle != 0 ? m_strTemplate.GetString() : nullptr, side, dash, gap,
                             Round(m_nDelay * s));
    } else {
        TemplateWalk walk;
        walk.templ = m_strTemplate.GetString();
        walk.length = m_strTemplate.GetLength();
        walk.gap = gap;
        walk.dash = dash;
        // offsets.cx shifts the start of the pattern on this path only; DrawTemplateLine gets the
        // delay alone.
        walk.start = Round(m_nDelay * s + s * offsets.cx);
        walk.side = side;
        walk.ydir = ydir;
        walk.advanceNegativeStart = m_nStyle == 1;
        walk.pointSize = int(m_nWidth * s);
        walk.color = color;
        // The walk borrows the marker and the template text from this layer, so neither may change
        // before WalkTemplate returns. The marker is null if none was set.
        walk.marker = m_pTemplateMarker;
        walk.markerScale = markerScale;
        WalkTemplate(dc, pts.data(), count, walk);
    }
    if (oldBrush)
        dc->SelectObject(oldBrush);
    if (oldPen)
        dc->SelectObject(oldPen);
}

} // namespace Nomra
