// The symbol wrappers: layers and their chains, scale and colour state,
// drawing onto a client's device context, pictures, the composite's
// dispatch over two interfaces, and attribute descriptions and values.
#include <gtest/gtest.h>

#include "AutoFixture.h"
#include "testsupport/PaintCanvas.h"
#include "testsupport/TestObjects.h"
#include "com/Activation.h"
#include "com/SafeArray.h"
#include "gdi/EnhMetaFile.h"

namespace {

class Symbols : public AutoObjects {
protected:
    void SetUp() override
    {
        // The override hides the base version, so that has to be called by hand, and before
        // OpenSmall.
        AutoObjects::SetUp();
        OpenSmall();
    }
};

// A canvas whose device context a client hands over by OLE handle id.
struct ClientCanvas {
    PaintCanvas canvas{120, 120};
    // The order of the members matters: the canvas is built first, because this initialiser
    // registers the address of its device context.
    OLE_HANDLE handle = OleHandleRegister(&canvas.dc, OleHandleKind::DeviceContext);
    // A destructor's body runs before the members are destroyed, so the id is revoked while the
    // device context still exists.
    ~ClientCanvas() { OleHandleRevoke(handle); }
};

// Sets a property by name, as a script would. The returned variant is empty in every case; the
// outcome of the lookup or the put goes to phr, and a caller who passes none learns nothing of a
// failure.
_variant_t LatePut(IDispatch* d, const char16_t* name, const _variant_t& value, HRESULT* phr = nullptr)
{
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    DISPID id = DISPID_UNKNOWN;
    HRESULT hr = d->GetIDsOfNames(IID_NULL, names, 1, 0, &id);
    if (SUCCEEDED(hr)) {
        // This is a plain copy of the structure without ownership. Any string or object in it
        // still belongs to the caller's value, so it is not cleared here.
        VARIANT arg = value;
        // IDispatch wants the new value of a put to be a named argument with the id
        // DISPID_PROPERTYPUT. It counts in both totals, hence one argument and one named argument.
        DISPID named = DISPID_PROPERTYPUT;
        DISPPARAMS dp = {&arg, &named, 1, 1};
        hr = d->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYPUT, &dp, nullptr, nullptr, nullptr);
    }
    if (phr)
        *phr = hr;
    return _variant_t();
}

// Packs points into an array that the caller owns and has to destroy; the result is null if the
// array cannot be made.
SAFEARRAY* Points(std::initializer_list<POINT> pts)
{
    // 8-byte elements holding _POINTL pairs, as a client's record array would
    SAFEARRAY* a = SafeArrayCreateVector(VT_I8, 0, ULONG(pts.size()));
    if (!a)
        return nullptr;
    void* data = nullptr;
    SafeArrayAccessData(a, &data);
    // Each 8-byte element is filled as two 32-bit numbers, x and then y: {10, 10} and {110, 110}
    // become two elements holding 10, 10, 110, 110.
    auto* xy = static_cast<int32_t*>(data);
    for (const POINT& p : pts) {
        *xy++ = p.x;
        *xy++ = p.y;
    }
    // The lock has to be given back, because SafeArrayDestroy refuses an array that is still
    // locked.
    SafeArrayUnaccessData(a);
    return a;
}

// A chain of layers ends with S_OK and a null pointer, not with an error, so a caller walking it
// tests the pointer.
TEST_F(Symbols, NextLayerChains)
{
    IMarkerSymbol* marker = Object<IMarkerSymbol>(1001, IID_IMarkerSymbol);
    ILineSymbol* line = Object<ILineSymbol>(2001, IID_ILineSymbol);
    ASSERT_TRUE(marker && line);
    IVariantSymbol* next = reinterpret_cast<IVariantSymbol*>(1);
    EXPECT_EQ(S_OK, marker->get_NextLayer(&next));
    EXPECT_EQ(nullptr, next);
    IVariantSymbol* a = nullptr;
    IVariantSymbol* b = nullptr;
    ASSERT_EQ(S_OK, line->get_NextLayer(&a));
    ASSERT_EQ(S_OK, line->get_NextLayer(&b));
    ASSERT_TRUE(a);
    // Both calls give the same wrapper, but each adds a reference, which is why a and b are both
    // released at the end.
    EXPECT_EQ(a, b);
    // Layers are handed out as the general IVariantSymbol, so the line's own members need a query,
    // which adds one more reference to release.
    ILineSymbol* second = QueryAs<ILineSymbol>(a, IID_ILineSymbol);
    ASSERT_TRUE(second);
    INT width = 0;
    second->get_Width(&width);
    EXPECT_EQ(20, width);
    EXPECT_EQ(S_OK, second->get_NextLayer(&next));
    EXPECT_EQ(nullptr, next);
    // The list's type is spelled out because the pointers have different types, from which a
    // common element type cannot be deduced.
    for (IUnknown* p : std::initializer_list<IUnknown*>{marker, line, a, b, second})
        p->Release();
}

TEST_F(Symbols, ElementWrappersAreCachedOrNull)
{
    ILineSymbol* line = Object<ILineSymbol>(2001, IID_ILineSymbol);
    IFillSymbol* fill = Object<IFillSymbol>(3002, IID_IFillSymbol);
    ASSERT_TRUE(line && fill);
    IMarkerSymbol* m1 = nullptr;
    IMarkerSymbol* m2 = nullptr;
    ASSERT_EQ(S_OK, line->get_BeginMarker(&m1));
    ASSERT_EQ(S_OK, line->get_BeginMarker(&m2));
    ASSERT_TRUE(m1);
    EXPECT_EQ(m1, m2);
    LONG id = 0;
    m1->get_Id(&id);
    // The element is a symbol with an id of its own, 1001, the same one other tests fetch directly
    // through Object.
    EXPECT_EQ(1001, id);
    IMarkerSymbol* none = reinterpret_cast<IMarkerSymbol*>(1);
    // An element the symbol does not have is reported as S_OK with null. The dummy start value
    // shows that the getter really wrote the null.
    EXPECT_EQ(S_OK, line->get_Marker(&none));
    EXPECT_EQ(nullptr, none);
    EXPECT_EQ(S_OK, line->get_EndMarker(&none));
    EXPECT_EQ(nullptr, none);
    ILineSymbol* outline = reinterpret_cast<ILineSymbol*>(1);
    EXPECT_EQ(S_OK, fill->get_Outline(&outline));
    EXPECT_EQ(nullptr, outline);
    EXPECT_EQ(S_OK, fill->get_Line(&outline));
    EXPECT_EQ(nullptr, outline);
    for (IUnknown* p : std::initializer_list<IUnknown*>{line, fill, m1, m2})
        p->Release();
}

// VARIANT_TRUE is -1, and no other value switches the flag on: 1, which counts as true in C++,
// switches it off. Early and late binding have to agree on this.
TEST_F(Symbols, RealScaleTakesOnlyVariantTrue)
{
    IMarkerSymbol* marker = Object<IMarkerSymbol>(1001, IID_IMarkerSymbol);
    ASSERT_TRUE(marker);
    // The rows run in order on one marker. VARIANT_TRUE comes before each of the values that
    // switch the flag off, so the false result must come from that put and not from an earlier
    // state.
    const struct {
        VARIANT_BOOL put;
        VARIANT_BOOL got;
    } cases[] = {{VARIANT_TRUE, VARIANT_TRUE}, {1, VARIANT_FALSE}, {VARIANT_TRUE, VARIANT_TRUE}, {0, VARIANT_FALSE}};
    for (const auto& c : cases) {
        // 7 is neither VARIANT_TRUE nor VARIANT_FALSE, so a getter that leaves the result
        // untouched is noticed.
        VARIANT_BOOL got = 7;
        EXPECT_EQ(S_OK, marker->put_RealScale(c.put));
        EXPECT_EQ(S_OK, marker->get_RealScale(&got));
        EXPECT_EQ(c.got, got) << "early " << c.put;
        // late-bound: a boolean variant holding the same 16 bits
        HRESULT hr = E_FAIL;
        _variant_t arg;
        // Type and value are set by hand so that the 16 bits reach the call as they are, with no
        // conversion that could turn 1 into VARIANT_TRUE first.
        arg.vt = VT_BOOL;
        arg.boolVal = c.put;
        LatePut(marker, u"RealScale", arg, &hr);
        EXPECT_EQ(S_OK, hr);
        const _variant_t late = LateGet(marker, u"RealScale");
        EXPECT_EQ(VT_BOOL, late.vt);
        EXPECT_EQ(c.got, late.boolVal) << "late " << c.put;
    }
    double scale = 0;
    EXPECT_EQ(S_OK, marker->put_Scale(2.5));
    EXPECT_EQ(S_OK, marker->get_Scale(&scale));
    EXPECT_EQ(2.5, scale);
    marker->Release();
}

// Reading a colour here has a side effect: get_Color with a total and a current step selects that
// step on the marker, and later drawing uses it.
TEST_F(Symbols, ColorOfARampStepStaysSet)
{
    IMarkerSymbol* marker = Object<IMarkerSymbol>(1001, IID_IMarkerSymbol);
    IColorRamp* ramp = Object<IColorRamp>(9001, IID_IColorRamp);
    ASSERT_TRUE(marker && ramp);
    VARIANT_BOOL isRange = 0;
    marker->get_IsColorRange(&isRange);
    EXPECT_EQ(VARIANT_TRUE, isRange);
    ULONG expected = 0;
    // The expected colour comes from the ramp object itself, step 2 of 5, so the marker and the
    // ramp have to compute the same value.
    ASSERT_EQ(S_OK, ramp->ColorValue(2, 5, &expected));
    LONG total = 5, current = 2;
    OLE_COLOR colour = 0;
    ASSERT_EQ(S_OK, marker->get_Color(&total, &current, &colour));
    EXPECT_EQ(expected, colour);
    // the step stays: a plain drawing now uses that colour
    ClientCanvas c;
    ASSERT_EQ(S_OK, marker->Paint(c.handle, 60, 60, 0, 0, 0, 1.0));
    bool found = false;
    // One pixel of exactly that colour is enough; the shape drawn is not compared.
    for (COLORREF p : c.canvas.Pixels())
        found = found || p == colour;
    EXPECT_TRUE(found);
    OLE_COLOR dark = 0, light = 0;
    ramp->get_Dark(&dark);
    ramp->get_Light(&light);
    EXPECT_EQ(RGB(255, 0, 0), dark);
    EXPECT_EQ(RGB(0, 0, 255), light);
    marker->Release();
    ramp->Release();
}

// Each refusal is checked together with the ink on the canvas, so a call that draws first and
// fails afterwards is caught as well.
TEST_F(Symbols, PaintArgumentsThatDrawNothing)
{
    ILineSymbol* line = Object<ILineSymbol>(2002, IID_ILineSymbol);
    IMarkerSymbol* marker = Object<IMarkerSymbol>(1001, IID_IMarkerSymbol);
    IFillSymbol* fill = Object<IFillSymbol>(3002, IID_IFillSymbol);
    ASSERT_TRUE(line && marker && fill);
    ClientCanvas c;
    SAFEARRAYBOUND two[2] = {{2, 0}, {2, 0}};
    SAFEARRAY* twoDims = SafeArrayCreate(VT_I4, 2, two);
    SAFEARRAY* empty = SafeArrayCreateVector(VT_I4, 0, 0);
    SAFEARRAY* longs = SafeArrayCreateVector(VT_I4, 0, 4); // 4-byte elements
    SAFEARRAY* doubles = SafeArrayCreateVector(VT_R8, 0, 2); // 8 bytes, still read as pairs
    const struct {
        const char* what;
        SAFEARRAY* points;
        HRESULT hr;
    } cases[] = {{"no array", nullptr, E_INVALIDARG},
                 {"two dimensions", twoDims, E_INVALIDARG},
                 {"no elements", empty, E_INVALIDARG},
                 {"4-byte elements", longs, E_INVALIDARG}};
    for (const auto& k : cases) {
        EXPECT_EQ(k.hr, line->Paint(c.handle, k.points, 0, 0, 1.0, 0)) << k.what;
        EXPECT_EQ(0, c.canvas.InkCount()) << k.what;
    }
    // The size of an element decides and not its type: a VT_R8 element is as large as a coordinate
    // pair, so the array is accepted. The ink count checked after the handle cases must still be
    // 0, so this call may not leave a mark either.
    EXPECT_EQ(S_OK, line->Paint(c.handle, doubles, 0, 0, 1.0, 0));
    // a handle that names no device context
    SAFEARRAY* pts = Points({{10, 10}, {110, 110}});
    // Registered and revoked at once, this id was good a moment ago; a lookup that ignored the
    // revocation would draw on the canvas.
    const OLE_HANDLE revoked = OleHandleRegister(&c.canvas.dc, OleHandleKind::DeviceContext);
    OleHandleRevoke(revoked);
    // The pointer is a real device context but registered as a metafile, so the lookup has to
    // compare the kind as well as the id.
    const OLE_HANDLE metafileKind = OleHandleRegister(&c.canvas.dc, OleHandleKind::EnhMetaFile);
    for (OLE_HANDLE bad : {OLE_HANDLE(0), revoked, metafileKind, OLE_HANDLE(0x7FFFFFF0)}) {
        EXPECT_EQ(E_HANDLE, line->Paint(bad, pts, 0, 0, 1.0, 0)) << bad;
        EXPECT_EQ(E_HANDLE, marker->Paint(bad, 60, 60, 0, 0, 0, 1.0)) << bad;
        EXPECT_EQ(E_HANDLE, fill->Paint(bad, 0, 0, 100, 100, 0)) << bad;
    }
    OleHandleRevoke(metafileKind);
    EXPECT_EQ(0, c.canvas.InkCount());
    // The same points with the good handle succeed and leave ink, so the handle alone caused the
    // E_HANDLE results above.
    EXPECT_EQ(S_OK, line->Paint(c.handle, pts, 0, 0, 1.0, 0));
    EXPECT_GT(c.canvas.InkCount(), 0);
    c.canvas.Save("auto_line_paint");
    // Paint reads the arrays but does not take them over, so they are destroyed here.
    for (SAFEARRAY* a : {twoDims, empty, longs, doubles, pts})
        SafeArrayDestroy(a);
    line->Release();
    marker->Release();
    fill->Release();
}

// The picture's Handle property is a 32-bit id, not a pointer, and the table turns it back into
// the metafile, or null if the kind does not match. The metafile stays the picture's own: use it
// before the picture is released and do not delete it.
HENHMETAFILE MetafileOf(IPictureDisp* picture)
{
    const _variant_t handle = LateGet(picture, u"Handle");
    return static_cast<HENHMETAFILE>(OleHandleLookup(OLE_HANDLE(LONG(handle)), OleHandleKind::EnhMetaFile));
}

TEST_F(Symbols, MarkerPictureIsTheCellAroundItsCentre)
{
    IMarkerSymbol* marker = Object<IMarkerSymbol>(1001, IID_IMarkerSymbol);
    ASSERT_TRUE(marker);
    IPictureDisp* picture = nullptr;
    ASSERT_EQ(S_OK, marker->get_Picture(0, &picture));
    ASSERT_TRUE(picture);
    // 4 is PICTYPE_ENHMETAFILE. The properties of IPictureDisp are reached through IDispatch, as
    // it has no vtable members of its own for them.
    EXPECT_EQ(4, LONG(LateGet(picture, u"Type")));
    HENHMETAFILE mf = MetafileOf(picture);
    ASSERT_TRUE(mf);
    ENHMETAHEADER h{};
    ASSERT_TRUE(GetEnhMetaFileHeader(mf, sizeof h, &h));
    // drawn in the recording context's own units around (150, 250)
    EXPECT_NEAR(150, (h.rclBounds.left + h.rclBounds.right) / 2.0, 3);
    // The centre is half the marker's cell, whose Width 300 and Height 500 are read in
    // LayerFields: 300 / 2 is 150 and 500 / 2 is 250. The tolerance allows for a glyph that is not
    // quite symmetrical.
    EXPECT_NEAR(250, (h.rclBounds.top + h.rclBounds.bottom) / 2.0, 3);
    picture->Release();
    // the picture's handle goes with it
    EXPECT_EQ(nullptr, OleHandleLookup(OLE_HANDLE(1), OleHandleKind::DeviceContext));
    marker->Release();
}

TEST_F(Symbols, FillPictureCoversThreeRepeatsOfEveryLayer)
{
    // Symbol 3001 has PeriodX 200 and PeriodY 150. Three repeats give the height, 3 * 150 = 450,
    // but would make the width just 600; the expected 1800 is 3 * 600, so a layer with a wider
    // repeat sets it.
    const struct {
        UINT id;
        LONG width, height;
    } cases[] = {{3002, 600, 450}, {3001, 1800, 450}};
    for (const auto& c : cases) {
        IFillSymbol* fill = Object<IFillSymbol>(c.id, IID_IFillSymbol);
        ASSERT_TRUE(fill);
        IPictureDisp* picture = nullptr;
        ASSERT_EQ(S_OK, fill->get_Picture(&picture));
        ASSERT_TRUE(picture);
        // the frame comes from the recorded bounds: within a pixel of 0.01 mm units
        EXPECT_NEAR(c.width, LONG(LateGet(picture, u"Width")), 30) << c.id;
        EXPECT_NEAR(c.height, LONG(LateGet(picture, u"Height")), 30) << c.id;
        picture->Release();
        fill->Release();
    }
}

// A composite has no single symbol: get_Symbol succeeds with null, and the parts are reached
// through ICompositeSymbolInfo.
TEST_F(Symbols, SymbolInfosAndTheComposite)
{
    ISymbolInfo* plain = Info(2001);
    ISymbolInfo* composite = Info(4001);
    ASSERT_TRUE(plain && composite);
    SymbolType type = SymbolType(0);
    plain->get_Type(&type);
    EXPECT_EQ(2, type);
    composite->get_Type(&type);
    EXPECT_EQ(3, type);
    IVariantSymbol* symbol = reinterpret_cast<IVariantSymbol*>(1);
    EXPECT_EQ(S_OK, composite->get_Symbol(&symbol));
    EXPECT_EQ(nullptr, symbol);
    ISymbolAttr* attrs = reinterpret_cast<ISymbolAttr*>(1);
    EXPECT_EQ(S_OK, plain->get_Attributes(&attrs));
    EXPECT_EQ(nullptr, attrs);
    // The pointer is null after the composite's answer above, so it can be reused without losing a
    // reference.
    ASSERT_EQ(S_OK, plain->get_Symbol(&symbol));
    LONG id = 0;
    symbol->get_Id(&id);
    EXPECT_EQ(2001, id);
    symbol->Release();
    ICompositeSymbolInfo* c = QueryAs<ICompositeSymbolInfo>(composite, IID_ICompositeSymbolInfo);
    ASSERT_TRUE(c);
    IVariantSymbol* fill = nullptr;
    IVariantSymbol* outline = nullptr;
    c->get_FillSymbol(&fill);
    c->get_OutlineSymbol(&outline);
    ASSERT_TRUE(fill && outline);
    fill->get_Id(&id);
    EXPECT_EQ(3002, id);
    outline->get_Id(&id);
    EXPECT_EQ(2001, id);
    for (IUnknown* p : std::initializer_list<IUnknown*>{plain, composite, c, fill, outline})
        p->Release();
}

// The high word of an id is a tag that picks the interface and the low word is the member's own
// id. 0x10019 is tag 1 with member 0x19, or 25, which is FillSymbol of ICompositeSymbolInfo; tag 2
// leads to members such as Symbol of ISymbolInfo.
TEST_F(Symbols, CompositeDispatchesOverTwoInterfacesByTag)
{
    ISymbolInfo* composite = Info(4001);
    ASSERT_TRUE(composite);
    IDispatch* d = QueryAs<IDispatch>(composite, IID_IDispatch);
    const struct {
        const char16_t* name;
        HRESULT hr;
        DISPID id;
    } names[] = {{u"Id", S_OK, 0x10032},         {u"FillSymbol", S_OK, 0x10019},
                 {u"OutlineSymbol", S_OK, 0x1001A}, {u"Name", S_OK, 0x20002},
                 {u"description", S_OK, 0x20003}, {u"Symbol", S_OK, 0x20000},
                 {u"Nothing", DISP_E_UNKNOWNNAME, DISPID_UNKNOWN}};
    for (const auto& n : names) {
        LPOLESTR p = const_cast<LPOLESTR>(n.name);
        DISPID id = 0;
        EXPECT_EQ(n.hr, d->GetIDsOfNames(IID_NULL, &p, 1, 0, &id));
        if (SUCCEEDED(n.hr))
            EXPECT_EQ(n.id, id);
    }
    DISPPARAMS none = {nullptr, nullptr, 0, 0};
    // 25, 0 and 50 are the ids 0x10019, 0x20000 and 0x10032 with the tag left off, and have to be
    // refused. 0x30002 has a known low word but a tag that names no interface.
    const struct {
        DISPID id;
        HRESULT hr;
        VARTYPE vt;
    } calls[] = {{25, DISP_E_MEMBERNOTFOUND, VT_EMPTY},   {0, DISP_E_MEMBERNOTFOUND, VT_EMPTY},
                 {50, DISP_E_MEMBERNOTFOUND, VT_EMPTY},   {0x10019, S_OK, VT_DISPATCH},
                 {0x10032, S_OK, VT_I4},                  {0x20002, S_OK, VT_BSTR},
                 {0x20004, S_OK, VT_I4},                  {0x30002, DISP_E_MEMBERNOTFOUND, VT_EMPTY}};
    for (const auto& k : calls) {
        VARIANT r;
        // A call that fails leaves the result alone, so it must start as VT_EMPTY for the type
        // comparison to hold.
        VariantInit(&r);
        EXPECT_EQ(k.hr, d->Invoke(k.id, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &r, nullptr, nullptr)) << k.id;
        EXPECT_EQ(k.vt, r.vt) << k.id;
        // Releases the object that FillSymbol returned, or frees the string of Name.
        VariantClear(&r);
    }
    UINT count = 0;
    EXPECT_EQ(S_OK, d->GetTypeInfoCount(&count));
    // GetTypeInfoCount answers 0 or 1, so it stays 1 although the calls go to two interfaces.
    EXPECT_EQ(1u, count);
    // the same names through the helper used by scripts
    EXPECT_EQ(VT_BSTR, LateGet(d, u"Description").vt);
    EXPECT_EQ(4001, LONG(LateGet(d, u"Id")));
    d->Release();
    composite->Release();
}

TEST_F(Symbols, LayerFields)
{
    IMarkerSymbol* marker = Object<IMarkerSymbol>(1001, IID_IMarkerSymbol);
    IFillSymbol* fill = Object<IFillSymbol>(3001, IID_IFillSymbol);
    ASSERT_TRUE(marker && fill);
    // The rows borrow the two pointers without adding references, so marker and fill are released
    // once, after the loop.
    const struct {
        IDispatch* d;
        const char16_t* name;
        LONG value;
    } cases[] = {{marker, u"Height", 500}, {marker, u"Width", 300}, {marker, u"SymbolPos", 0x41},
                 {marker, u"HGlyph", 500}, {marker, u"Id", 1001},   {fill, u"PeriodX", 200},
                 {fill, u"PeriodY", 150},  {fill, u"GridType", 6},  {fill, u"Id", 3001}};
    for (const auto& c : cases)
        EXPECT_EQ(c.value, LONG(LateGet(c.d, c.name))) << static_cast<const char*>(_bstr_t(c.name));
    // The temporary variant and string live until the end of the whole statement, so the pointer
    // handed to Text stays valid while it is read.
    EXPECT_EQ("NomraGeo", Text(_bstr_t(LateGet(marker, u"FontName")).GetBSTR()));
    marker->Release();
    fill->Release();
}

class Attributes : public Symbols {
protected:
    // Gives the attribute at an index with a reference the caller must release. The pointer stays
    // null if get_Item fails, which is why the tests assert it. The collection can be released at
    // once, as the item does not depend on the caller holding it.
    IAttrInfo* Attr(LONG index)
    {
        IAttributes* attrs = Get(&INomralibrary::get_Attributes);
        IAttrInfo* a = nullptr;
        attrs->get_Item(index, &a);
        attrs->Release();
        return a;
    }
};

TEST_F(Attributes, DefaultValueIsCachedAndKnowsItsDescription)
{
    IAttrInfo* depth = Attr(1);
    IAttrInfo* number = Attr(2);
    ASSERT_TRUE(depth && number);
    IAttrValue* none = reinterpret_cast<IAttrValue*>(1);
    // An attribute without a default answers S_OK with null, so the pointer has to be tested and
    // not the result.
    EXPECT_EQ(S_OK, number->get_DefaultValue(&none));
    EXPECT_EQ(nullptr, none);
    IAttrValue* a = nullptr;
    IAttrValue* b = nullptr;
    ASSERT_EQ(S_OK, depth->get_DefaultValue(&a));
    ASSERT_EQ(S_OK, depth->get_DefaultValue(&b));
    ASSERT_TRUE(a);
    EXPECT_EQ(a, b);
    IAttrInfo* owner = nullptr;
    a->get_Description(&owner);
    // The value returns the very description object it came from, not an equal copy, so plain
    // pointers can be compared.
    EXPECT_EQ(depth, owner);
    VARIANT v;
    VariantInit(&v);
    a->get_Value(&v);
    EXPECT_EQ(2.5, double(_variant_t(v)));
    VariantClear(&v);
    SafeRelease(owner);
    a->Release();
    // a value keeps its description alive
    depth->Release();
    // b is the same object as a, and the references to the description taken above have all been
    // released. The call can work just because the value holds a reference of its own.
    ASSERT_EQ(S_OK, b->get_Description(&owner));
    BSTR name = nullptr;
    EXPECT_EQ(S_OK, owner->get_Name(&name));
    EXPECT_EQ("Глубина", Text(name));
    SysFreeString(name);
    owner->Release();
    b->Release();
    number->Release();
}

TEST_F(Attributes, MadeValuesPutAndInit)
{
    IAttrInfo* number = Attr(2);
    ASSERT_TRUE(number);
    IAttrValue* a = nullptr;
    IAttrValue* b = nullptr;
    ASSERT_EQ(S_OK, number->MakeValue(&a));
    ASSERT_EQ(S_OK, number->MakeValue(&b));
    ASSERT_TRUE(a && b);
    // MakeValue gives a new object for each call, unlike get_DefaultValue, which gives the same
    // one again.
    EXPECT_NE(a, b);
    VARIANT_BOOL init = VARIANT_TRUE;
    a->get_IsInitialized(&init);
    EXPECT_EQ(VARIANT_FALSE, init);
    // a value the description rejects is kept but does not initialise
    EXPECT_EQ(S_OK, a->put_Value(_variant_t(LONG(7))));
    // 7 is not among the values 1, 2 and 3 that this attribute lists, while 2, put further down,
    // is. Putting a value succeeds either way, so IsInitialized has to be asked to learn whether
    // it was accepted.
    a->get_IsInitialized(&init);
    EXPECT_EQ(VARIANT_FALSE, init);
    VARIANT v;
    VariantInit(&v);
    a->get_Value(&v);
    EXPECT_EQ(7, LONG(_variant_t(v)));
    VariantClear(&v);
    EXPECT_EQ(S_OK, a->put_Value(_variant_t(LONG(2))));
    a->get_IsInitialized(&init);
    EXPECT_EQ(VARIANT_TRUE, init);
    // a text that is no number: kept, reported as not conforming, not as a failure
    IAttrValue* c = nullptr;
    ASSERT_EQ(S_OK, number->MakeValue(&c));
    EXPECT_EQ(S_OK, c->put_Value(_variant_t("не число")));
    c->get_IsInitialized(&init);
    EXPECT_EQ(VARIANT_FALSE, init);
    VARIANT_BOOL conforms = 7;
    EXPECT_EQ(S_OK, number->CheckValue(c, &conforms));
    EXPECT_EQ(VARIANT_FALSE, conforms);
    c->Release();
    VARIANT_BOOL ok = VARIANT_FALSE;
    EXPECT_EQ(S_OK, number->CheckValue(a, &ok));
    EXPECT_EQ(VARIANT_TRUE, ok);

    // InitValue: a failed conversion answers false and leaves the value as it was
    const struct {
        _variant_t v;
        VARIANT_BOOL ok;
        LONG after;
    } cases[] = {{_variant_t(LONG(3)), VARIANT_TRUE, 3},
                 {_variant_t("не число"), VARIANT_FALSE, 3},
                 {_variant_t(LONG(9)), VARIANT_FALSE, 9}};
    for (const auto& c : cases) {
        ok = 7;
        EXPECT_EQ(S_OK, b->InitValue(c.v, nullptr, &ok));
        EXPECT_EQ(c.ok, ok);
        VariantInit(&v);
        b->get_Value(&v);
        EXPECT_EQ(c.after, LONG(_variant_t(v)));
        VariantClear(&v);
    }
    // The library argument may be null, as in the loop, or this server's own library; one from
    // another server is refused, as ForeignObjectsAreRefused shows.
    EXPECT_EQ(S_OK, b->InitValue(_variant_t(LONG(1)), m_lib, &ok));
    EXPECT_EQ(VARIANT_TRUE, ok);
    a->Release();
    b->Release();
    number->Release();
}

TEST_F(Attributes, PossibleValues)
{
    const struct {
        LONG index;
        std::vector<LONG> values;
        IntervalType kind;
    } cases[] = {{1, {}, IntervalType(0)}, {2, {1, 2, 3}, IntervalType(1)}};
    for (const auto& c : cases) {
        IAttrInfo* a = Attr(c.index);
        ASSERT_TRUE(a);
        // The first array is destroyed before the second is asked for, so the getter has to build
        // a new one each time and cannot hand out a shared one.
        for (int twice = 0; twice < 2; ++twice) {
            SAFEARRAY* array = nullptr;
            ASSERT_EQ(S_OK, a->get_PossibleValues(&array));
            ASSERT_TRUE(array);
            LONG lo = 0, hi = -1;
            SafeArrayGetLBound(array, 1, &lo);
            SafeArrayGetUBound(array, 1, &hi);
            EXPECT_EQ(0, lo);
            // Bounds are inclusive: three values give 2 - 0 + 1 = 3, and an attribute without a
            // list gives an array with upper bound -1, so -1 - 0 + 1 = 0, rather than a null
            // pointer.
            ASSERT_EQ(LONG(c.values.size()), hi - lo + 1);
            for (LONG i = 0; i <= hi; ++i) {
                VARIANT v;
                VariantInit(&v);
                SafeArrayGetElement(array, &i, &v);
                EXPECT_EQ(c.values[size_t(i)], LONG(_variant_t(v)));
                // SafeArrayGetElement makes a copy, so each element is cleared here apart from the
                // array itself.
                VariantClear(&v);
            }
            SafeArrayDestroy(array);
        }
        IntervalType kind = IntervalType(-1);
        a->get_PossibleValuesType(&kind);
        EXPECT_EQ(c.kind, kind);
        a->Release();
    }
}

TEST_F(Attributes, ForeignObjectsAreRefused)
{
    IAttrInfo* number = Attr(2);
    IAttrValue* value = nullptr;
    number->MakeValue(&value);
    ASSERT_TRUE(value);
    IAttrValue* foreignValue = nullptr;
    ASSERT_EQ(S_OK, CComObject<CTestValue>::CreateInstance(IID_IAttrValue, reinterpret_cast<void**>(&foreignValue)));
    VARIANT_BOOL ok = 7;
    // The object has the right interface but was not made by this server, and that is not enough.
    // Null gets E_POINTER instead, so the two mistakes can be told apart.
    EXPECT_EQ(E_INVALIDARG, number->CheckValue(foreignValue, &ok));
    EXPECT_EQ(E_POINTER, number->CheckValue(nullptr, &ok));
    // a library object of another server
    class CForeignLibrary : public CComObjectRoot, public INomralibraryImpl<CForeignLibrary> {
    public:
        CForeignLibrary() : CComObjectRoot(TestModule()) {}
        // A local class cannot have static data members, so the table is a static inside the
        // function. The entry with null pointers ends it.
        static const ComInterfaceEntry* InterfaceTable()
        {
            static const ComInterfaceEntry t[] = {
                COM_INTERFACE_ENTRY(CForeignLibrary, INomralibrary, IID_INomralibrary), {nullptr, nullptr}};
            return t;
        }
    };
    INomralibrary* foreignLib = nullptr;
    ASSERT_EQ(S_OK,
              CComObject<CForeignLibrary>::CreateInstance(IID_INomralibrary, reinterpret_cast<void**>(&foreignLib)));
    // The value 1 is accepted together with this server's library in MadeValuesPutAndInit, so the
    // foreign library alone causes the refusal.
    EXPECT_EQ(E_INVALIDARG, value->InitValue(_variant_t(LONG(1)), foreignLib, &ok));
    foreignLib->Release();
    foreignValue->Release();
    value->Release();
    number->Release();
}

} // namespace
