/*
 * Holds the state of an area layer: a grid type with periods, offsets and flags, plus the marker,
 * lines, raster and metafile it may draw with. Ownership of the marker and lines hangs on object
 * IDs and is decided in OwnsElement, while raster and metafile belong to each layer alone. Loading
 * goes through the same setters as other callers, so a record replaces old content under the same
 * rules. Cloning and searching pass down the layer chain by recursion.
 */
#include "nomralib32/symbols/ShadeSymbol.h"

#include <cstring>
#include <ctime>

#include "symbols/CrtRandom.h"
#include "library/LoadGuard.h"
#include "nomralib32/symbols/ColorRamp.h"
#include "nomralib32/symbols/Dib.h"
#include "nomralib32/symbols/LineSymbol.h"
#include "nomralib32/symbols/MarkerSymbol.h"
#include "nomralib32/library/Nomra32Library.h"

namespace Nomra {

IMPLEMENT_SERIAL(CShadeSymbol, CVariantSymbol, VERSIONABLE_SCHEMA | 3)

namespace {

// Names are looked up by enum value, so the table must keep the enum's order; a value outside the
// range gives an empty name.
constexpr int kGridTypeCount = Metafile + 1;

// The description names of the grid types, made once per process.
const CString& GridTypeName(int type)
{
    static const CString names[kGridTypeCount] = {
        "нормальная",
        "шахматная",
        "штриховка вертикальная",
        "штриховка горизонтальная",
        "штриховка прямая 45",
        "штриховка обратная 45",
        "сплошной фон",
        "прозрачный фон",
        "заливка растром",
        "заливка метафайлом",
    };
    static const CString empty;
    return type >= 0 && type < kGridTypeCount ? names[type] : empty;
}

template <class T>
T* CloneOf(const T* object)
{
    return object ? dynamic_cast<T*>(object->Clone()) : nullptr;
}

// Passing false lets a Clone such as CShadeSymbol's return the object the library already holds
// under that ID. Null stays null.
template <class T>
T* CloneInto(T* object, CNomra32Library* library)
{
    return object ? dynamic_cast<T*>(object->Clone(library, false)) : nullptr;
}

} // namespace

CShadeSymbol::CShadeSymbol() : CShadeSymbol(0)
{
}

CShadeSymbol::CShadeSymbol(UINT id) : CVariantSymbol(id)
{
    SeedJitter(UINT(std::time(nullptr)));
}

CShadeSymbol::CShadeSymbol(const CShadeSymbol& other) : CVariantSymbol(other)
{
    CopyFields(other);
    CopyElementsFrom(other);
    CopyPicturesFrom(other);
    SeedJitter(UINT(std::time(nullptr)));
}

CShadeSymbol& CShadeSymbol::operator=(const CShadeSymbol& other)
{
    // Without this test ReleaseElements could delete the very elements that are copied next.
    if (this == &other)
        return *this;
    CVariantSymbol::operator=(other);
    ReleaseElements();
    ReleasePictures();
    CopyFields(other);
    CopyElementsFrom(other);
    CopyPicturesFrom(other);
    return *this;
}

CShadeSymbol::~CShadeSymbol()
{
    ReleaseElements();
    ReleasePictures();
}

// Fills the table from which painting takes the shifts and angles of grid elements. Since it is
// filled once and then looked up by index, a layer repeats the same irregular pattern at each
// repaint; a copy-constructed layer seeds its own.
void CShadeSymbol::SeedJitter(UINT seed)
{
    CrtRandom random(seed);
    for (short& v : m_jitter)
        v = short(random.Next());
}

void CShadeSymbol::CopyFields(const CShadeSymbol& other)
{
    m_nGridType = other.m_nGridType;
    m_nPeriodX = other.m_nPeriodX;
    m_nPeriodY = other.m_nPeriodY;
    m_nOffsetX = other.m_nOffsetX;
    m_nOffsetY = other.m_nOffsetY;
    m_nDotSize = other.m_nDotSize;
    m_nFillFlags = other.m_nFillFlags;
    m_nMarkerId = other.m_nMarkerId;
    m_nHatchLineId = other.m_nHatchLineId;
    m_nOutlineId = other.m_nOutlineId;
}

// An element is owned only if both it and the layer have ID 0. A layer 0 with a marker 0 deletes
// that marker; with a marker 57, or as layer 12, it leaves it alone. The answer depends on the
// layer's current ID, so changing m_nObjectId changes what the layer will delete.
bool CShadeSymbol::OwnsElement(const CNomra32Object* element) const
{
    return element && m_nObjectId == 0 && element->GetObjectId() == 0;
}

void CShadeSymbol::CopyElementsFrom(const CShadeSymbol& other)
{
    // Library objects are shared; a private layer's private ones are cloned.
    auto take = [this](auto* element) {
        return OwnsElement(element) ? CloneOf(element) : element;
    };
    m_pMarker = take(other.m_pMarker);
    m_pHatchLine = take(other.m_pHatchLine);
    m_pOutline = take(other.m_pOutline);
}

void CShadeSymbol::ReleaseElements()
{
    if (OwnsElement(m_pMarker))
        delete m_pMarker;
    if (OwnsElement(m_pHatchLine))
        delete m_pHatchLine;
    if (OwnsElement(m_pOutline))
        delete m_pOutline;
    m_pMarker = nullptr;
    m_pHatchLine = nullptr;
    m_pOutline = nullptr;
}

// The metafile handle is rebuilt from the bytes, because each layer deletes its own handle. A
// picture missing in other leaves the member here untouched, so the old ones must be released
// beforehand.
void CShadeSymbol::CopyPicturesFrom(const CShadeSymbol& other)
{
    if (other.m_pRaster)
        m_pRaster = new CDib(*other.m_pRaster);
    if (!other.m_metafileBits.empty())
        SetMetafileBytes(other.m_metafileBits.data(), UINT(other.m_metafileBits.size()));
}

void CShadeSymbol::ReleasePictures()
{
    delete m_pRaster;
    m_pRaster = nullptr;
    if (m_hMetafile)
        DeleteEnhMetaFile(m_hMetafile);
    m_hMetafile = nullptr;
    m_metafileBits.clear();
}

// Setting the marker already held deletes nothing and only refreshes the stored ID. A new marker
// with ID 0 passes to a layer with ID 0. SetHatchLine and SetOutline work alike.
void CShadeSymbol::SetMarker(CMarkerSymbol* marker)
{
    if (marker != m_pMarker && OwnsElement(m_pMarker))
        delete m_pMarker;
    m_pMarker = marker;
    m_nMarkerId = marker ? marker->GetObjectId() : 0;
}

void CShadeSymbol::SetHatchLine(CLineSymbol* line)
{
    if (line != m_pHatchLine && OwnsElement(m_pHatchLine))
        delete m_pHatchLine;
    m_pHatchLine = line;
    m_nHatchLineId = line ? line->GetObjectId() : 0;
}

void CShadeSymbol::SetOutline(CLineSymbol* line)
{
    if (line != m_pOutline && OwnsElement(m_pOutline))
        delete m_pOutline;
    m_pOutline = line;
    m_nOutlineId = line ? line->GetObjectId() : 0;
}

void CShadeSymbol::SetRaster(CDib* raster)
{
    if (raster != m_pRaster)
        delete m_pRaster;
    m_pRaster = raster;
}

// The bytes are kept beside the handle because storing and copying work from them. data must not
// point into m_metafileBits, which is overwritten here. Size 0 just removes the metafile; if
// Windows rejects the bytes, the handle is null and DrawMetafile draws nothing.
void CShadeSymbol::SetMetafileBytes(const BYTE* data, UINT size)
{
    if (m_hMetafile)
        DeleteEnhMetaFile(m_hMetafile);
    m_hMetafile = nullptr;
    m_metafileBits.assign(data, data + size);
    if (size)
        m_hMetafile = SetEnhMetaFileBits(size, m_metafileBits.data());
}

void CShadeSymbol::Serialize(CArchive& ar)
{
    // The stored schema is asked for before the base record reads nested objects.
    const UINT schema = ar.IsLoading() ? ar.GetObjectSchema() : 3;
    CVariantSymbol::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_nGridType << m_nPeriodX << m_nPeriodY << m_nOffsetX << m_nOffsetY << m_nDotSize << m_nFillFlags;
        ar.WriteObject(m_pMarker);
        ar.WriteObject(m_pHatchLine);
        ar.WriteObject(m_pOutline);
        ar.WriteObject(m_pRaster);
        ar << DWORD(m_metafileBits.size());
        if (!m_metafileBits.empty())
            ar.Write(m_metafileBits.data(), UINT(m_metafileBits.size()));
        return;
    }
    // Schema 1 ends after the hatch line, 2 adds the outline, 3 the raster and metafile. Parts an
    // older record lacks keep their present values.
    if (schema < 1 || schema > 3)
        AfxThrowArchiveException(CArchiveException::badSchema);
    ar >> m_nGridType >> m_nPeriodX >> m_nPeriodY >> m_nOffsetX >> m_nOffsetY >> m_nDotSize >> m_nFillFlags;
    // A private layer owns its private elements, which no one else may hold:
    // such a reference that points back to an object read before is refused
    // before the layer takes it.
    auto readElement = [&](const CRuntimeClass* expected) {
        CObject* object = ReadNestedObject(ar, expected);
        auto* element = static_cast<CNomra32Object*>(object);
        // OwnsElement already works here because the base record, read first, has set the layer's
        // ID.
        if (element && ar.LastObjectWasBackReference() && OwnsElement(element))
            ThrowBadRecord();
        return element;
    };
    SetMarker(static_cast<CMarkerSymbol*>(readElement(RUNTIME_CLASS(CMarkerSymbol))));
    SetHatchLine(static_cast<CLineSymbol*>(readElement(RUNTIME_CLASS(CLineSymbol))));
    if (schema >= 2)
        SetOutline(static_cast<CLineSymbol*>(readElement(RUNTIME_CLASS(CLineSymbol))));
    if (schema >= 3)
        ReadPictures(ar, schema);
}

void CShadeSymbol::ReadPictures(CArchive& ar, UINT)
{
    SetRaster(static_cast<CDib*>(ReadOwnedObject(ar, RUNTIME_CLASS(CDib))));
    DWORD size = 0;
    ar >> size;
    // The stored length is checked before the buffer is allocated, so that a damaged count does
    // not set the size of the allocation.
    ar.CheckAvailable(size);
    std::vector<BYTE> bytes(size);
    if (size && ar.Read(bytes.data(), size) != size)
        AfxThrowArchiveException(CArchiveException::endOfFile);
    SetMetafileBytes(bytes.data(), size);
}

CString CShadeSymbol::Description(CString& text)
{
    CNomra32Object::Description(text);
    text += "Тип объекта: ПЛОЩАДЬ\n";
    text.AppendFormat("Тип сетки: %s\n", static_cast<const char*>(GridTypeName(m_nGridType)));
    // The comparisons rely on enum order: marker grids up to Checkers, then hatches up to
    // BackwardDiagonal, then fills that have no periods to list.
    if (m_nGridType <= Checkers) {
        text.AppendFormat("Маркер [IDMARK]: %06d\n", int(m_nMarkerId));
        text.AppendFormat("Высота элемента крапа (в 0.01 мм) [WIDTH]: %d\n", int(m_nDotSize));
        text.AppendFormat("Шаг по X (в 0.01 мм) [nPeriodX]: %d\n", int(m_nPeriodX));
        text.AppendFormat("Шаг по Y (в 0.01 мм) [PERIODY]: %d\n", int(m_nPeriodY));
        text.AppendFormat("Сдвиг сетки по X (в 0.01 мм) [OFFSETX]: %d\n", int(m_nOffsetX));
        text.AppendFormat("Сдвиг сетки по Y (в 0.01 мм) [OFFSETY]: %d\n", int(m_nOffsetY));
        CString kind;
        kind += (m_nFillFlags & FillUniform) ? " равномерный" : " неравномерный";
        kind += (m_nFillFlags & FillOriented) ? ", ориентированный" : ", неориентированный";
        kind += (m_nFillFlags & FillOrdered) ? ", упорядоченный" : ", неупорядоченный";
        kind += (m_nFillFlags & FillFixed) ? ", фиксированный" : ", свободный";
        kind += (m_nFillFlags & FillWallPaper) ? ", обои" : ", поэлементный";
        text.AppendFormat("Тип крапа: %s\n", static_cast<const char*>(kind));
    } else if (m_nGridType <= BackwardDiagonal) {
        text.AppendFormat("Толщина линии штриховки (в 0.01 мм) [WIDTH]: %d\n", int(m_nDotSize));
        text.AppendFormat("Шаг штриховки (в 0.01 мм) [nPeriodX]: %d\n", int(m_nPeriodX));
        text.AppendFormat("Сдвиг штриховки по X(в 0.01 мм) [OFFSETX]: %d\n", int(m_nOffsetX));
        text.AppendFormat("Сдвиг штриховки по Y(в 0.01 мм) [OFFSETY]: %d\n", int(m_nOffsetY));
    }
    if (m_pColorRamp) {
        const COLORREF a = m_pColorRamp->GetFirstColor();
        const COLORREF b = m_pColorRamp->GetSecondColor();
        text.AppendFormat("Цвет RGB: от %d,%d,%d до %d,%d,%d\n", GetRValue(a), GetGValue(a), GetBValue(a),
                          GetRValue(b), GetGValue(b), GetBValue(b));
    } else {
        text.AppendFormat("Цвет RGB: %d,%d,%d \n", GetRValue(m_crColor), GetGValue(m_crColor), GetBValue(m_crColor));
    }
    return text;
}

CNomra32Object* CShadeSymbol::Clone() const
{
    auto* copy = new CShadeSymbol(*this);
    // The copy is free-standing: whatever it shares is replaced by a clone.
    const bool shared = m_nObjectId != 0;
    copy->m_nObjectId = 0;
    // A layer with an ID owns no elements, so the copy constructor took over the bare pointers.
    // Now that the copy has ID 0, each one is replaced by a clone; the originals are not deleted,
    // as they are still in use.
    if (shared) {
        CColorRamp* ramp = m_pColorRamp ? static_cast<CColorRamp*>(m_pColorRamp->Clone()) : nullptr;
        copy->m_pColorRamp = ramp;
        copy->m_pMarker = CloneOf(m_pMarker);
        copy->m_pHatchLine = CloneOf(m_pHatchLine);
        copy->m_pOutline = CloneOf(m_pOutline);
    } else {
        auto cloneShared = [](auto*& element) {
            if (element && element->GetObjectId() != 0)
                element = CloneOf(element);
        };
        cloneShared(copy->m_pMarker);
        cloneShared(copy->m_pHatchLine);
        cloneShared(copy->m_pOutline);
        if (copy->m_pColorRamp && copy->m_pColorRamp->GetObjectId() != 0)
            copy->m_pColorRamp = static_cast<CColorRamp*>(copy->m_pColorRamp->Clone());
    }
    if (m_pNextLayer)
        delete copy->SetNextLayer(m_pNextLayer->Clone());
    return copy;
}

CNomra32Object* CShadeSymbol::Clone(CNomra32Library* library, bool forceCopy)
{
    // Later layers are cloned with forceCopy set; otherwise one with the same ID as the head would
    // be taken for already copied.
    if (!forceCopy) {
        if (CNomra32Object* existing = library->GetObject(m_nObjectId))
            return existing;
    }
    auto* copy = new CShadeSymbol(*this);
    library->InsertObject(m_nObjectId, copy);
    if (m_pNextLayer)
        m_pNextLayer->Clone(library, true);
    // Library objects are looked up (or copied) in the other library, which owns them.
    if (m_pColorRamp && !copy->OwnsRamp())
        copy->m_pColorRamp = CloneInto(m_pColorRamp, library);
    // The copy keeps its ID, so for a layer 12 all elements go through the library. In a layer 0,
    // private elements were cloned by the copy constructor and stay. A null element also gets here
    // and remains null.
    if (!copy->OwnsElement(copy->m_pMarker))
        copy->m_pMarker = CloneInto(m_pMarker, library);
    if (!copy->OwnsElement(copy->m_pHatchLine))
        copy->m_pHatchLine = CloneInto(m_pHatchLine, library);
    if (!copy->OwnsElement(copy->m_pOutline))
        copy->m_pOutline = CloneInto(m_pOutline, library);
    return copy;
}

// Lengths are in 0.01 mm, so the default grid step of 200 is 2 mm. Fill flags, elements and
// pictures are left as they are.
void CShadeSymbol::FirstInitialization()
{
    m_nPeriodX = 200;
    m_nPeriodY = 200;
    m_nOffsetX = 0;
    m_nOffsetY = 0;
    m_nDotSize = 0;
    m_nGridType = Normal;
    m_crColor = 0;
    SetColorRamp(nullptr);
    m_nColorRampId = 0;
}

// Asks the marker, then the hatch line, then the next layer, which searches on in turn. A next
// layer that is no CVariantSymbol ends the search.
bool CShadeSymbol::Find(CString key)
{
    if (m_pMarker && m_pMarker->Find(key))
        return true;
    if (m_pHatchLine && m_pHatchLine->Find(key))
        return true;
    auto* next = dynamic_cast<CVariantSymbol*>(m_pNextLayer);
    return next && next->Find(key);
}

// Elements may be shared through the library, so the scale set here also reaches other layers that
// use the same marker or line.
void CShadeSymbol::SetScale(double scale)
{
    if (m_pMarker)
        m_pMarker->SetScale(scale);
    if (m_pHatchLine)
        m_pHatchLine->SetScale(scale);
    if (m_pOutline)
        m_pOutline->SetScale(scale);
    CVariantSymbol::SetScale(scale);
}

} // namespace Nomra
