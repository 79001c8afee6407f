// The library object and its collections: Open and Close, symbol lookup,
// Item bounds, enumerators, the catalog cache, and wrappers of a library
// that was closed.
#include <gtest/gtest.h>

#include "AutoFixture.h"
#include "testsupport/TestObjects.h"
#include "com/Activation.h"
#include "nomralib32/library/Nomra32Library.h"

namespace {

// Drives the library object through its COM interfaces, on a small library or the sample that the
// fixture opens, and in two tests compares the answers with the same file opened directly in the
// C++ model. Collections gathers the collections so that tests can put the same questions to all
// of them through late binding. Interface pointers are held raw, so the tests release by hand what
// they obtain. The order of calls matters most around Close: wrappers are collected while the
// library is open and questioned after it has gone.
class LibraryObject : public AutoObjects {};

// Count and Item of any of the five collections.
struct AnyCollection {
    // Borrowed: the struct neither adds nor releases a reference, so the collection must outlive
    // it.
    IDispatch* d;
    LONG Count() const
    {
        HRESULT hr = S_OK;
        return LONG(LateGet(d, u"Count", {}, &hr));
    }
    HRESULT Item(LONG i) const
    {
        HRESULT hr = S_OK;
        // The item itself is dropped at the end of the statement; only the HRESULT goes back to
        // the caller.
        LateGet(d, u"Item", {_variant_t(i)}, &hr);
        return hr;
    }
};

// The caller owns one reference to each entry. The getters' HRESULTs are not checked here; the
// pointers start as null, so a getter that hands nothing back leaves a null in the list for the
// caller to catch.
std::vector<IDispatch*> Collections(INomralibrary* lib)
{
    ISymbols* a = nullptr;
    ISymbolInfoCollection* b = nullptr;
    ICatalogNames* c = nullptr;
    IAttributes* d = nullptr;
    lib->get_Symbols(&a);
    lib->get_SymbolInfoCollection(&b);
    lib->get_CatalogNames(&c);
    lib->get_Attributes(&d);
    return {a, b, c, d};
}

TEST_F(LibraryObject, BeforeOpenEveryCollectionIsEmpty)
{
    for (IDispatch* c : Collections(m_lib)) {
        ASSERT_TRUE(c);
        EXPECT_EQ(0, AnyCollection{c}.Count());
        // Index 1 is a legal index that lies past a Count of 0, so the answer is E_FAIL, as for n
        // + 1 on a filled collection, and not E_INVALIDARG.
        EXPECT_EQ(E_FAIL, AnyCollection{c}.Item(1));
        c->Release();
    }
    ICatalog* catalog = nullptr;
    // S_FALSE is a success code, so SUCCEEDED would not reveal that no catalog came back; the null
    // pointer does.
    EXPECT_EQ(S_FALSE, m_lib->get_Catalog(_bstr_t("").GetBSTR(), &catalog));
    EXPECT_EQ(nullptr, catalog);
}

TEST_F(LibraryObject, SymbolInfoByCode)
{
    OpenSmall();
    // Three outcomes: codes of zero or less are bad arguments, a known code gives an object, and
    // an unknown positive code is S_OK with null. 9001 belongs to the last group although the
    // small library has a colour ramp with that object id: symbol codes and object ids are looked
    // up separately.
    const struct {
        LONG code;
        HRESULT hr;
        bool found;
    } cases[] = {{0, E_INVALIDARG, false}, {-5, E_INVALIDARG, false}, {1001, S_OK, true},
                 {4001, S_OK, true},       {1234, S_OK, false},      {9001, S_OK, false}};
    for (const auto& c : cases) {
        // Starts as a non-null junk value to prove that the getter writes its out parameter in
        // every case. For code 0, p must come back null even though the call fails.
        ISymbolInfo* p = reinterpret_cast<ISymbolInfo*>(1);
        EXPECT_EQ(c.hr, m_lib->get_SymbolInfo(c.code, &p)) << c.code;
        EXPECT_EQ(c.found, p != nullptr) << c.code;
        SafeRelease(p);
    }
}

TEST_F(LibraryObject, ItemBoundsOnEveryCollection)
{
    OpenSmall();
    for (IDispatch* c : Collections(m_lib)) {
        const AnyCollection any{c};
        const LONG n = any.Count();
        // With an empty collection the rows for index 1 and index n below could not hold, so the
        // library must fill each collection.
        EXPECT_GT(n, 0);
        // Indexes count from 1. With n = 3, indexes 0 and -1 are E_INVALIDARG, 1 and 3 succeed,
        // and 4 is E_FAIL: too low is a bad argument, too high is a failed lookup.
        const struct {
            LONG index;
            HRESULT hr;
        } cases[] = {{0, E_INVALIDARG}, {-1, E_INVALIDARG}, {1, S_OK}, {n, S_OK}, {n + 1, E_FAIL}};
        for (const auto& k : cases)
            EXPECT_EQ(k.hr, any.Item(k.index)) << k.index;
        c->Release();
    }
}

TEST_F(LibraryObject, SymbolsInAscendingObjectIdAndCountsAsTheModel)
{
    OpenSmall();
    // A second, independent copy of the same file, read without COM, supplies the expected counts
    // and ids.
    Nomra::CNomra32Library model;
    ASSERT_EQ(1, model.Open(m_small.c_str(), false));
    ISymbols* symbols = Get(&INomralibrary::get_Symbols);
    LONG n = 0;
    symbols->get_Count(&n);
    EXPECT_EQ(LONG(model.m_objects.size()), n);
    LONG i = 1;
    bool sawOther = false;
    for (const auto& entry : model.m_objects) {
        INomra32Object* o = nullptr;
        // The index moves on for the null entry as well, so the ids after object 5000 stay lined
        // up with the model's.
        ASSERT_EQ(S_OK, symbols->get_Item(i++, &o));
        if (entry.first == 5000) { // an object of no wrapped kind counts, as null
            EXPECT_EQ(nullptr, o);
            sawOther = true;
            continue;
        }
        ASSERT_TRUE(o);
        LONG id = 0;
        o->get_Id(&id);
        EXPECT_EQ(LONG(entry.first), id);
        o->Release();
    }
    // Without this the null case could go untested unnoticed, if the library no longer held object
    // 5000.
    EXPECT_TRUE(sawOther);
    symbols->Release();
    ISymbolInfoCollection* infos = Get(&INomralibrary::get_SymbolInfoCollection);
    infos->get_Count(&n);
    EXPECT_EQ(LONG(model.m_symbols.size()), n);
    infos->Release();
}

TEST_F(LibraryObject, EnumeratorNextSkipResetClone)
{
    // Traced with n = 5: Next(1) moves to position 1, where the clone is made. Next(7) then
    // delivers the remaining 4 with S_FALSE, and another Next delivers 0. The clone, still at 1,
    // delivers 4 with S_OK because it was asked for exactly what is left. After Reset, Skip(5)
    // reaches the end with S_OK and Skip(1) finds nothing to pass over.
    OpenSmall();
    ISymbolInfoCollection* infos = Get(&INomralibrary::get_SymbolInfoCollection);
    LONG n = 0;
    infos->get_Count(&n);
    IUnknown* unk = nullptr;
    ASSERT_EQ(S_OK, infos->get__NewEnum(&unk));
    IEnumVARIANT* e = QueryAs<IEnumVARIANT>(unk, IID_IEnumVARIANT);
    unk->Release();
    infos->Release(); // the enumerator keeps the collection
    ASSERT_TRUE(e);

    // Room for the largest request below, n + 2, since the caller must supply as many slots as it
    // asks for.
    std::vector<VARIANT> items(size_t(n) + 2);
    ULONG fetched = 0;
    EXPECT_EQ(S_OK, e->Next(1, items.data(), &fetched));
    EXPECT_EQ(1u, fetched);
    EXPECT_EQ(VT_DISPATCH, items[0].vt);
    // A fetched VARIANT owns a reference, so it is cleared before the next call fills the same
    // slot; otherwise that reference would leak.
    VariantClear(&items[0]);

    IEnumVARIANT* clone = nullptr;
    ASSERT_EQ(S_OK, e->Clone(&clone));
    // past the end: what is left, S_FALSE
    EXPECT_EQ(S_FALSE, e->Next(ULONG(n) + 2, items.data(), &fetched));
    EXPECT_EQ(ULONG(n - 1), fetched);
    for (ULONG i = 0; i < fetched; ++i)
        VariantClear(&items[i]);
    EXPECT_EQ(S_FALSE, e->Next(1, items.data(), &fetched));
    EXPECT_EQ(0u, fetched);
    // the clone goes on from where it was made
    EXPECT_EQ(S_OK, clone->Next(ULONG(n - 1), items.data(), &fetched));
    EXPECT_EQ(ULONG(n - 1), fetched);
    for (ULONG i = 0; i < fetched; ++i)
        VariantClear(&items[i]);
    EXPECT_EQ(S_OK, e->Reset());
    EXPECT_EQ(S_OK, e->Skip(ULONG(n)));
    EXPECT_EQ(S_FALSE, e->Skip(1));
    clone->Release();
    e->Release();
}

TEST_F(LibraryObject, CatalogNamesEnumerateAsTextsInLibraryOrder)
{
    OpenSample();
    Nomra::CNomra32Library model;
    ASSERT_EQ(1, model.Open(NOMRA_SAMPLE_LIBRARY, false));
    std::vector<std::string> expected;
    // GetNext returns the name at pos and moves pos on, so the loop has no step of its own and
    // ends when pos becomes null.
    for (POSITION pos = model.GetCatalogNames().GetHeadPosition(); pos;)
        expected.push_back(model.GetCatalogNames().GetNext(pos).GetString());
    // The order can only be checked with at least two names.
    ASSERT_GE(expected.size(), 2u);

    ICatalogNames* names = Get(&INomralibrary::get_CatalogNames);
    IUnknown* unk = nullptr;
    ASSERT_EQ(S_OK, names->get__NewEnum(&unk));
    IEnumVARIANT* e = QueryAs<IEnumVARIANT>(unk, IID_IEnumVARIANT);
    unk->Release();
    std::vector<std::string> got;
    VARIANT v;
    ULONG fetched = 0;
    // One item is asked for at a time, so S_FALSE means that nothing was fetched and there is
    // nothing to clear after the loop.
    while (e->Next(1, &v, &fetched) == S_OK) {
        EXPECT_EQ(VT_BSTR, v.vt);
        // The flag true makes _bstr_t copy the string, so VariantClear remains the one to free the
        // original. Attaching it instead would free it twice.
        got.push_back(static_cast<const char*>(_bstr_t(v.bstrVal, true)));
        VariantClear(&v);
    }
    EXPECT_EQ(expected, got);
    e->Release();
    names->Release();
}

TEST_F(LibraryObject, CatalogCacheByExactName)
{
    OpenSample();
    BSTR name = nullptr;
    m_lib->get_DefaultCatalogName(&name);
    // The flag false attaches the string, so defaultName frees it and no SysFreeString is needed.
    const _bstr_t defaultName(name, false);
    // The pointer returned carries no reference of its own. It stays usable only while the
    // library's cache holds the catalog, which also makes comparing addresses meaningful: a living
    // object's address cannot be reused.
    auto catalog = [&](const _bstr_t& n, HRESULT expected) {
        ICatalog* c = nullptr;
        EXPECT_EQ(expected, m_lib->get_Catalog(n.GetBSTR(), &c));
        if (c)
            c->Release(); // the cache keeps it
        return c;
    };
    // An empty name yields the default catalog, yet it is cached under the name as given. That is
    // why it differs from byName as an object while both report the same name.
    ICatalog* empty = catalog("", S_OK);
    ICatalog* byName = catalog(defaultName, S_OK);
    ASSERT_TRUE(empty && byName);
    EXPECT_EQ(empty, catalog("", S_OK));
    EXPECT_EQ(byName, catalog(defaultName, S_OK));
    EXPECT_NE(empty, byName); // two entries over two trees
    BSTR caption = nullptr;
    empty->get_Name(&caption);
    EXPECT_EQ(Utf8(defaultName.GetBSTR()), Utf8(caption));
    SysFreeString(caption);
    // another letter case is another cache entry: another tree, or none
    std::string lower = Text(defaultName.GetBSTR());
    for (char& ch : lower)
        ch = char(std::tolower(static_cast<unsigned char>(ch)));
    lower[0] = lower[0] == 'Г' ? 'г' : lower[0];
    ICatalog* otherCase = nullptr;
    const HRESULT hr = m_lib->get_Catalog(_bstr_t(lower.c_str()).GetBSTR(), &otherCase);
    // Either answer is accepted: no match, with S_FALSE and null, or a catalog that is neither of
    // the two already cached. What is ruled out is a cache hit that ignores letter case.
    EXPECT_TRUE(hr == S_FALSE ? otherCase == nullptr : otherCase != byName && otherCase != empty);
    SafeRelease(otherCase);
    EXPECT_EQ(nullptr, catalog("Нет такого каталога", S_FALSE));
    EXPECT_EQ(nullptr, catalog("Нет такого каталога", S_FALSE)); // not cached
}

TEST_F(LibraryObject, OpenOfAMissingOrDamagedFileFails)
{
    // A missing file, an existing file that is no library and a null name all give E_FAIL, so the
    // caller cannot tell them apart by the code.
    EXPECT_EQ(E_FAIL, m_lib->Open(_bstr_t((m_dir + "/none.nomra").c_str()).GetBSTR()));
    EXPECT_EQ(E_FAIL, m_lib->Open(_bstr_t("/etc/passwd").GetBSTR()));
    EXPECT_EQ(E_FAIL, m_lib->Open(nullptr));
}

// Every kind of wrapper of a closed library refuses its calls; catalogs own
// their trees and go on working; nothing reaches freed model objects.
TEST_F(LibraryObject, WrappersOfAClosedLibraryAreRefused)
{
    // The wrappers must all be obtained before Close, while the library can still supply them.
    OpenSmall();
    ISymbolInfo* marker = Info(1001);
    IVariantSymbol* layer = nullptr;
    ASSERT_EQ(S_OK, marker->get_Symbol(&layer));
    ISymbolInfo* composite = Info(4001);
    IColorRamp* ramp = Object<IColorRamp>(9001, IID_IColorRamp);
    IFillSymbol* fill = Object<IFillSymbol>(3001, IID_IFillSymbol);
    IAttributes* attrs = Get(&INomralibrary::get_Attributes);
    IAttrInfo* attr = nullptr;
    attrs->get_Item(1, &attr);
    IAttrValue* value = nullptr;
    attr->MakeValue(&value);
    ICatalog* catalog = nullptr;
    m_lib->get_Catalog(_bstr_t("").GetBSTR(), &catalog);
    ISymbols* symbols = Get(&INomralibrary::get_Symbols);
    IUnknown* unk = nullptr;
    symbols->get__NewEnum(&unk);
    IEnumVARIANT* e = QueryAs<IEnumVARIANT>(unk, IID_IEnumVARIANT);
    unk->Release();
    // Several calls above drop their HRESULTs, so their results are checked here together, before
    // the calls below go through these pointers.
    ASSERT_TRUE(marker && layer && composite && ramp && fill && attr && value && catalog && e);

    ASSERT_EQ(S_OK, m_lib->Close());
    BSTR b = nullptr;
    LONG id = 0;
    double scale = 0;
    VARIANT_BOOL flag = 0;
    SymbolType type;
    OLE_COLOR colour = 0;
    IVariantSymbol* next = nullptr;
    EXPECT_EQ(E_LIBRARYCLOSED_CODE, marker->get_Name(&b));
    EXPECT_EQ(E_LIBRARYCLOSED_CODE, marker->get_Symbol(&next));
    EXPECT_EQ(E_LIBRARYCLOSED_CODE, layer->get_Id(&id));
    EXPECT_EQ(E_LIBRARYCLOSED_CODE, layer->put_Scale(2.0));
    EXPECT_EQ(E_LIBRARYCLOSED_CODE, layer->get_Scale(&scale));
    EXPECT_EQ(E_LIBRARYCLOSED_CODE, composite->get_Type(&type));
    EXPECT_EQ(E_LIBRARYCLOSED_CODE, ramp->get_Dark(&colour));
    EXPECT_EQ(E_LIBRARYCLOSED_CODE, fill->get_NextLayer(&next));
    EXPECT_EQ(E_LIBRARYCLOSED_CODE, attr->get_Name(&b));
    EXPECT_EQ(E_LIBRARYCLOSED_CODE, value->get_IsInitialized(&flag));
    EXPECT_EQ(E_LIBRARYCLOSED_CODE, value->put_Value(_variant_t(LONG(2))));
    // the enumerator's snapshot holds wrappers, which refuse as well
    VARIANT v;
    ULONG fetched = 0;
    ASSERT_EQ(S_OK, e->Next(1, &v, &fetched));
    // QueryAs adds a reference beside the one the VARIANT owns, so first is released and v cleared
    // separately.
    INomra32Object* first = QueryAs<INomra32Object>(v.pdispVal, IID_INomra32Object);
    EXPECT_EQ(E_LIBRARYCLOSED_CODE, first->get_Id(&id));
    first->Release();
    VariantClear(&v);
    // the collections are emptied
    LONG n = -1;
    symbols->get_Count(&n);
    EXPECT_EQ(0, n);
    // a catalog handed out before keeps its own tree
    EXPECT_EQ(S_OK, catalog->get_Name(&b));
    EXPECT_EQ("Main", Text(b));
    SysFreeString(b);

    // the library object may go first
    SafeRelease(m_lib);
    // The refusal must not need the library object: the wrapper still answers with the same code
    // after the test has given up its reference to it.
    EXPECT_EQ(E_LIBRARYCLOSED_CODE, layer->get_Id(&id));
    // The element type is spelled out because the pointers are of different interface types, from
    // which a bare braced list could not deduce one.
    for (IUnknown* p : std::initializer_list<IUnknown*>{marker, layer, composite, ramp, fill, attrs, attr, value,
                                                        catalog, symbols, e})
        p->Release();
}

TEST_F(LibraryObject, OpenWhileOpenClosesTheFirstLibrary)
{
    OpenSmall();
    ISymbolInfo* before = Info(1001);
    ASSERT_TRUE(before);
    // Opened on the same library object with no Close in between.
    OpenSample();
    BSTR b = nullptr;
    // The old wrapper is not rebound to the new library, even though code 1001 exists there too,
    // as the lookup below shows.
    EXPECT_EQ(E_LIBRARYCLOSED_CODE, before->get_Name(&b));
    before->Release();
    ISymbolInfo* after = Info(1001);
    ASSERT_TRUE(after);
    EXPECT_EQ(S_OK, after->get_Name(&b));
    SysFreeString(b);
    after->Release();
}

TEST_F(LibraryObject, InterfaceAnswers)
{
    OpenSmall();
    ISymbolInfo* plain = Info(1001);
    ISymbolInfo* composite = Info(4001);
    // The graphic objects are fetched as plain IUnknown, so what they are shows only in their
    // answers to QueryInterface.
    IUnknown* marker = Object<IUnknown>(1001, IID_IUnknown);
    IUnknown* line = Object<IUnknown>(2001, IID_IUnknown);
    IUnknown* fill = Object<IUnknown>(3001, IID_IUnknown);
    IUnknown* ramp = Object<IUnknown>(9001, IID_IUnknown);
    ICatalog* catalog = nullptr;
    m_lib->get_Catalog(_bstr_t("").GetBSTR(), &catalog);
    ICatalogItems* items = nullptr;
    catalog->get_CatalogItems(&items);
    ICatalogItem* item = nullptr;
    items->get_Item(1, &item);
    // The rows with false matter as much as the others, because clients can tell kinds apart by
    // asking. A composite answers to ISymbolInfo as well, but a plain info refuses
    // ICompositeSymbolInfo; a ramp is an INomra32Object but no IVariantSymbol.
    const struct {
        const char* what;
        IUnknown* object;
        const IID* iid;
        bool answers;
    } cases[] = {
        {"library", m_lib, &IID_ISupportErrorInfo, true},
        {"library", m_lib, &IID_INomra32Object, false},
        {"info", plain, &IID_ISymbolInfo, true},
        {"info", plain, &IID_INomra32Object, false},
        {"info", plain, &IID_ICompositeSymbolInfo, false},
        {"composite", composite, &IID_ICompositeSymbolInfo, true},
        {"composite", composite, &IID_ISymbolInfo, true},
        {"composite", composite, &IID_IDispatch, true},
        {"composite", composite, &IID_INomra32Object, false},
        {"marker", marker, &IID_IMarkerSymbol, true},
        {"marker", marker, &IID_IVariantSymbol, true},
        {"marker", marker, &IID_INomra32Object, true},
        {"marker", marker, &IID_ILineSymbol, false},
        {"line", line, &IID_ILineSymbol, true},
        {"line", line, &IID_INomra32Object, true},
        {"fill", fill, &IID_IFillSymbol, true},
        {"fill", fill, &IID_IVariantSymbol, true},
        {"ramp", ramp, &IID_IColorRamp, true},
        {"ramp", ramp, &IID_INomra32Object, true},
        {"ramp", ramp, &IID_IVariantSymbol, false},
        {"catalog", catalog, &IID_ICatalogTable, false},
        {"item", item, &IID_ICatalogTable, false},
        {"item", item, &IID_ISymbolAttr, false},
        {"items", items, &IID_IAttrCluster, false},
        {"catalog", catalog, &IID_IAttrPosition, false},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(c.object) << c.what;
        IUnknown* p = nullptr;
        const HRESULT hr = c.object->QueryInterface(*c.iid, reinterpret_cast<void**>(&p));
        EXPECT_EQ(c.answers ? S_OK : E_NOINTERFACE, hr) << c.what << " " << GuidToString(*c.iid).GetString();
        // An interface that was granted came with a reference of its own, which is given back
        // here.
        SafeRelease(p);
    }
    // m_lib appears in the table but not in this list, since the test took no reference to it.
    for (IUnknown* p : std::initializer_list<IUnknown*>{plain, composite, marker, line, fill, ramp, catalog, items, item})
        p->Release();
}

TEST_F(LibraryObject, ErrorInfoIsSupportedForTheLibraryInterfaceOnly)
{
    ISupportErrorInfo* s = QueryAs<ISupportErrorInfo>(m_lib, IID_ISupportErrorInfo);
    ASSERT_TRUE(s);
    EXPECT_EQ(S_OK, s->InterfaceSupportsErrorInfo(IID_INomralibrary));
    // S_FALSE is this method's way of saying no. As it is also a success code, the exact value is
    // compared.
    EXPECT_EQ(S_FALSE, s->InterfaceSupportsErrorInfo(IID_ISymbols));
    s->Release();
}

} // namespace
