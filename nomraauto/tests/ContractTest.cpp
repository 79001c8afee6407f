// The automation contract, transcribed by hand from the contract's tables,
// compared with what the server's type library reports through the
// type-information API. Types are written as the type information shows
// them: OLE_COLOR as ulong, OLE_HANDLE as long, IPictureDisp as IDispatch,
// an interface of the library as "Name*".
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "com/Activation.h"
#include "com/TypeLib.h"
#include "framework/Codepage.h"
#include "nomraauto/NomraAuto.h"

// The raw description behind the type library. The tests read it where the type-information API
// looks members up by DISPID and so cannot tell a get from a put.
extern "C" const ComTypeLibDesc* ComGetTypeLibResource(int id);

namespace {

// One expected interface. The iid text has to match GuidToString exactly, braces and capitals
// included; base is the direct parent, not the root.
struct InterfaceRow {
    const char* name;
    const char* iid;
    const char* base;
    // True expects a dispatch type with the dual flag, false a plain interface without it.
    bool dual;
    const char16_t* help; // null: none
};

// The 22 rows are 21 dual interfaces and one plain one, ICatalogTable, which agrees with the
// counts by kind tested further down.
const InterfaceRow Interfaces[] = {
    {"INomra32Object", "{EE7857E1-13C5-439F-861C-779D20E07F0E}", "IDispatch", true, u"Symbol library root interface"},
    {"INomralibrary", "{B0D12A6C-22A0-4ED9-8161-1BB68B4B4FE8}", "IDispatch", true, u"Symbol Library Interface"},
    {"ISymbolInfo", "{E907CA3B-0921-4BD2-A633-38EFED7C786B}", "INomra32Object", true, u"Инфо условного знака"},
    {"ICompositeSymbolInfo", "{6D11E146-4445-47EF-9C5C-6BEA74F0406B}", "INomra32Object", true, u"Инфо составного условного знака"},
    {"IVariantSymbol", "{34409330-B998-4D35-9C47-A326321FB01A}", "INomra32Object", true, u"Base symbol interface (graph. primitive)"},
    {"IMarkerSymbol", "{1C0E4458-18FE-4EC2-8069-9C1173FFC0CB}", "IVariantSymbol", true, u"Marker symbol (graph. primitive)"},
    {"ILineSymbol", "{47B61867-3B93-438A-AFA1-425E60938C6B}", "IVariantSymbol", true, u"Line symbol (graph. primitive)"},
    {"IFillSymbol", "{F4E5EDC1-2FD1-406C-B8FC-7C965F77470B}", "IVariantSymbol", true, u"Fill symbol (graph. primitive)"},
    {"IColorRamp", "{BC0BE21D-13B0-46DC-95DD-FF4ED8F6931D}", "INomra32Object", true, u"Color ramp, defined by 2 RGB color values"},
    {"ICatalog", "{E5248B32-3FA0-461A-BD5E-A5AAF9E9E11E}", "IDispatch", true, u"Symbol catalog"},
    {"ICatalogItem", "{E49A08EF-1C3C-4DCE-844C-FB442D49104F}", "IDispatch", true, u"Symbols catalog element"},
    {"ICatalogTable", "{F36AD4B5-883F-4FE1-8E84-A64304E0E216}", "IUnknown", false, u"Table"},
    {"ICatalogItems", "{34AE701E-1F57-44C0-BE23-F2CC37C8C5CE}", "IDispatch", true, u"ICatalogItem collection"},
    {"ICatalogNames", "{CFDE1414-32A7-4BDE-8BF5-F34C7B86E888}", "IDispatch", true, u"Catalog names collection"},
    {"IAttributes", "{13B0EF92-725C-4E17-999A-BE69A2E0D883}", "IDispatch", true, nullptr},
    {"ISymbolInfoCollection", "{3A618D88-9F51-49C8-975D-EB07F9CE90CE}", "IDispatch", true, u"Symbol collection"},
    {"ISymbols", "{927FB0CB-24F6-465F-9874-D76F0D3CDE33}", "IDispatch", true, u"Graphics primitives collection"},
    {"IAttrInfo", "{770DF32A-66CD-416F-9F72-82D079F8A4C0}", "IDispatch", true, u"Attribute description"},
    {"IAttrValue", "{74D0003B-E071-4AAE-8FCE-FAB966CC4CA4}", "IDispatch", true, u"Attribute Value"},
    {"ISymbolAttr", "{32A63AB0-24ED-45A5-9A9D-12425CE166A1}", "IDispatch", true, u"Symbol attributes"},
    {"IAttrPosition", "{7DB0FDB2-ADB6-4C83-A256-4475B5C70EEC}", "IDispatch", true, u"Interface, describing attribute cluster position"},
    {"IAttrCluster", "{CF447EB4-1784-4AE1-8A24-BA356ED3B0D8}", "IDispatch", true, u"Attribute cluster, as displayed near symbol"},
};

// interface, "kind Name DISPID (params) -> value", help string
struct MemberRow {
    // Rows are grouped by this name, and within a group their order is the expected vtable order.
    // Inherited members are not repeated: IMarkerSymbol has no row for Id or Scale.
    const char* iface;
    // Compared letter for letter with what Signature builds, so spacing, the order of "opt" and
    // "in" and the default values all matter.
    const char* signature;
    const char16_t* help;
};

// The three members that every collection shares. ITEM must be a string literal, because it is
// joined to the text before it: "BSTR" gives "get Item 0 (in long Index) -> BSTR". DISPIDs -4 and
// 0 are the standard ones for the enumerator and the default member.
#define COLLECTION(I, ITEM)                                                         \
    {I, "get _NewEnum -4 () -> IUnknown", u"property _NewEnum"},                    \
    {I, "get Item 0 (in long Index) -> " ITEM, u"property Item"},                   \
    {I, "get Count 1 () -> long", u"property Count"}

// A property that can be written has two rows with one DISPID, the get before the put, as Scale
// has with 22. A put's value has no name, so just its type appears.
const MemberRow Members[] = {
    {"INomra32Object", "get Id 50 () -> long", u"Object unique identifier"},

    {"INomralibrary", "method Open 1 (in BSTR path)", u"Open Library"},
    {"INomralibrary", "method Close 2 ()", u"Close library"},
    {"INomralibrary", "get SymbolInfo 0 (in long SymbolId) -> ISymbolInfo*", u"Symbol by id (b-code)"},
    {"INomralibrary", "get SymbolInfoCollection 4 () -> ISymbolInfoCollection*", u"Symbol collection"},
    {"INomralibrary", "get Symbols 5 () -> ISymbols*", u"Graphical primitives collection"},
    {"INomralibrary", "get CatalogNames 6 () -> ICatalogNames*", u"Names of symbol catalogs in library"},
    {"INomralibrary", "get Catalog 7 (in BSTR Name) -> ICatalog*", u"Symbol catalog"},
    {"INomralibrary", "get DefaultCatalogName 8 () -> BSTR", u"Default catalog name"},
    {"INomralibrary", "get Attributes 9 () -> IAttributes*", u"Attribute description list"},

    {"ISymbolInfo", "get Symbol 0 () -> IVariantSymbol*", u"Symbol graphics"},
    {"ISymbolInfo", "get Name 2 () -> BSTR", u"Short description"},
    {"ISymbolInfo", "get Description 3 () -> BSTR", u"Long description, comments"},
    {"ISymbolInfo", "get Type 4 () -> SymbolType", u"Геометрический тип символа"},
    {"ISymbolInfo", "get Attributes 5 () -> ISymbolAttr*", u"Attributes associated with symbol"},

    {"ICompositeSymbolInfo", "get FillSymbol 25 () -> IVariantSymbol*", u"Условный знак заливки"},
    {"ICompositeSymbolInfo", "get OutlineSymbol 26 () -> IVariantSymbol*", u"Условный знак обводки"},

    {"IVariantSymbol", "get NextLayer 21 () -> IVariantSymbol*", u"Next symbol layer"},
    {"IVariantSymbol", "get Scale 22 () -> double", u"Get current symbol scale"},
    {"IVariantSymbol", "put Scale 22 (in double)", u"Set symbol scale"},
    {"IVariantSymbol", "get RealScale 23 () -> bool", u"Get \"Draw Details\" flag"},
    {"IVariantSymbol", "put RealScale 23 (in bool)", u"Set \"Draw Details\" flag"},
    {"IVariantSymbol", "get Color 24 (in long* totalColors, in long* currentColor) -> ulong", u"Цвет символа"},
    {"IVariantSymbol", "get IsColorRange 25 () -> bool", u"property IsColorRange"},

    {"IMarkerSymbol",
     "method Paint 1 (in long hdc, in int x, in int y, opt in int angle=0, opt in bool inColor=0, opt in ulong "
     "dwOwnerClr=0, opt in double nCoeff=1)",
     u"Draw marker at (x,y) position, turned by angle, possibly with outer color"},
    {"IMarkerSymbol", "get FontName 2 () -> BSTR", u"Font name (without extension)"},
    {"IMarkerSymbol", "get SymbolPos 3 () -> int", u"Character number in font"},
    {"IMarkerSymbol", "get Height 4 () -> int", u"Character cell height"},
    {"IMarkerSymbol", "get Width 5 () -> int", u"Character cell width"},
    {"IMarkerSymbol", "get HGlyph 6 () -> int", u"Glyph height"},
    {"IMarkerSymbol", "get WGlyph 7 () -> int", u"Glyph width"},
    {"IMarkerSymbol", "get OffsetX 8 () -> int", u"X offset of marker center"},
    {"IMarkerSymbol", "get OffsetY 9 () -> int", u"Y offset of marker center"},
    {"IMarkerSymbol", "get Flags 10 () -> int", u"Marker flags OR'ed"},
    {"IMarkerSymbol", "method CreateEnhancedMetaFile 11 (in BSTR filename)", u"method CreateEnhancedMetaFile"},
    {"IMarkerSymbol", "get Picture 12 (in int angle) -> IDispatch", u"property Picture"},

    {"ILineSymbol",
     "method Paint 1 (in long hdc, in SAFEARRAY(_POINTL) points, opt in int OffsetX=0, opt in int OffsetY=0, opt in "
     "double Scale=1, opt in bool OneLayer=0)",
     u"Draw line, points are passed as an array of POINT's, offset{X,Y} = pattern offset"},
    {"ILineSymbol", "get Offset 2 () -> int", u"Pattern offset from line start"},
    {"ILineSymbol", "get BeginMarkerOffset 3 () -> int", u"Start arrow offset"},
    {"ILineSymbol", "get EndMarkerOffset 4 () -> int", u"End arrow offset"},
    {"ILineSymbol", "get Width 5 () -> int", u"Line width (0.01mm)"},
    {"ILineSymbol", "get Template 6 () -> BSTR", u"0 = delay , 1 = dash , 2 = . , 3 = | , 4 = marker , 5 = / , 6 = \\"},
    {"ILineSymbol", "get Dash 7 () -> int", u"Dash length (0.01mm)"},
    {"ILineSymbol", "get Delay 8 () -> int", u"Delay length (0.01mm)"},
    {"ILineSymbol", "get Gap 9 () -> int", u"Gap length (0.01mm)"},
    {"ILineSymbol", "get Marker 10 () -> IMarkerSymbol*", u"Marker used in line template"},
    {"ILineSymbol", "get BeginMarker 11 () -> IMarkerSymbol*", u"Start arrow"},
    {"ILineSymbol", "get EndMarker 12 () -> IMarkerSymbol*", u"End arrow"},
    {"ILineSymbol", "get Style 13 () -> int", u"Line style (currently undocumented)"},

    {"IFillSymbol",
     "method Paint 1 (in long hdc, in int left, in int top, in int right, in int bottom, opt in bool bOneLayer=0)",
     u"Fill rect, assume polygon clipping region selected, all coords in LP"},
    {"IFillSymbol", "get GridType 2 () -> GridType", u"Type of Fill Symbol"},
    {"IFillSymbol", "get Line 3 () -> ILineSymbol*", u"Line used in hatch"},
    {"IFillSymbol", "get Marker 4 () -> IMarkerSymbol*", u"Crap element"},
    {"IFillSymbol", "get Outline 5 () -> ILineSymbol*", u"Bounding line"},
    {"IFillSymbol", "get PeriodX 6 () -> int", u"Grid period by X (0.01mm)"},
    {"IFillSymbol", "get PeriodY 7 () -> int", u"Grid period by Y (0.01mm)"},
    {"IFillSymbol", "get OffsetX 8 () -> int", u"Grid offset by X (0.01mm)"},
    {"IFillSymbol", "get OffsetY 9 () -> int", u"Grid offset by Y (0.01mm)"},
    {"IFillSymbol", "get Flags 10 () -> int", u"Fill flags (bitwise OR'ed)"},
    {"IFillSymbol", "get DotSize 11 () -> int", u"Dot size if no marker element"},
    {"IFillSymbol", "get Picture 12 () -> IDispatch", u"Raster or metafile (for corresponding types)"},
    {"IFillSymbol", "method CreateEnhancedMetaFile 13 (in BSTR filename)", u"method CreateEnhancedMetaFile"},

    {"IColorRamp", "method ColorValue 1 (in int Current, in int Total) -> ulong",
     u"Get color value of \"Current\" color of \"Total\" colors in ramp"},
    {"IColorRamp", "get Light 2 () -> ulong", u"Dark side of the color ramp"},
    {"IColorRamp", "get Dark 3 () -> ulong", u"Light side of the color ramp"},

    {"ICatalog", "get CatalogItems 1 () -> ICatalogItems*", u"Items collection"},
    {"ICatalog", "get Name 2 () -> BSTR", u"Catalog name"},
    {"ICatalog", "method Find 3 (in int eid) -> ICatalogItem*", u"Find element by identifier"},
    {"ICatalog", "method FindIndex 4 (in int eid) -> int", u"Find element index by identifier"},

    {"ICatalogItem", "get Id 1 () -> long", u"Object unique identifier"},
    {"ICatalogItem", "get Level 2 () -> long", u"Hierarchy level"},
    {"ICatalogItem", "get Name 3 () -> BSTR", u"Short description"},
    {"ICatalogItem", "get Comment 4 () -> BSTR", u"Long description"},
    {"ICatalogItem", "get Type 5 () -> CatalogItemType", u"Element type"},

    {"ICatalogTable", "get Item 0 (in int x, in int y, in int z, in int c) -> ICatalogItem*", nullptr},
    {"ICatalogTable", "get DimensionCount 1 () -> int", nullptr},
    {"ICatalogTable", "get DimensionName 2 (in int dim) -> BSTR", nullptr},
    {"ICatalogTable", "get DimensionSize 5 (in int dim) -> int", nullptr},
    {"ICatalogTable", "get RowColumnName 3 (in int dim, in int Index) -> BSTR", nullptr},
    {"ICatalogTable", "get Items 4 () -> ICatalogItems*", nullptr},

    COLLECTION("ICatalogItems", "ICatalogItem*"),
    COLLECTION("ICatalogNames", "BSTR"),
    COLLECTION("IAttributes", "IAttrInfo*"),
    COLLECTION("ISymbolInfoCollection", "ISymbolInfo*"),
    COLLECTION("ISymbols", "INomra32Object*"),

    {"IAttrInfo", "method MakeValue 1 () -> IAttrValue*", u"Make value of that type"},
    {"IAttrInfo", "method CheckValue 10 (in IAttrValue* ai) -> bool", u"Check if value conforms with this description"},
    {"IAttrInfo", "get DbfField 2 () -> BSTR", u"Name of the DBF field when exporting/importing attributes to/from tables"},
    {"IAttrInfo", "get Name 3 () -> BSTR", u"Attribute Name"},
    {"IAttrInfo", "get Type 4 () -> AttrType", u"Attribute Type"},
    {"IAttrInfo", "get Mandatory 5 () -> bool", u"Whether this attribute is mandatory if object may have it"},
    {"IAttrInfo", "get Flags 6 () -> int", u"Flags from \"AttrInfoFlags\" enumeration"},
    {"IAttrInfo", "get DefaultValue 7 () -> IAttrValue*", u"Default or demonstrative value of this type"},
    {"IAttrInfo", "get PossibleValues 8 () -> SAFEARRAY(VARIANT)", u"Possible values of the type, may be enumeration or interval"},
    {"IAttrInfo", "get PossibleValuesType 9 () -> IntervalType", u"Type of possible values array"},

    {"IAttrValue", "get Value 0 () -> VARIANT", nullptr},
    {"IAttrValue", "put Value 0 (in VARIANT)", u"Setting value this way is not recommended, use InitValue instead"},
    {"IAttrValue", "get Description 1 () -> IAttrInfo*", u"Type of this value"},
    {"IAttrValue", "get IsInitialized 2 () -> bool", u"Is value initialized (e.g. with numeric value, default zero may be meaningful)"},
    {"IAttrValue", "method InitValue 3 (in VARIANT v, opt in INomralibrary* lib=0) -> bool", u"Set value and check, if it's correct"},

    {"ISymbolAttr", "get Position 1 (in int Index) -> IAttrPosition*", u"Attribute cluster positions, assotiated with this symbol"},
    {"ISymbolAttr", "get PositionCount 2 () -> int", u"Position count"},
    {"ISymbolAttr", "get Attributes 3 () -> IAttributes*", u"Attribute list"},
    {"ISymbolAttr", "get Flags 4 (in IAttrInfo* ai) -> int", u"Attribute flags"},

    {"IAttrPosition", "get Position 0 () -> AttrPosition", nullptr},
    {"IAttrPosition", "get Formula 1 () -> BSTR", nullptr},
    {"IAttrPosition", "get Size 2 () -> int", nullptr},

    {"IAttrCluster", "get SizeHIMETRIC 1 (in long hdc) -> tagSIZE", nullptr},
    {"IAttrCluster", "get Size 2 (long hdc, in double Scale) -> tagSIZE", nullptr},
    {"IAttrCluster", "get Text 3 () -> BSTR", nullptr},
    {"IAttrCluster", "get Position 4 () -> IAttrPosition*", nullptr},
};

// One expected enumeration. The constants are a single string in declaration order, so a changed
// name, value or order, or an extra constant, makes the comparison fail.
struct EnumRow {
    const char* name;
    const char16_t* help;
    const char* constants; // "Name=value ..."
};

// Values need not be consecutive: CatalogItemType goes 0, 1, 4, 9, and the flag enumerations use
// powers of two.
const EnumRow Enums[] = {
    {"CatalogItemType", u"Vertex type in symbol catalog", "Intermediate=0 Table=1 Reference=4 Terminal=9"},
    {"AttrType",
     u"Types of attributes:\nRefAttr = reference to symbol, stored as symbol id\nMarkerAttr = (not documented)\n"
     u"AzimuthAttr = azimuth\nCellAttr = map cell \"VI-12\"\nIntAttr = integer value\nFloatAttr = double value\n"
     u"IntervalAttr = interval, one of described in \"IntervalType\"",
     "RefAttr=0 MarkerAttr=1 AzimuthAttr=2 CellAttr=3 IntAttr=4 FloatAttr=5 IntervalAttr=6 TextAttr=7"},
    {"IntervalType",
     u"Types of intervals and possible value arrays:\n EnumArray is pure enumeartion of values\n"
     u" ClosedInterval ~ \"12 - 18\"\n OpenInterval ~ \">12,<18\"\n LeftOpenInterval ~ \"<18\"\n"
     u" RightOpenInterval ~ \">12\"\n DeltaInterval ~ \"15[3]\"\n NumberInterval is unique number ~ \"18\"\n ",
     "NoArray=0 EnumArray=1 ClosedInterval=2 OpenInterval=3 LeftOpenInterval=4 RightOpenInterval=5 DeltaInterval=6 "
     "NumberInterval=7 TextArray=8"},
    {"SymbolType", u"Geometry types of underlying symbols", "None=0 Marker=1 Line=2 Poly=3 Other=4"},
    {"AttrPosition", nullptr,
     "InvalidPosition=0 NW=1 NN=2 NE=3 EE=4 SE=5 SS=6 SW=7 WW=8 AboveLine=9 UnderLine=10 OnLine=11 Ref=12 "
     "InsidePoly=13 OnPolyBorder=14"},
    {"AttrInfoFlags", u"AngleAttr = whether this attribute means symbol rotation", "AngleAttr=1"},
    {"MarkerFlags", u"MarkerFlip means glyph turned by 90 degrees in font", "MarkerOriented=1 MarkerFlip=2"},
    {"GridType", u"Fill symbol type",
     "Normal=0 Checkers=1 Vertical=2 Horizontal=3 ForwardDiagonal=4 BackwardDiagonal=5 UniformFill=6 Transparent=7 "
     "Raster=8 Metafile=9"},
    {"FillFlags", nullptr, "FillUniform=1 FillOriented=2 FillOrdered=4 FillFixed=8 FillWallPaper=16 FillIndexed=32"},
};

// Names are brought to UTF-8 for comparison and for readable messages. A missing name gives
// "<null>", so it shows in a signature instead of vanishing.
std::string Narrow(BSTR b)
{
    return b ? cp1251::ToUtf8(cp1251::FromUtf16(std::u16string(b, SysStringLen(b)))) : std::string("<null>");
}

std::u16string Wide(BSTR b)
{
    return b ? std::u16string(b, SysStringLen(b)) : std::u16string(u"<none>");
}

std::string Utf8(const char16_t* s)
{
    return s ? cp1251::ToUtf8(cp1251::FromUtf16(s)) : std::string("<none>");
}

// Creates the type library straight from the module's description, so these tests need no
// registration, and keeps its type infos by name for the lookups.
class Contract : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(S_OK, CreateTypeLibFromDesc(ComGetTypeLibResource(1), nullptr, &m_lib));
        for (UINT i = 0; i < m_lib->GetTypeInfoCount(); ++i) {
            ITypeInfo* info = nullptr;
            ASSERT_EQ(S_OK, m_lib->GetTypeInfo(i, &info));
            // The map takes over the reference that GetTypeInfo returned; TearDown releases it.
            m_byName[Name(info)] = info;
        }
    }
    void TearDown() override
    {
        for (auto& e : m_byName)
            e.second->Release();
        // The library is null if its creation failed in SetUp, and TearDown still runs then.
        if (m_lib)
            m_lib->Release();
    }

    // With the default id the documentation is that of the type itself; with a DISPID it is that
    // of the member. The parts not wanted are passed as null.
    static std::string Name(ITypeInfo* info, MEMBERID id = MEMBERID_NIL)
    {
        BSTR name = nullptr;
        info->GetDocumentation(id, &name, nullptr, nullptr, nullptr);
        std::string s = Narrow(name);
        SysFreeString(name);
        return s;
    }
    // Works as Name does, but asks for the help string. By DISPID it reaches the first member with
    // that number, which matters for properties with a get and a put.
    static std::u16string Help(ITypeInfo* info, MEMBERID id = MEMBERID_NIL)
    {
        BSTR doc = nullptr;
        info->GetDocumentation(id, nullptr, &doc, nullptr, nullptr);
        std::u16string s = Wide(doc);
        SysFreeString(doc);
        return s;
    }

    // Writes a type in the notation of the tables by following the description inward: a pointer
    // to a user-defined type named ISymbolInfo becomes "ISymbolInfo*", and an array of VARIANT
    // becomes "SAFEARRAY(VARIANT)".
    std::string TypeName(ITypeInfo* info, const TYPEDESC& t)
    {
        switch (t.vt) {
        case VT_I4: return "long";
        case VT_INT: return "int";
        case VT_UI4: return "ulong";
        case VT_R8: return "double";
        case VT_BOOL: return "bool";
        case VT_BSTR: return "BSTR";
        case VT_VARIANT: return "VARIANT";
        case VT_UNKNOWN: return "IUnknown";
        case VT_DISPATCH: return "IDispatch";
        case VT_VOID: return "void";
        case VT_PTR: return TypeName(info, *t.lptdesc) + "*";
        // The element type of an array sits in the same lptdesc field that a pointer uses for its
        // target.
        case VT_SAFEARRAY: return "SAFEARRAY(" + TypeName(info, *t.lptdesc) + ")";
        case VT_USERDEFINED: {
            ITypeInfo* ref = nullptr;
            // A reference number has meaning only within the type info that contains it, which is
            // why info is handed down through the recursion.
            if (FAILED(info->GetRefTypeInfo(t.hreftype, &ref)))
                return "?";
            std::string s = Name(ref);
            ref->Release();
            return s;
        }
        // A type outside the list appears by number, so the failed comparison shows which one it
        // was.
        default: return "vt" + std::to_string(t.vt);
        }
    }

    // Builds the text that a MemberRow holds: kind, name, DISPID, parameters, then the result. The
    // get of Id becomes "get Id 50 () -> long".
    std::string Signature(ITypeInfo* info, const FUNCDESC* f)
    {
        // An invoke kind outside these three makes at() throw, which fails the test instead of
        // giving a wrong text.
        static const std::map<int, std::string> kinds = {
            {INVOKE_FUNC, "method"}, {INVOKE_PROPERTYGET, "get"}, {INVOKE_PROPERTYPUT, "put"}};
        BSTR names[16] = {};
        UINT n = 0;
        info->GetNames(f->memid, names, 16, &n);
        // GetNames finds the first member of a DISPID; take the names of this one
        std::string s = kinds.at(f->invkind) + " " + Narrow(names[0]) + " " + std::to_string(f->memid) + " (";
        BSTR own[16] = {};
        UINT nOwn = 0;
        FunctionNames(info, f, own, nOwn);
        // own[0] is the function's name, so parameter p has its name at own[p + 1].
        for (SHORT p = 0; p < f->cParams; ++p) {
            const ELEMDESC& e = f->lprgelemdescParam[p];
            if (p)
                s += ", ";
            if (e.paramdesc.wParamFlags & PARAMFLAG_FOPT)
                s += "opt ";
            if (e.paramdesc.wParamFlags & PARAMFLAG_FIN)
                s += "in ";
            s += TypeName(info, e.tdesc);
            // An unnamed parameter ends with its type, as in "put Scale 22 (in double)".
            if (UINT(p + 1) < nOwn)
                s += " " + Narrow(own[p + 1]);
            // The default value may be read only when this flag is set. It is converted to text
            // whatever its type, so a false flag shows as "=0" and a double of one as "=1".
            if (e.paramdesc.wParamFlags & PARAMFLAG_FHASDEFAULT) {
                VARIANT v;
                VariantInit(&v);
                VariantChangeType(&v, &e.paramdesc.pparamdescex->varDefaultValue, 0, VT_BSTR);
                s += "=" + Narrow(v.bstrVal);
                VariantClear(&v);
            }
        }
        s += ")";
        // A member without a result ends at the bracket, as in "method Close 2 ()".
        if (f->elemdescFunc.tdesc.vt != VT_VOID)
            s += " -> " + TypeName(info, f->elemdescFunc.tdesc);
        // The caller owns the strings from both lookups, and each array is freed up to its own
        // count.
        for (UINT i = 0; i < n; ++i)
            SysFreeString(names[i]);
        for (UINT i = 0; i < nOwn; ++i)
            SysFreeString(own[i]);
        return s;
    }

    // The names of exactly this function (a put shares its DISPID with a get).
    void FunctionNames(ITypeInfo* info, const FUNCDESC* f, BSTR* names, UINT& n)
    {
        n = 0;
        const ComTypeLibDesc* desc = ComGetTypeLibResource(1);
        UINT index = 0;
        ITypeLib* lib = nullptr;
        // The index is the type's position in the library, and the description's types array has
        // the same order. The library pointer itself is not needed, so its reference is dropped at
        // once.
        info->GetContainingTypeLib(&lib, &index);
        lib->Release();
        const ComTypeDesc& t = desc->types[index];
        for (USHORT i = 0; i < t.cFuncs; ++i) {
            // Both parts are compared because DISPID 22 of IVariantSymbol belongs to a get and a
            // put.
            if (t.funcs[i].memid == f->memid && t.funcs[i].invkind == f->invkind) {
                names[n++] = SysAllocString(t.funcs[i].name);
                // Stops at the first parameter without a name, so the names written stay in step
                // with the parameters. The longest row, the marker's Paint, has 7 parameters and
                // fills 8 of the caller's 16 places.
                for (USHORT p = 0; p < t.funcs[i].cParams && t.funcs[i].params[p].name; ++p)
                    names[n++] = SysAllocString(t.funcs[i].params[p].name);
            }
        }
    }

    // The pointer is borrowed from the map, so callers must not release it; an unknown name gives
    // null, which they assert against.
    ITypeInfo* Info(const char* name)
    {
        auto it = m_byName.find(name);
        return it == m_byName.end() ? nullptr : it->second;
    }

    ITypeLib* m_lib = nullptr;
    // One reference is held for each entry.
    std::map<std::string, ITypeInfo*> m_byName;
};

TEST_F(Contract, LibraryAttributes)
{
    TLIBATTR* attr = nullptr;
    ASSERT_EQ(S_OK, m_lib->GetLibAttr(&attr));
    EXPECT_EQ("{5B88800D-14B9-4443-979B-E7A27C40CEEE}", std::string(GuidToString(attr->guid)));
    EXPECT_EQ(1, attr->wMajorVerNum);
    EXPECT_EQ(1, attr->wMinorVerNum);
    // 0x409 is the language identifier of US English, although some of the help strings are
    // Russian.
    EXPECT_EQ(0x409u, attr->lcid);
    EXPECT_TRUE(IsEqualGUID(attr->guid, LIBID_Nomralib));
    BSTR name = nullptr, doc = nullptr;
    // The index -1 asks for the documentation of the library itself rather than of one of its
    // types.
    ASSERT_EQ(S_OK, m_lib->GetDocumentation(-1, &name, &doc, nullptr, nullptr));
    EXPECT_EQ("Nomralib", Narrow(name));
    // The help string is fixed text and is checked apart from the version numbers, which are 1 and
    // 1.
    EXPECT_EQ("Nomralib 1.2 Type Library", Narrow(doc));
    SysFreeString(name);
    SysFreeString(doc);
}

TEST_F(Contract, ThirtyFourTypeDescriptions)
{
    std::map<TYPEKIND, int> kinds;
    for (UINT i = 0; i < m_lib->GetTypeInfoCount(); ++i) {
        TYPEKIND k;
        ASSERT_EQ(S_OK, m_lib->GetTypeInfoType(i, &k));
        // A kind that does not occur reads as 0 in the checks below, because the map creates
        // missing entries with zero.
        ++kinds[k];
    }
    // The kinds below add up to the total, 1 + 21 + 1 + 9 + 2 = 34, so no type of another kind can
    // be hidden in the library.
    EXPECT_EQ(34u, m_lib->GetTypeInfoCount());
    EXPECT_EQ(1, kinds[TKIND_COCLASS]);
    EXPECT_EQ(21, kinds[TKIND_DISPATCH]);
    EXPECT_EQ(1, kinds[TKIND_INTERFACE]);
    EXPECT_EQ(9, kinds[TKIND_ENUM]);
    EXPECT_EQ(2, kinds[TKIND_RECORD]);
}

TEST_F(Contract, Coclass)
{
    ITypeInfo* info = Info("Nomralibrary");
    ASSERT_TRUE(info);
    TYPEATTR* a = nullptr;
    ASSERT_EQ(S_OK, info->GetTypeAttr(&a));
    EXPECT_EQ(TKIND_COCLASS, a->typekind);
    EXPECT_EQ("{E909465A-110A-4AA3-A163-4C4DA1D742F2}", std::string(GuidToString(a->guid)));
    EXPECT_TRUE(IsEqualGUID(a->guid, CLSID_Nomralibrary));
    // This flag marks the class as one that clients may create.
    EXPECT_TRUE(a->wTypeFlags & TYPEFLAG_FCANCREATE);
    EXPECT_EQ(u"Symbol library realization class", Help(info));
    ASSERT_EQ(1, a->cImplTypes);
    HREFTYPE ref;
    // With just one implemented interface, index 0 is the whole list.
    ASSERT_EQ(S_OK, info->GetRefTypeOfImplType(0, &ref));
    INT flags = 0;
    ASSERT_EQ(S_OK, info->GetImplTypeFlags(0, &flags));
    // Equality, not a bit test: the interface is the default one and is neither an event source
    // nor restricted.
    EXPECT_EQ(IMPLTYPEFLAG_FDEFAULT, flags);
    ITypeInfo* def = nullptr;
    ASSERT_EQ(S_OK, info->GetRefTypeInfo(ref, &def));
    EXPECT_EQ("INomralibrary", Name(def));
    def->Release();
}

TEST_F(Contract, Interfaces)
{
    for (const InterfaceRow& row : Interfaces) {
        SCOPED_TRACE(row.name);
        ITypeInfo* info = Info(row.name);
        ASSERT_TRUE(info);
        TYPEATTR* a = nullptr;
        ASSERT_EQ(S_OK, info->GetTypeAttr(&a));
        EXPECT_EQ(row.iid, std::string(GuidToString(a->guid)));
        // A dual interface is reported in its dispatch form, so its kind is TKIND_DISPATCH and the
        // dual flag tells it from a pure dispatch interface.
        EXPECT_EQ(row.dual ? TKIND_DISPATCH : TKIND_INTERFACE, a->typekind);
        EXPECT_EQ(row.dual, (a->wTypeFlags & TYPEFLAG_FDUAL) != 0);
        EXPECT_TRUE(a->wTypeFlags & TYPEFLAG_FOLEAUTOMATION);
        EXPECT_TRUE(a->wTypeFlags & TYPEFLAG_FNONEXTENSIBLE);
        // The UTF-16 strings are compared inside EXPECT_TRUE, and the message adds the actual text
        // in UTF-8.
        EXPECT_TRUE(Help(info) == (row.help ? row.help : u"<none>")) << Utf8(Help(info).c_str());
        HREFTYPE ref;
        ASSERT_EQ(S_OK, info->GetRefTypeOfImplType(0, &ref));
        ITypeInfo* base = nullptr;
        const std::string b = row.base;
        if (b == "IDispatch" || b == "IUnknown") {
            // IDispatch and IUnknown are not described in this library, so their references cannot
            // be resolved; each is recognised by a fixed reference number instead.
            EXPECT_EQ(FAILED(info->GetRefTypeInfo(ref, &base)), true);
            EXPECT_EQ(b == "IDispatch" ? 0x80000002u : 0x80000001u, ref);
        } else {
            // Other bases are types of this library, so the reference leads to a type info whose
            // name can be compared.
            ASSERT_EQ(S_OK, info->GetRefTypeInfo(ref, &base));
            EXPECT_EQ(b, Name(base));
            base->Release();
        }
    }
}

TEST_F(Contract, MembersInVtableOrder)
{
    std::map<std::string, std::vector<const MemberRow*>> expected;
    // Appending keeps the order of the table within each interface, and the index comparison below
    // depends on it.
    for (const MemberRow& m : Members)
        expected[m.iface].push_back(&m);
    // Equal counts show that no interface was left without member rows; a row with a misspelt
    // interface name would also change the count or fail the lookup below.
    EXPECT_EQ(std::size(Interfaces), expected.size());
    for (const auto& e : expected) {
        SCOPED_TRACE(e.first);
        ITypeInfo* info = Info(e.first.c_str());
        ASSERT_TRUE(info);
        TYPEATTR* a = nullptr;
        ASSERT_EQ(S_OK, info->GetTypeAttr(&a));
        // Has to stop the test on a difference, since the loop uses the function index to address
        // the expected rows.
        ASSERT_EQ(e.second.size(), a->cFuncs);
        // Starts below any real offset, so the first function passes the comparison too.
        SHORT lastSlot = -1;
        for (UINT i = 0; i < a->cFuncs; ++i) {
            FUNCDESC* f = nullptr;
            ASSERT_EQ(S_OK, info->GetFuncDesc(i, &f));
            EXPECT_EQ(e.second[i]->signature, Signature(info, f));
            // The offsets have to rise strictly. Together with the matching order of the rows,
            // this proves the order in the vtable and not just the order of the descriptions.
            EXPECT_GT(f->oVft, lastSlot);
            lastSlot = f->oVft;
            // the help string of exactly this function
            const ComTypeLibDesc* desc = ComGetTypeLibResource(1);
            UINT index = 0;
            ITypeLib* lib = nullptr;
            info->GetContainingTypeLib(&lib, &index);
            lib->Release();
            // Read from the description by position, which reaches a put's own help string as
            // well.
            EXPECT_EQ(Utf8(e.second[i]->help), Utf8(desc->types[index].funcs[i].help)) << e.second[i]->signature;
            // The API finds help by DISPID and answers with the get. For DISPID 22 it gives "Get
            // current symbol scale", so comparing that with the put's "Set symbol scale" would
            // fail.
            if (f->invkind != INVOKE_PROPERTYPUT) {
                EXPECT_TRUE(Help(info, f->memid) == (e.second[i]->help ? e.second[i]->help : u"<none>"))
                    << e.second[i]->signature;
            }
        }
    }
}

TEST_F(Contract, HelpStringsThroughGetDocumentation)
{
    // a property's get carries the help string a browser shows
    ITypeInfo* info = Info("IVariantSymbol");
    ASSERT_TRUE(info);
    // DISPID 23 belongs to the get and the put of RealScale; the text expected here is the get's.
    EXPECT_EQ(u"Get \"Draw Details\" flag", Help(info, 23));
    EXPECT_EQ(u"Цвет символа", Help(info, 24));
    EXPECT_EQ("Color", Name(info, 24));
}

TEST_F(Contract, Enumerations)
{
    for (const EnumRow& row : Enums) {
        SCOPED_TRACE(row.name);
        ITypeInfo* info = Info(row.name);
        ASSERT_TRUE(info);
        TYPEATTR* a = nullptr;
        ASSERT_EQ(S_OK, info->GetTypeAttr(&a));
        EXPECT_EQ(TKIND_ENUM, a->typekind);
        EXPECT_TRUE(Help(info) == (row.help ? row.help : u"<none>")) << Utf8(Help(info).c_str());
        // Collects all constants into one string, so that a single comparison covers names,
        // values, order and number.
        std::string constants;
        for (UINT i = 0; i < a->cVars; ++i) {
            VARDESC* v = nullptr;
            ASSERT_EQ(S_OK, info->GetVarDesc(i, &v));
            EXPECT_EQ(VAR_CONST, v->varkind);
            // No constant has a help string; the descriptions belong to the enumeration as a
            // whole.
            EXPECT_EQ(u"<none>", Help(info, v->memid));
            // The separator is left out before the first constant, so the result has the form
            // "None=0 Marker=1".
            constants += (i ? " " : "") + Name(info, v->memid) + "=" + std::to_string(v->lpvarValue->lVal);
        }
        EXPECT_EQ(row.constants, constants);
    }
}

TEST_F(Contract, Records)
{
    const struct {
        const char* name;
        // Each field is written as type, name and byte offset, in order of declaration.
        const char* fields;
    } rows[] = {{"tagSIZE", "long cx@0 long cy@4"}, {"_POINTL", "long x@0 long y@4"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ITypeInfo* info = Info(row.name);
        ASSERT_TRUE(info);
        TYPEATTR* a = nullptr;
        ASSERT_EQ(S_OK, info->GetTypeAttr(&a));
        EXPECT_EQ(TKIND_RECORD, a->typekind);
        // Two longs of 4 bytes each, without padding.
        EXPECT_EQ(8u, a->cbSizeInstance);
        std::string fields;
        for (UINT i = 0; i < a->cVars; ++i) {
            VARDESC* v = nullptr;
            ASSERT_EQ(S_OK, info->GetVarDesc(i, &v));
            fields += (i ? " " : "") + TypeName(info, v->elemdescVar.tdesc) + " " + Name(info, v->memid) + "@" +
                      std::to_string(v->oInst);
        }
        EXPECT_EQ(row.fields, fields);
    }
    // The C++ structures need the same layout as the described records, because callers pass them
    // by that description: 8 bytes, with the second field at offset 4.
    EXPECT_EQ(8u, sizeof(tagSIZE));
    EXPECT_EQ(4u, offsetof(_POINTL, y));
}

// The C++ declarations come from the same description as the tables.
TEST_F(Contract, HeaderConstantsMatchTheTypeLibrary)
{
    // A selection that includes the root, the plain interface and one with attributes. Each header
    // constant has to lead to the type of the expected name.
    const std::pair<const char*, const IID*> iids[] = {
        {"INomra32Object", &IID_INomra32Object}, {"INomralibrary", &IID_INomralibrary},
        {"ISymbolInfo", &IID_ISymbolInfo},       {"ICatalogTable", &IID_ICatalogTable},
        {"IAttrCluster", &IID_IAttrCluster},     {"ISymbols", &IID_ISymbols}};
    for (const auto& e : iids) {
        ITypeInfo* info = nullptr;
        ASSERT_EQ(S_OK, m_lib->GetTypeInfoOfGuid(*e.second, &info)) << e.first;
        EXPECT_EQ(e.first, Name(info));
        // Unlike the pointers from Info, this one carries its own reference.
        info->Release();
    }
    // The last constants of GridType, FillFlags and AttrPosition, compared with the values the
    // table gives for them.
    EXPECT_EQ(9, Metafile);
    EXPECT_EQ(32, FillIndexed);
    EXPECT_EQ(14, OnPolyBorder);
}

TEST_F(Contract, NamesResolveWithoutRegardToCase)
{
    ITypeInfo* info = Info("INomralibrary");
    ASSERT_TRUE(info);
    // Several names are spelt in another case than the contract's, such as "close" and
    // "SYMBOLINFO", and still have to give the same DISPIDs.
    const std::pair<const char16_t*, DISPID> names[] = {
        {u"Open", 1}, {u"close", 2}, {u"SYMBOLINFO", 0}, {u"SymbolInfoCollection", 4}, {u"Symbols", 5},
        {u"CatalogNames", 6}, {u"Catalog", 7}, {u"DefaultCatalogName", 8}, {u"attributes", 9}};
    for (const auto& n : names) {
        LPOLESTR name = const_cast<LPOLESTR>(n.first);
        // A start value that no member has, so a call that succeeds without writing the id is
        // noticed.
        DISPID id = 12345;
        EXPECT_EQ(S_OK, info->GetIDsOfNames(&name, 1, &id));
        EXPECT_EQ(n.second, id);
    }
    LPOLESTR bad = const_cast<LPOLESTR>(u"Nothing");
    // Starts at 0, which is the valid DISPID of SymbolInfo here, so the check below proves that a
    // failed lookup overwrites it with DISPID_UNKNOWN.
    DISPID id = 0;
    EXPECT_EQ(DISP_E_UNKNOWNNAME, info->GetIDsOfNames(&bad, 1, &id));
    EXPECT_EQ(DISPID_UNKNOWN, id);
    // inherited members resolve through the base
    ITypeInfo* marker = Info("IMarkerSymbol");
    // The first name is the member, the others are its parameters and resolve to their positions
    // from 0. Paint takes hdc, x, y and so on, so x gives 1 and nCoeff, the seventh, gives 6.
    LPOLESTR names2[] = {const_cast<LPOLESTR>(u"Paint"), const_cast<LPOLESTR>(u"NCOEFF"), const_cast<LPOLESTR>(u"x")};
    DISPID ids[3];
    EXPECT_EQ(S_OK, marker->GetIDsOfNames(names2, 3, ids));
    EXPECT_EQ(1, ids[0]);
    EXPECT_EQ(6, ids[1]);
    EXPECT_EQ(1, ids[2]);
    LPOLESTR id50 = const_cast<LPOLESTR>(u"Id");
    // Id is declared two levels up, in INomra32Object, so the lookup has to go through
    // IVariantSymbol to find 50.
    EXPECT_EQ(S_OK, marker->GetIDsOfNames(&id50, 1, ids));
    EXPECT_EQ(50, ids[0]);
}

// A browser walks from a member to the types it names, and finds names.
TEST_F(Contract, BrowsingFromMembersToTheirTypes)
{
    ITypeInfo* info = Info("INomralibrary");
    ASSERT_TRUE(info);
    FUNCDESC* f = nullptr;
    // The argument is a position, not a DISPID: Open is 0, Close is 1 and SymbolInfo is 2,
    // although its DISPID is 0.
    ASSERT_EQ(S_OK, info->GetFuncDesc(2, &f)); // SymbolInfo
    // Has to hold before the next step, because lptdesc is meaningful only for a pointer or an
    // array.
    ASSERT_EQ(VT_PTR, f->elemdescFunc.tdesc.vt);
    ITypeInfo* target = nullptr;
    ASSERT_EQ(S_OK, info->GetRefTypeInfo(f->elemdescFunc.tdesc.lptdesc->hreftype, &target));
    EXPECT_EQ("ISymbolInfo", Name(target));
    ITypeLib* lib = nullptr;
    UINT index = 99;
    ASSERT_EQ(S_OK, target->GetContainingTypeLib(&lib, &index));
    // The type found leads back to the very same library object, not to a second instance of it.
    EXPECT_EQ(lib, m_lib);
    lib->Release();
    target->Release();

    BOOL found = FALSE;
    // The name is given in lower case, so this lookup too has to ignore case.
    EXPECT_EQ(S_OK, m_lib->IsName(const_cast<LPOLESTR>(u"defaultcatalogname"), 0, &found));
    EXPECT_TRUE(found);
    EXPECT_EQ(S_OK, m_lib->IsName(const_cast<LPOLESTR>(u"NoSuchName"), 0, &found));
    EXPECT_FALSE(found);
    ITypeInfo* infos[4] = {};
    MEMBERID ids[4];
    // On entry the room in the two arrays, on return the number of matches.
    USHORT count = 4;
    ASSERT_EQ(S_OK, m_lib->FindName(const_cast<LPOLESTR>(u"Picture"), 0, infos, ids, &count));
    ASSERT_EQ(2, count); // IMarkerSymbol and IFillSymbol
    for (USHORT i = 0; i < count; ++i) {
        // The member has DISPID 12 in both interfaces.
        EXPECT_EQ(12, ids[i]);
        // Each match comes with a reference of its own.
        infos[i]->Release();
    }
    ITypeInfo* none = nullptr;
    // IDispatch serves as a base but has no description in this library, so the search by its
    // identifier finds nothing.
    EXPECT_EQ(TYPE_E_ELEMENTNOTFOUND, m_lib->GetTypeInfoOfGuid(IID_IDispatch, &none));
    // With 34 types the valid indexes are 0 to 33, so 34 is the first one past the end.
    EXPECT_EQ(TYPE_E_ELEMENTNOTFOUND, m_lib->GetTypeInfo(34, &none));
}

} // namespace
