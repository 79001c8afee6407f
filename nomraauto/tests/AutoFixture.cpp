/*
 * Builds a small symbol library on disk through the model's own classes and gives the tests a
 * server object to open it with. BuildSmallLibrary writes the font, symbols, attributes and
 * catalog, then saves and closes, and hands back the path; OpenSmall passes that path to the
 * library object which SetUp obtained from the module's class factory. The registration in SetUp
 * has to come after the base fixture's SetUp and before late-bound calls. LateCall drives any
 * IDispatch by name, and two text helpers turn BSTRs into narrow strings for comparison.
 */
#include "AutoFixture.h"

#include <cstdlib>
#include <filesystem>

#include "framework/Codepage.h"
#include "nomraauto/NomraAuto.h"
#include "nomralib32/symbols/ColorRamp.h"
#include "nomralib32/symbols/CompositeSymbolInfo.h"
#include "nomralib32/catalogs/CtlgItem.h"
#include "nomralib32/catalogs/CtlgTree.h"
#include "nomralib32/attributes/Description.h"
#include "nomralib32/symbols/LineSymbol.h"
#include "nomralib32/symbols/MarkerSymbol.h"
#include "nomralib32/symbols/Nomra32Object.h"
#include "nomralib32/library/Nomra32Library.h"
#include "nomralib32/symbols/ShadeSymbol.h"
#include "nomralib32/symbols/SymbolInfo.h"
#include "nomralib32/attributes/Value.h"

namespace {

// Registers the descriptive record for a symbol under the same number as its graphic objects, so
// code 1001 describes object 1001. The type is 1 for the marker, 2 for lines and 3 for areas in
// the calls below.
void AddInfo(Nomra::CNomra32Library& lib, UINT code, UINT type, const char* name)
{
    auto* info = new Nomra::CSymbolInfo(code);
    info->SetSymbol(code);
    info->SetSymbolType(type);
    info->m_strName = name;
    info->m_strComment = CString("Описание ") + name;
    lib.InsertSymbol(code, info);
}

Nomra::CMarkerSymbol* MakeMarker(UINT id)
{
    auto* m = new Nomra::CMarkerSymbol(id);
    m->SetFaceName("NomraGeo");
    m->SetGlyph(0x41);
    m->SetCellSize(300, 500);
    m->SetGlyphSize(300, 500);
    m->SetColor(RGB(200, 0, 0));
    // The face name and sizes are set first, so they are in place when the font description is
    // made.
    m->CreateLogFont();
    return m;
}

// The periods differ between calls (200 x 150, then 300 x 0), so a test can tell the two layers of
// area 3001 apart.
Nomra::CShadeSymbol* MakeArea(UINT id, WORD px, WORD py)
{
    auto* a = new Nomra::CShadeSymbol(id);
    a->SetGridType(Nomra::UniformFill);
    a->SetPeriods(px, py);
    a->SetColor(RGB(0, 0, 200));
    return a;
}

// The result is not yet part of a library: the caller hands it to InsertAttrInfo and completes its
// default or permitted values through the same pointer.
Attribute::Description* Describe(const char* name, const char* dbf, Attribute::AttrType type)
{
    auto* d = new Attribute::Description;
    d->m_strName = name;
    d->m_strDbfField = dbf;
    d->m_nType = type;
    return d;
}

} // namespace

std::string BuildSmallLibrary(const std::string& folder)
{
    const std::string path = folder + "/small.nomra";
    std::filesystem::create_directories(folder + "/fonts");
    std::filesystem::copy_file(NOMRA_SAMPLE_FONT, folder + "/fonts/NomraGeo.ttf",
                               std::filesystem::copy_options::overwrite_existing);
    Nomra::CNomra32Library lib;
    // Create reports success as 1, not as an HRESULT. On failure the empty path makes the
    // assertion in OpenSmall stop the test.
    if (lib.Create(path.c_str()) != 1)
        return std::string();
    // One ramp object is both inserted under 9001 and set on marker 1001, so the marker refers to
    // an object that the library holds too.
    auto* ramp = new Nomra::CColorRamp(9001, 255, 0, 0, 0, 0, 255);
    lib.InsertObject(9001, ramp);

    Nomra::CMarkerSymbol* m = MakeMarker(1001);
    m->SetColorRamp(ramp);
    lib.InsertObject(1001, m);
    AddInfo(lib, 1001, 1, "Точка");

    auto* l1 = new Nomra::CLineSymbol(2001);
    l1->SetWidth(50);
    l1->SetBeginMarker(m);
    // The second line has the same id as the first. Inserting both under 2001, in this order,
    // makes a symbol of two layers: width 50 first, then 20.
    auto* l2 = new Nomra::CLineSymbol(2001);
    l2->SetWidth(20);
    lib.InsertObject(2001, l1);
    lib.InsertObject(2001, l2);
    AddInfo(lib, 2001, 2, "Линия");
    auto* l3 = new Nomra::CLineSymbol(2002);
    l3->SetWidth(30);
    lib.InsertObject(2002, l3);
    AddInfo(lib, 2002, 2, "Тонкая линия");

    lib.InsertObject(3001, MakeArea(3001, 200, 150));
    lib.InsertObject(3001, MakeArea(3001, 300, 0));
    AddInfo(lib, 3001, 3, "Двойная штриховка");
    lib.InsertObject(3002, MakeArea(3002, 200, 150));
    AddInfo(lib, 3002, 3, "Штриховка");

    lib.InsertObject(5000, new Nomra::CNomra32Object(5000)); // of no wrapped kind

    auto* composite = new Nomra::CCompositeSymbolInfo(4001);
    composite->SetSymbolIds(3002, 2001);
    composite->m_strName = "Контур";
    lib.InsertSymbol(4001, composite);

    Attribute::Description* depth = Describe("Глубина", "DEPTH", Attribute::FloatAttr);
    lib.InsertAttrInfo(depth);
    Attribute::Value* v = depth->MakeValue();
    v->InitValue(_variant_t(2.5), &lib);
    depth->SetDefaultValue(v);
    Attribute::Description* number = Describe("Номер", "NO", Attribute::IntAttr);
    number->m_nValuesType = Attribute::EnumArray;
    for (LONG n : {1, 2, 3}) {
        Attribute::Value* e = number->MakeValue();
        // The enumerated values are filled in directly, so the initialized mark that goes with a
        // value has to be set by hand here; the default of 2.5 above goes through InitValue
        // instead.
        e->m_value = _variant_t(n);
        e->m_bInitialized = true;
        number->m_arValues.push_back(e);
    }
    lib.InsertAttrInfo(number);

    Nomra::CCtlgTree tree(CString("Main"));
    tree.InsertAt(0, new Nomra::CCtlgItem(10, Nomra::CCtlgItem::kindNode, 0, "Все знаки", ""));
    tree.InsertAt(1, new Nomra::CCtlgItem(1001, Nomra::CCtlgItem::kindTerminal, 1, "Точка", ""));
    tree.InsertAt(2, new Nomra::CCtlgItem(2001, Nomra::CCtlgItem::kindTerminal, 1, "Линия", ""));
    tree.InsertAt(3, new Nomra::CCtlgItem(4001, Nomra::CCtlgItem::kindTerminal, 1, "Контур", ""));
    if (!lib.PutCtlgTree(&tree, true))
        return std::string();
    // The file has to be saved and closed before the path is returned, because the tests open it
    // again through the server.
    lib.Save();
    lib.Close();
    return path;
}

void AutoObjects::SetUp()
{
    TestHive::SetUp();
    // TestHive::SetUp has to run first, so that the server registers itself in the test's own
    // hive.
    ASSERT_EQ(S_OK, DllRegisterServer());
    m_lib = NewLibrary();
    ASSERT_TRUE(m_lib);
}

void AutoObjects::TearDown()
{
    // The library object is released while the hive still exists; a test that released it earlier
    // leaves null, which SafeRelease skips.
    SafeRelease(m_lib);
    TestHive::TearDown();
}

INomralibrary* AutoObjects::NewLibrary()
{
    IClassFactory* factory = nullptr;
    if (FAILED(DllGetClassObject(CLSID_Nomralibrary, IID_IClassFactory, reinterpret_cast<void**>(&factory))))
        return nullptr;
    // The result of CreateInstance is not looked at: if it fails, the pointer stays null and
    // SetUp's assertion reports it.
    INomralibrary* lib = nullptr;
    factory->CreateInstance(nullptr, IID_INomralibrary, reinterpret_cast<void**>(&lib));
    factory->Release();
    return lib;
}

void AutoObjects::OpenSmall()
{
    m_small = BuildSmallLibrary(m_dir);
    ASSERT_FALSE(m_small.empty());
    ASSERT_EQ(S_OK, m_lib->Open(_bstr_t(m_small.c_str()).GetBSTR()));
}

void AutoObjects::OpenSample()
{
    ASSERT_EQ(S_OK, m_lib->Open(_bstr_t(NOMRA_SAMPLE_LIBRARY).GetBSTR()));
}

ISymbolInfo* AutoObjects::Info(LONG code)
{
    ISymbolInfo* p = nullptr;
    EXPECT_EQ(S_OK, m_lib->get_SymbolInfo(code, &p));
    return p;
}

_variant_t LateCall(IDispatch* d, const char16_t* name, WORD flags, std::vector<_variant_t> args, HRESULT* phr)
{
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    DISPID id = DISPID_UNKNOWN;
    HRESULT hr = d->GetIDsOfNames(IID_NULL, names, 1, 0, &id);
    _variant_t result;
    if (SUCCEEDED(hr)) {
        // DISPPARAMS takes arguments last first, so (a, b) is passed as [b, a]. The VARIANTs are
        // plain bitwise copies: args still owns any strings in them and frees them once.
        std::vector<VARIANT> reversed(args.rbegin(), args.rend());
        DISPPARAMS dp = {reversed.data(), nullptr, UINT(reversed.size()), 0};
        EXCEPINFO ei{};
        hr = d->Invoke(id, IID_NULL, 0, flags, &dp, &result, &ei, nullptr);
        // A failure raised by the member itself arrives as DISP_E_EXCEPTION; the caller gets the
        // real code from scode instead.
        if (hr == DISP_E_EXCEPTION)
            hr = ei.scode;
        SysFreeString(ei.bstrSource);
        SysFreeString(ei.bstrDescription);
    }
    // Without phr a failed call fails the test here; with it the caller judges the code, as tests
    // of refused calls need.
    if (phr)
        *phr = hr;
    else
        EXPECT_EQ(S_OK, hr) << "late-bound call failed";
    return result;
}

std::string Utf8(BSTR b)
{
    if (!b)
        return std::string();
    // The length comes from SysStringLen, so text after an embedded zero is kept. The route
    // through code page 1251 gives the same form as other text of the library.
    return cp1251::ToUtf8(cp1251::FromUtf16(std::u16string(b, SysStringLen(b))));
}

std::string Text(BSTR b)
{
    if (!b)
        return std::string();
    return cp1251::FromUtf16(std::u16string(b, SysStringLen(b)));
}

