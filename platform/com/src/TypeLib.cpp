/*
 * Serves ITypeLib and ITypeInfo from a ComTypeLibDesc table, and registers, finds and unregisters
 * such libraries in the classes hive. LoadTypeLib opens a module, asks it for its table and hands
 * both to a CTypeLib, which builds one CTypeInfo for each described type. The type infos live
 * inside the library and share its reference count, so holding one keeps the library and its
 * descriptors alive. Invoke finds a member by id, places and coerces the arguments, and calls the
 * member's thunk.
 */
#include "com/TypeLib.h"

#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "com/Activation.h"
#include "com/ComObject.h"
#include "com/DispatchImpl.h"
#include "framework/Codepage.h"

namespace {

// Variables get ids made from this base plus their index, so the third one is 0x40000002. Function
// memids in a table must stay out of that range, or GetNames and GetDocumentation take them for
// variables.
constexpr MEMBERID VAR_MEMID_BASE = 0x40000000;
// An HREFTYPE is normally a type's index in this library; these two stand for base interfaces
// outside it, and GetRefTypeInfo answers TYPE_E_ELEMENTNOTFOUND for them.
constexpr HREFTYPE HREF_IUNKNOWN = 0x80000001;
constexpr HREFTYPE HREF_IDISPATCH = 0x80000002;
// Sizes the stack arrays in Invoke, which refuses a function with more parameters.
constexpr UINT MAX_PARAMS = 16;

// Lower-cases ASCII and Russian letters without a locale. Capitals 0x0410 to 0x042F sit 32 below
// their small forms, so 0x0410 gives 0x0430, but 0x0401 lies outside that block and is mapped by
// itself.
OLECHAR Fold(OLECHAR c)
{
    if (c >= u'A' && c <= u'Z')
        return OLECHAR(c + 32);
    if (c >= 0x0410 && c <= 0x042F)
        return OLECHAR(c + 32);
    if (c == 0x0401)
        return 0x0451;
    return c;
}

BSTR Copy(const OLECHAR* s)
{
    return s ? SysAllocString(s) : nullptr;
}

std::u16string Wide(const char* s)
{
    return cp1251::ToUtf16(s ? s : "");
}

class CTypeLib;

// Describes one type and dispatches calls to it. The attribute, function and variable records it
// hands out are its own members, valid as long as some reference to the library is held, which is
// why the methods that release them have nothing to free.
class CTypeInfo final : public ITypeInfo {
public:
    CTypeInfo(CTypeLib& lib, const ComTypeDesc& desc, UINT index);
    void Build();        // records of this type
    void LinkMembers();  // own and inherited members for dispatch
    UINT VtableSlots() const;
    const ComTypeDesc& Desc() const { return m_desc; }

    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    ULONG AddRef() override;
    ULONG Release() override;

    HRESULT GetTypeAttr(TYPEATTR** ppTypeAttr) override;
    HRESULT GetTypeComp(ITypeComp** ppTComp) override;
    HRESULT GetFuncDesc(UINT index, FUNCDESC** ppFuncDesc) override;
    HRESULT GetVarDesc(UINT index, VARDESC** ppVarDesc) override;
    HRESULT GetNames(MEMBERID memid, BSTR* rgBstrNames, UINT cMaxNames, UINT* pcNames) override;
    HRESULT GetRefTypeOfImplType(UINT index, HREFTYPE* pRefType) override;
    HRESULT GetImplTypeFlags(UINT index, INT* pImplTypeFlags) override;
    HRESULT GetIDsOfNames(LPOLESTR* rgszNames, UINT cNames, MEMBERID* pMemId) override;
    HRESULT Invoke(void* pvInstance, MEMBERID memid, WORD wFlags, DISPPARAMS* pDispParams, VARIANT* pVarResult,
                   EXCEPINFO* pExcepInfo, UINT* puArgErr) override;
    HRESULT GetDocumentation(MEMBERID memid, BSTR* pBstrName, BSTR* pBstrDocString, DWORD* pdwHelpContext,
                             BSTR* pBstrHelpFile) override;
    HRESULT GetDllEntry(MEMBERID, INVOKEKIND, BSTR*, BSTR*, WORD*) override { return E_NOTIMPL; }
    HRESULT GetRefTypeInfo(HREFTYPE hRefType, ITypeInfo** ppTInfo) override;
    HRESULT AddressOfMember(MEMBERID, INVOKEKIND, void**) override { return E_NOTIMPL; }
    HRESULT CreateInstance(IUnknown*, REFIID, void**) override { return E_NOTIMPL; }
    HRESULT GetMops(MEMBERID, BSTR*) override { return E_NOTIMPL; }
    HRESULT GetContainingTypeLib(ITypeLib** ppTLib, UINT* pIndex) override;
    void ReleaseTypeAttr(TYPEATTR*) override {}
    void ReleaseFuncDesc(FUNCDESC*) override {}
    void ReleaseVarDesc(VARDESC*) override {}

private:
    struct Member {
        MEMBERID memid;
        const ComFuncDesc* func;
    };

    const Member* FindMember(MEMBERID memid, WORD wFlags) const;
    const ComFuncDesc* FindByName(const OLECHAR* name) const;
    HRESULT Coerce(const ComParamDesc& param, const VARIANT* in, VARIANT& out, VARIANT& scratch) const;
    void FillException(EXCEPINFO* pExcepInfo, HRESULT hr) const;

    CTypeLib& m_lib;
    const ComTypeDesc& m_desc;
    UINT m_index;
    TYPEATTR m_attr;
    std::vector<FUNCDESC> m_funcs;
    // A deque, because FUNCDESC::lprgelemdescParam points into these vectors and growing a deque
    // at its end doesn't move them.
    std::deque<std::vector<ELEMDESC>> m_params;
    std::vector<VARDESC> m_vars;
    std::deque<VARIANT> m_values;
    std::vector<Member> m_members; // sorted by memid, own members first within one memid
};

// Owns the type infos, the nested type nodes and the default values. It takes over module and
// closes it at destruction; the description is held by reference and has to outlive the library.
class CTypeLib final : public ITypeLib {
public:
    CTypeLib(const ComTypeLibDesc& desc, void* module) : m_desc(desc), m_module(module)
    {
        m_attr = TLIBATTR{desc.libid, desc.lcid, SYS_WIN64, desc.wMajorVerNum, desc.wMinorVerNum, 0};
        // Separate passes, since a type may name a base that comes later in the table: Build and
        // LinkMembers reach the base through Info, which returns null until that entry exists.
        for (UINT i = 0; i < desc.cTypes; ++i)
            m_infos.push_back(std::make_unique<CTypeInfo>(*this, desc.types[i], i));
        for (auto& info : m_infos)
            info->Build();
        for (auto& info : m_infos)
            info->LinkMembers();
    }
    ~CTypeLib()
    {
        for (PARAMDESCEX& d : m_defaults)
            VariantClear(&d.varDefaultValue);
        if (m_module)
            ::dlclose(m_module);
    }

    const ComTypeLibDesc& Desc() const { return m_desc; }
    CTypeInfo* Info(UINT index) const { return index < m_infos.size() ? m_infos[index].get() : nullptr; }

    // Turns the table's flat type into the nested TYPEDESC form. VT_BYREF | VT_I4 becomes VT_PTR
    // to VT_I4, an array of VT_R8 becomes VT_SAFEARRAY of VT_R8, and VT_DISPATCH with ref 2
    // becomes VT_PTR to VT_USERDEFINED with hreftype 2. With a negative ref, VT_DISPATCH stays as
    // it is. The inner part is stored in m_nodes, so the result may be copied by value.
    TYPEDESC MakeTypeDesc(const ComElemDesc& t)
    {
        TYPEDESC d;
        d.lptdesc = nullptr;
        const VARTYPE base = VARTYPE(t.vt & ~(VT_ARRAY | VT_BYREF));
        if (t.vt & VT_ARRAY) {
            d.vt = VT_SAFEARRAY;
            d.lptdesc = Node(base == VT_RECORD ? TypeNode(VT_USERDEFINED, t.ref) : TypeNode(base, -1));
        } else if (t.vt & VT_BYREF) {
            d.vt = VT_PTR;
            d.lptdesc = Node(TypeNode(base, -1));
        } else if ((t.vt == VT_UNKNOWN || t.vt == VT_DISPATCH) && t.ref >= 0) {
            d.vt = VT_PTR;
            d.lptdesc = Node(TypeNode(VT_USERDEFINED, t.ref));
        } else if (t.vt == VT_USERDEFINED) {
            d.vt = VT_USERDEFINED;
            d.hreftype = HREFTYPE(t.ref);
        } else {
            d.vt = t.vt == VT_EMPTY ? VARTYPE(VT_VOID) : t.vt;
        }
        return d;
    }

    // Builds the default value that a parameter record points to. The table holds it as a double,
    // so 3.0 for a VT_I4 parameter or an enum becomes lVal 3; types not in the list below keep
    // VT_R8. The library's destructor clears these variants.
    PARAMDESCEX* Default(const ComParamDesc& p)
    {
        m_defaults.push_back(PARAMDESCEX{sizeof(PARAMDESCEX), {}});
        VARIANT& v = m_defaults.back().varDefaultValue;
        VariantInit(&v);
        v.vt = VT_R8;
        v.dblVal = p.defaultValue;
        const VARTYPE vt = p.type.vt == VT_USERDEFINED ? VARTYPE(VT_I4) : p.type.vt;
        if (vt == VT_I4 || vt == VT_INT || vt == VT_UI4 || vt == VT_BOOL || vt == VT_R8)
            VariantChangeType(&v, &v, 0, vt);
        return &m_defaults.back();
    }

    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (!ppv)
            return E_POINTER;
        *ppv = nullptr;
        if (!IsEqualGUID(riid, IID_IUnknown) && !IsEqualGUID(riid, IID_ITypeLib))
            return E_NOINTERFACE;
        AddRef();
        *ppv = static_cast<ITypeLib*>(this);
        return S_OK;
    }
    ULONG AddRef() override { return ++m_ref; }
    ULONG Release() override
    {
        const ULONG n = --m_ref;
        if (n == 0)
            delete this;
        return n;
    }

    UINT GetTypeInfoCount() override { return UINT(m_infos.size()); }
    HRESULT GetTypeInfo(UINT index, ITypeInfo** ppTInfo) override
    {
        if (!ppTInfo)
            return E_INVALIDARG;
        *ppTInfo = nullptr;
        if (index >= m_infos.size())
            return TYPE_E_ELEMENTNOTFOUND;
        *ppTInfo = m_infos[index].get();
        AddRef();
        return S_OK;
    }
    HRESULT GetTypeInfoType(UINT index, TYPEKIND* pTKind) override
    {
        if (!pTKind)
            return E_INVALIDARG;
        if (index >= m_infos.size())
            return TYPE_E_ELEMENTNOTFOUND;
        *pTKind = m_desc.types[index].kind;
        return S_OK;
    }
    HRESULT GetTypeInfoOfGuid(REFGUID guid, ITypeInfo** ppTinfo) override
    {
        if (!ppTinfo)
            return E_INVALIDARG;
        *ppTinfo = nullptr;
        for (UINT i = 0; i < m_infos.size(); ++i) {
            // GUID_NULL is refused so that a type whose guid was left at that value isn't returned
            // by accident.
            if (!IsEqualGUID(guid, GUID_NULL) && IsEqualGUID(guid, m_desc.types[i].guid))
                return GetTypeInfo(i, ppTinfo);
        }
        return TYPE_E_ELEMENTNOTFOUND;
    }
    HRESULT GetLibAttr(TLIBATTR** ppTLibAttr) override
    {
        if (!ppTLibAttr)
            return E_INVALIDARG;
        *ppTLibAttr = &m_attr;
        return S_OK;
    }
    HRESULT GetTypeComp(ITypeComp**) override { return E_NOTIMPL; }
    HRESULT GetDocumentation(INT index, BSTR* pBstrName, BSTR* pBstrDocString, DWORD* pdwHelpContext,
                             BSTR* pBstrHelpFile) override
    {
        if (index == -1) {
            if (pBstrName)
                *pBstrName = Copy(m_desc.name);
            if (pBstrDocString)
                *pBstrDocString = Copy(m_desc.help);
            if (pdwHelpContext)
                *pdwHelpContext = 0;
            if (pBstrHelpFile)
                *pBstrHelpFile = nullptr;
            return S_OK;
        }
        if (index < 0 || UINT(index) >= m_infos.size())
            return TYPE_E_ELEMENTNOTFOUND;
        return m_infos[index]->GetDocumentation(MEMBERID_NIL, pBstrName, pBstrDocString, pdwHelpContext,
                                                pBstrHelpFile);
    }
    HRESULT IsName(LPOLESTR szNameBuf, ULONG, BOOL* pfName) override
    {
        if (!szNameBuf || !pfName)
            return E_INVALIDARG;
        ITypeInfo* info = nullptr;
        MEMBERID id;
        USHORT found = 1;
        *pfName = SUCCEEDED(FindName(szNameBuf, 0, &info, &id, &found)) && found ? TRUE : FALSE;
        if (found && info)
            info->Release();
        return S_OK;
    }
    // On entry *pcFound is the room in both arrays, on return the number of hits. A type counts
    // once at most: its own name wins, with id MEMBERID_NIL, then its functions, then its
    // variables. Inherited functions aren't searched. The caller releases each returned type info.
    HRESULT FindName(LPOLESTR szNameBuf, ULONG, ITypeInfo** ppTInfo, MEMBERID* rgMemId, USHORT* pcFound) override
    {
        if (!szNameBuf || !ppTInfo || !rgMemId || !pcFound)
            return E_INVALIDARG;
        const USHORT wanted = *pcFound;
        USHORT found = 0;
        for (UINT i = 0; i < m_infos.size() && found < wanted; ++i) {
            const ComTypeDesc& t = m_desc.types[i];
            MEMBERID id = MEMBERID_NIL;
            bool hit = ComNamesEqual(t.name, szNameBuf);
            for (USHORT f = 0; !hit && f < t.cFuncs; ++f) {
                if (ComNamesEqual(t.funcs[f].name, szNameBuf)) {
                    hit = true;
                    id = t.funcs[f].memid;
                }
            }
            for (USHORT v = 0; !hit && v < t.cVars; ++v) {
                if (ComNamesEqual(t.vars[v].name, szNameBuf)) {
                    hit = true;
                    id = VAR_MEMID_BASE + v;
                }
            }
            if (hit) {
                GetTypeInfo(i, &ppTInfo[found]);
                rgMemId[found++] = id;
            }
        }
        *pcFound = found;
        return S_OK;
    }
    void ReleaseTLibAttr(TLIBATTR*) override {}

private:
    TYPEDESC TypeNode(VARTYPE vt, SHORT ref)
    {
        TYPEDESC d;
        d.lptdesc = nullptr;
        d.vt = vt;
        if (vt == VT_USERDEFINED)
            d.hreftype = HREFTYPE(ref);
        return d;
    }
    TYPEDESC* Node(const TYPEDESC& d)
    {
        m_nodes.push_back(d);
        return &m_nodes.back();
    }

    // Starts at 1 for the creator and also counts the references to the type infos.
    std::atomic<ULONG> m_ref{1};
    const ComTypeLibDesc& m_desc;
    void* m_module;
    TLIBATTR m_attr;
    std::vector<std::unique_ptr<CTypeInfo>> m_infos;
    // Nodes must keep their address, since other TYPEDESCs point at them; a deque allows that
    // while it grows at the end.
    std::deque<TYPEDESC> m_nodes;
    std::deque<PARAMDESCEX> m_defaults;
};

// ---- CTypeInfo

CTypeInfo::CTypeInfo(CTypeLib& lib, const ComTypeDesc& desc, UINT index) : m_lib(lib), m_desc(desc), m_index(index)
{
    std::memset(&m_attr, 0, sizeof m_attr);
}

// Counts the slots of the whole chain by recursion: 3 for IUnknown, 7 for IDispatch, plus the
// functions of each type on the way. An interface on IDispatch with 5 functions has 12, and one
// derived from it with 2 more has 14.
UINT CTypeInfo::VtableSlots() const
{
    UINT base = 0;
    if (m_desc.base == COM_BASE_IUNKNOWN)
        base = 3;
    else if (m_desc.base == COM_BASE_IDISPATCH)
        base = 7;
    else if (m_desc.base >= 0 && m_lib.Info(m_desc.base))
        base = m_lib.Info(m_desc.base)->VtableSlots();
    return base + m_desc.cFuncs;
}

void CTypeInfo::Build()
{
    const ComTypeLibDesc& lib = m_lib.Desc();
    m_attr.guid = m_desc.guid;
    m_attr.lcid = lib.lcid;
    m_attr.memidConstructor = MEMBERID_NIL;
    m_attr.memidDestructor = MEMBERID_NIL;
    m_attr.typekind = m_desc.kind;
    m_attr.cFuncs = m_desc.cFuncs;
    m_attr.cVars = m_desc.cVars;
    m_attr.wTypeFlags = m_desc.flags;
    m_attr.wMajorVerNum = lib.wMajorVerNum;
    m_attr.wMinorVerNum = lib.wMinorVerNum;
    m_attr.cbAlignment = m_desc.kind == TKIND_RECORD ? 4 : sizeof(void*);
    m_attr.cbSizeInstance = m_desc.kind == TKIND_RECORD ? m_desc.cbSize : m_desc.kind == TKIND_ENUM ? 4 : sizeof(void*);
    m_attr.cImplTypes = m_desc.kind == TKIND_COCLASS ? m_desc.cImpls : m_desc.base != COM_BASE_NONE ? 1 : 0;

    // Own functions come after the inherited slots. With 7 base slots and 8-byte pointers, the
    // second function (i = 1) gets oVft (7 + 1) * 8 = 64.
    const UINT baseSlots = VtableSlots() - m_desc.cFuncs;
    m_attr.cbSizeVft = WORD((m_desc.kind == TKIND_INTERFACE || m_desc.kind == TKIND_DISPATCH) ? VtableSlots() * sizeof(void*) : 0);
    for (USHORT i = 0; i < m_desc.cFuncs; ++i) {
        const ComFuncDesc& f = m_desc.funcs[i];
        m_params.emplace_back();
        std::vector<ELEMDESC>& params = m_params.back();
        SHORT optional = 0;
        for (USHORT p = 0; p < f.cParams; ++p) {
            const ComParamDesc& pd = f.params[p];
            ELEMDESC e;
            e.tdesc = m_lib.MakeTypeDesc(pd.type);
            e.paramdesc.wParamFlags = pd.flags;
            e.paramdesc.pparamdescex = (pd.flags & PARAMFLAG_FHASDEFAULT) ? m_lib.Default(pd) : nullptr;
            if (pd.flags & PARAMFLAG_FOPT)
                ++optional;
            params.push_back(e);
        }
        FUNCDESC d;
        std::memset(&d, 0, sizeof d);
        d.memid = f.memid;
        // Taken after the last push_back, which could have moved the elements; an empty list is
        // reported as null.
        d.lprgelemdescParam = params.empty() ? nullptr : params.data();
        d.funckind = FUNC_DISPATCH;
        d.invkind = f.invkind;
        d.callconv = CC_STDCALL;
        d.cParams = SHORT(f.cParams);
        d.cParamsOpt = optional;
        d.oVft = SHORT((baseSlots + i) * sizeof(void*));
        d.elemdescFunc.tdesc = m_lib.MakeTypeDesc(f.value);
        m_funcs.push_back(d);
    }
    for (USHORT i = 0; i < m_desc.cVars; ++i) {
        const ComVarDesc& v = m_desc.vars[i];
        VARDESC d;
        std::memset(&d, 0, sizeof d);
        d.memid = VAR_MEMID_BASE + i;
        d.elemdescVar.tdesc = m_lib.MakeTypeDesc(v.type);
        // An enum member carries its constant as a VT_I4 variant; in other kinds v.value is the
        // offset of the field within the instance.
        if (m_desc.kind == TKIND_ENUM) {
            m_values.emplace_back();
            VariantInit(&m_values.back());
            m_values.back().vt = VT_I4;
            m_values.back().lVal = v.value;
            d.lpvarValue = &m_values.back();
            d.varkind = VAR_CONST;
        } else {
            d.oInst = ULONG(v.value);
            d.varkind = VAR_PERINSTANCE;
        }
        m_vars.push_back(d);
    }
}

// Collects own functions first, then those of each base in turn. A base below 0 ends the walk, so
// the methods of IUnknown and IDispatch themselves aren't listed.
void CTypeInfo::LinkMembers()
{
    for (const CTypeInfo* t = this; t; t = t->m_desc.base >= 0 ? m_lib.Info(t->m_desc.base) : nullptr) {
        for (USHORT i = 0; i < t->m_desc.cFuncs; ++i)
            m_members.push_back(Member{t->m_desc.funcs[i].memid, &t->m_desc.funcs[i]});
        if (m_members.size() > 4096)
            break; // a base chain that loops
    }
    // Sorting by memid allows the binary search in FindMember. It has to be stable so that an own
    // function stays ahead of an inherited one with the same memid and kind, and so overrides it.
    std::stable_sort(m_members.begin(), m_members.end(),
                     [](const Member& a, const Member& b) { return a.memid < b.memid; });
}

HRESULT CTypeInfo::QueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    if (!IsEqualGUID(riid, IID_IUnknown) && !IsEqualGUID(riid, IID_ITypeInfo))
        return E_NOINTERFACE;
    AddRef();
    *ppv = static_cast<ITypeInfo*>(this);
    return S_OK;
}

ULONG CTypeInfo::AddRef()
{
    return m_lib.AddRef();
}

// Releasing the last reference destroys the library and this object with it.
ULONG CTypeInfo::Release()
{
    return m_lib.Release();
}

HRESULT CTypeInfo::GetTypeAttr(TYPEATTR** ppTypeAttr)
{
    if (!ppTypeAttr)
        return E_INVALIDARG;
    *ppTypeAttr = &m_attr;
    return S_OK;
}

HRESULT CTypeInfo::GetTypeComp(ITypeComp**)
{
    return E_NOTIMPL;
}

HRESULT CTypeInfo::GetFuncDesc(UINT index, FUNCDESC** ppFuncDesc)
{
    if (!ppFuncDesc)
        return E_INVALIDARG;
    *ppFuncDesc = nullptr;
    if (index >= m_funcs.size())
        return TYPE_E_ELEMENTNOTFOUND;
    *ppFuncDesc = &m_funcs[index];
    return S_OK;
}

HRESULT CTypeInfo::GetVarDesc(UINT index, VARDESC** ppVarDesc)
{
    if (!ppVarDesc)
        return E_INVALIDARG;
    *ppVarDesc = nullptr;
    if (index >= m_vars.size())
        return TYPE_E_ELEMENTNOTFOUND;
    *ppVarDesc = &m_vars[index];
    return S_OK;
}

// Returns the member's name followed by its parameter names, as far as cMaxNames allows. A
// function with 3 named parameters and room for 2 gives its own name and the first parameter. The
// list stops at the first unnamed parameter, since a gap would shift the later names. The caller
// frees the strings.
HRESULT CTypeInfo::GetNames(MEMBERID memid, BSTR* rgBstrNames, UINT cMaxNames, UINT* pcNames)
{
    if (!rgBstrNames || !pcNames)
        return E_INVALIDARG;
    *pcNames = 0;
    if (memid >= VAR_MEMID_BASE && memid < VAR_MEMID_BASE + m_desc.cVars) {
        if (cMaxNames > 0) {
            rgBstrNames[0] = Copy(m_desc.vars[memid - VAR_MEMID_BASE].name);
            *pcNames = 1;
        }
        return S_OK;
    }
    const Member* m = FindMember(memid, DISPATCH_METHOD | DISPATCH_PROPERTYGET | DISPATCH_PROPERTYPUT);
    if (!m)
        return TYPE_E_ELEMENTNOTFOUND;
    UINT n = 0;
    if (n < cMaxNames)
        rgBstrNames[n++] = Copy(m->func->name);
    for (USHORT p = 0; p < m->func->cParams && n < cMaxNames; ++p) {
        if (!m->func->params[p].name)
            break;
        rgBstrNames[n++] = Copy(m->func->params[p].name);
    }
    *pcNames = n;
    return S_OK;
}

HRESULT CTypeInfo::GetRefTypeOfImplType(UINT index, HREFTYPE* pRefType)
{
    if (!pRefType)
        return E_INVALIDARG;
    // The handle for a type of this library is its index, which GetRefTypeInfo relies on. A type
    // that isn't a coclass has one entry at most, its base.
    if (m_desc.kind == TKIND_COCLASS) {
        if (index >= m_desc.cImpls)
            return TYPE_E_ELEMENTNOTFOUND;
        *pRefType = HREFTYPE(m_desc.impls[index]);
        return S_OK;
    }
    if (index != 0 || m_desc.base == COM_BASE_NONE)
        return TYPE_E_ELEMENTNOTFOUND;
    *pRefType = m_desc.base == COM_BASE_IUNKNOWN ? HREF_IUNKNOWN
              : m_desc.base == COM_BASE_IDISPATCH ? HREF_IDISPATCH
                                                  : HREFTYPE(m_desc.base);
    return S_OK;
}

HRESULT CTypeInfo::GetImplTypeFlags(UINT index, INT* pImplTypeFlags)
{
    if (!pImplTypeFlags)
        return E_INVALIDARG;
    if (index >= m_attr.cImplTypes)
        return TYPE_E_ELEMENTNOTFOUND;
    *pImplTypeFlags = m_desc.kind == TKIND_COCLASS && index == 0 ? IMPLTYPEFLAG_FDEFAULT : 0;
    return S_OK;
}

// A memid may have several entries, such as the get and the put of a property. lower_bound finds
// the first, and the scan takes the first whose invkind is among wFlags. INVOKE_ and DISPATCH_
// values share the same bits, so 3 (method or get) accepts INVOKE_FUNC, 1, and INVOKE_PROPERTYGET,
// 2.
const CTypeInfo::Member* CTypeInfo::FindMember(MEMBERID memid, WORD wFlags) const
{
    auto it = std::lower_bound(m_members.begin(), m_members.end(), memid,
                               [](const Member& m, MEMBERID id) { return m.memid < id; });
    for (; it != m_members.end() && it->memid == memid; ++it) {
        if (WORD(it->func->invkind) & wFlags)
            return &*it;
    }
    return nullptr;
}

// Picks the entry with the most parameters among those sharing the name. For a property whose get
// takes an index and whose put takes an index and a value, the put is chosen, so GetIDsOfNames can
// resolve the names of both parameters. On a tie the first in m_members stays.
const ComFuncDesc* CTypeInfo::FindByName(const OLECHAR* name) const
{
    const ComFuncDesc* found = nullptr;
    for (const Member& m : m_members) {
        if (ComNamesEqual(m.func->name, name) && (!found || m.func->cParams > found->cParams))
            found = m.func;
    }
    return found;
}

HRESULT CTypeInfo::GetIDsOfNames(LPOLESTR* rgszNames, UINT cNames, MEMBERID* pMemId)
{
    if (!rgszNames || !pMemId || cNames == 0)
        return E_INVALIDARG;
    // Filled in advance so that names that can't be resolved read as MEMBERID_NIL, also when the
    // call fails early.
    for (UINT i = 0; i < cNames; ++i)
        pMemId[i] = MEMBERID_NIL;
    if (!rgszNames[0])
        return E_INVALIDARG;
    const ComFuncDesc* f = FindByName(rgszNames[0]);
    if (!f) {
        for (USHORT v = 0; v < m_desc.cVars; ++v) {
            if (ComNamesEqual(m_desc.vars[v].name, rgszNames[0])) {
                pMemId[0] = VAR_MEMID_BASE + v;
                return cNames == 1 ? S_OK : DISP_E_UNKNOWNNAME;
            }
        }
        return DISP_E_UNKNOWNNAME;
    }
    pMemId[0] = f->memid;
    HRESULT hr = S_OK;
    // The id of a parameter is its zero-based position, which Invoke uses as the slot number. An
    // unknown name doesn't stop the loop; the others are still resolved and the call returns
    // DISP_E_UNKNOWNNAME.
    for (UINT i = 1; i < cNames; ++i) {
        for (USHORT p = 0; rgszNames[i] && p < f->cParams; ++p) {
            if (f->params[p].name && ComNamesEqual(f->params[p].name, rgszNames[i]))
                pMemId[i] = p;
        }
        if (pMemId[i] == MEMBERID_NIL)
            hr = DISP_E_UNKNOWNNAME;
    }
    return hr;
}

// COM callers mark a skipped argument by passing VT_ERROR with DISP_E_PARAMNOTFOUND; a null
// pointer is a slot that Invoke left unfilled.
bool IsMissing(const VARIANT* v)
{
    return !v || (v->vt == VT_ERROR && v->scode == DISP_E_PARAMNOTFOUND);
}

// Converts one argument to the form the thunk reads. The caller clears out and scratch afterwards.
// scratch holds the number when a by-reference parameter is given a plain value, so it must live
// until the thunk has returned.
HRESULT CTypeInfo::Coerce(const ComParamDesc& param, const VARIANT* in, VARIANT& out, VARIANT& scratch) const
{
    VARIANT fallback;
    VariantInit(&fallback);
    if (IsMissing(in)) {
        if (param.flags & PARAMFLAG_FHASDEFAULT) {
            fallback.vt = VT_R8;
            fallback.dblVal = param.defaultValue;
            in = &fallback;
        } else {
            // optional without a default: the callee sees "missing"
            out.vt = VT_ERROR;
            out.scode = DISP_E_PARAMNOTFOUND;
            return param.type.vt == VT_VARIANT ? S_OK : DISP_E_PARAMNOTOPTIONAL;
        }
    }
    VARIANT direct;
    VariantInit(&direct);
    if (in->vt & VT_BYREF) {
        if (!in->byref)
            return DISP_E_TYPEMISMATCH;
        // Passing the caller's own pointer lets the callee write back into the caller's variable.
        // Other references are followed into a copy further down.
        if (param.type.vt == (VT_BYREF | VT_I4) && in->vt == (VT_BYREF | VT_I4)) {
            out.vt = VT_BYREF | VT_I4;
            out.plVal = in->plVal;
            return S_OK;
        }
        const HRESULT hr = VariantCopyInd(&direct, in);
        if (FAILED(hr))
            return hr;
        in = &direct;
    }
    // Frees direct on each return from here on; when in wasn't a reference, direct is still empty
    // and clearing it does nothing.
    struct ClearOnExit {
        VARIANT& v;
        ~ClearOnExit() { VariantClear(&v); }
    } clear{direct};

    const ComElemDesc& t = param.type;
    switch (t.vt) {
    case VT_VARIANT:
        return VariantCopy(&out, in);
    case VT_BYREF | VT_I4: {
        // The callee gets a pointer to a converted temporary, so what it writes there doesn't
        // reach the caller.
        const HRESULT hr = VariantChangeType(&scratch, in, 0, VT_I4);
        if (FAILED(hr))
            return hr;
        out.vt = VT_BYREF | VT_I4;
        out.plVal = &scratch.lVal;
        return S_OK;
    }
    case VT_UNKNOWN:
    case VT_DISPATCH: {
        // These forms mean no object. A default arrives as VT_R8, so a default of 0 stands for a
        // null pointer here.
        if (in->vt == VT_EMPTY || in->vt == VT_NULL || ((in->vt == VT_UNKNOWN || in->vt == VT_DISPATCH) && !in->punkVal) ||
            (in->vt == VT_R8 && in->dblVal == 0 && (param.flags & PARAMFLAG_FHASDEFAULT))) {
            out.vt = VT_UNKNOWN;
            out.punkVal = nullptr;
            return S_OK;
        }
        if (in->vt != VT_UNKNOWN && in->vt != VT_DISPATCH)
            return DISP_E_TYPEMISMATCH;
        // With a ref to a type of this library its guid is queried, otherwise plain IDispatch or
        // IUnknown. The thunk thus receives a pointer of the declared interface, kept under
        // VT_UNKNOWN so that VariantClear releases the reference that QueryInterface added.
        const IID* iid = &(t.vt == VT_DISPATCH ? IID_IDispatch : IID_IUnknown);
        if (t.ref >= 0 && t.ref < m_lib.Desc().cTypes)
            iid = &m_lib.Desc().types[t.ref].guid;
        void* p = nullptr;
        if (FAILED(in->punkVal->QueryInterface(*iid, &p)) || !p)
            return DISP_E_TYPEMISMATCH;
        out.vt = VT_UNKNOWN;
        out.punkVal = static_cast<IUnknown*>(p);
        return S_OK;
    }
    case VT_USERDEFINED:
        // Enums travel as VT_I4; other user-defined types can't be passed through Invoke.
        if (t.ref >= 0 && t.ref < m_lib.Desc().cTypes && m_lib.Desc().types[t.ref].kind == TKIND_ENUM)
            return VariantChangeType(&out, in, 0, VT_I4);
        return DISP_E_BADVARTYPE;
    case VT_I4:
    case VT_INT:
    case VT_UI4:
    case VT_R8:
    case VT_BOOL:
    case VT_BSTR:
        return VariantChangeType(&out, in, 0, t.vt);
    default:
        if (t.vt & VT_ARRAY) {
            if (!(in->vt & VT_ARRAY))
                return DISP_E_TYPEMISMATCH;
            return VariantCopy(&out, in);
        }
        return DISP_E_BADVARTYPE;
    }
}

// Treats ei as uninitialised output and fills it from scratch. The strings belong to the caller,
// which must free them.
void CTypeInfo::FillException(EXCEPINFO* ei, HRESULT hr) const
{
    if (!ei)
        return;
    std::memset(ei, 0, sizeof *ei);
    ei->scode = hr;
    ei->bstrSource = Copy(m_lib.Desc().name);
    const std::u16string text = Wide(_com_error(hr).ErrorMessage());
    ei->bstrDescription = SysAllocString(text.c_str());
}

// Maps rgvarg onto parameter slots, coerces each slot, then runs the thunk. Failures found before
// the thunk are returned directly, while a failure of the thunk comes back as DISP_E_EXCEPTION
// with the real code in pExcepInfo->scode.
HRESULT CTypeInfo::Invoke(void* pvInstance, MEMBERID memid, WORD wFlags, DISPPARAMS* dp, VARIANT* pVarResult,
                          EXCEPINFO* pExcepInfo, UINT* puArgErr)
{
    if (!pvInstance || !dp)
        return E_INVALIDARG;
    if ((dp->cArgs && !dp->rgvarg) || dp->cNamedArgs > dp->cArgs || (dp->cNamedArgs && !dp->rgdispidNamedArgs))
        return E_INVALIDARG;
    if (pVarResult)
        VariantInit(pVarResult);
    // isPut below recognises INVOKE_PROPERTYPUT, so an assignment by reference also looks for an
    // ordinary put.
    if (wFlags & DISPATCH_PROPERTYPUTREF)
        wFlags = WORD(wFlags | DISPATCH_PROPERTYPUT);
    const Member* m = FindMember(memid, wFlags);
    if (!m || !m->func->thunk)
        return DISP_E_MEMBERNOTFOUND;
    const ComFuncDesc& f = *m->func;
    const bool isPut = f.invkind == INVOKE_PROPERTYPUT;
    const UINT nParams = f.cParams;
    // A put needs at least its value parameter; nParams - 1 below would wrap around at 0.
    if (nParams > MAX_PARAMS || (isPut && nParams == 0))
        return DISP_E_BADPARAMCOUNT;

    const VARIANT* slot[MAX_PARAMS];
    UINT slotArg[MAX_PARAMS];
    for (UINT p = 0; p < nParams; ++p) {
        slot[p] = nullptr;
        slotArg[p] = 0;
    }
    // Named arguments come first in rgvarg, in the order of rgdispidNamedArgs, and the positional
    // ones follow in reverse. For f(a, b, c) called with a and b by position and c by name, rgvarg
    // is {c, b, a}: slot[2] is rgvarg[0], slot[0] is rgvarg[2] and slot[1] is rgvarg[1].
    for (UINT i = 0; i < dp->cNamedArgs; ++i) {
        const DISPID id = dp->rgdispidNamedArgs[i];
        UINT pos;
        // The value of a put sits in the last parameter and is named by DISPID_PROPERTYPUT; an
        // ordinary id may not reach that slot.
        if (id == DISPID_PROPERTYPUT && isPut) {
            pos = nParams - 1;
        } else if (id >= 0 && UINT(id) < (isPut ? nParams - 1 : nParams)) {
            pos = UINT(id);
        } else {
            if (puArgErr)
                *puArgErr = i;
            return DISP_E_PARAMNOTFOUND;
        }
        if (slot[pos]) {
            if (puArgErr)
                *puArgErr = i;
            return DISP_E_PARAMNOTFOUND;
        }
        slot[pos] = &dp->rgvarg[i];
        slotArg[pos] = i;
    }
    if (isPut && !slot[nParams - 1])
        return DISP_E_PARAMNOTFOUND;
    const UINT positional = dp->cArgs - dp->cNamedArgs;
    if (positional > (isPut ? nParams - 1 : nParams))
        return DISP_E_BADPARAMCOUNT;
    for (UINT j = 0; j < positional; ++j) {
        // A positional argument may not land on a parameter already given by name.
        if (slot[j]) {
            if (puArgErr)
                *puArgErr = dp->cArgs - 1 - j;
            return DISP_E_PARAMNOTFOUND;
        }
        slot[j] = &dp->rgvarg[dp->cArgs - 1 - j];
        slotArg[j] = dp->cArgs - 1 - j;
    }
    // The optional flag decides here; a default value on its own doesn't make a parameter
    // optional.
    for (UINT p = 0; p < nParams; ++p) {
        if (!slot[p] && !(f.params[p].flags & PARAMFLAG_FOPT))
            return DISP_E_BADPARAMCOUNT;
    }

    VARIANT args[MAX_PARAMS];
    VARIANT scratch[MAX_PARAMS];
    // All variants are initialised before the first conversion, so clearArgs may clear the whole
    // range when a conversion fails halfway.
    for (UINT p = 0; p < nParams; ++p) {
        VariantInit(&args[p]);
        VariantInit(&scratch[p]);
    }
    auto clearArgs = [&] {
        for (UINT p = 0; p < nParams; ++p) {
            VariantClear(&args[p]);
            VariantClear(&scratch[p]);
        }
    };
    for (UINT p = 0; p < nParams; ++p) {
        HRESULT hr = Coerce(f.params[p], slot[p], args[p], scratch[p]);
        if (FAILED(hr)) {
            clearArgs();
            if (hr == DISP_E_PARAMNOTOPTIONAL)
                return hr;
            // slotArg turns the parameter position back into the index in rgvarg that the caller
            // knows; an unfilled slot has none.
            if (puArgErr && slot[p])
                *puArgErr = slotArg[p];
            return hr == DISP_E_OVERFLOW || hr == DISP_E_BADVARTYPE || hr == E_OUTOFMEMORY ? hr : DISP_E_TYPEMISMATCH;
        }
    }

    // the thunk stores straight into the caller's result (or a local one)
    VARIANT local;
    VARIANT* result = pVarResult ? pVarResult : &local;
    if (!pVarResult)
        VariantInit(&local);
    const HRESULT hr = ComGuard([&] { return f.thunk(pvInstance, args, result); });
    // Not earlier: args can point into scratch, and the thunk works on both during the call.
    clearArgs();
    // A failed call must not leave a partly written value with the caller, and a result nobody
    // asked for may still own memory.
    if (FAILED(hr) || !pVarResult)
        VariantClear(result);
    if (FAILED(hr)) {
        FillException(pExcepInfo, hr);
        return DISP_E_EXCEPTION;
    }
    return S_OK;
}

HRESULT CTypeInfo::GetDocumentation(MEMBERID memid, BSTR* pBstrName, BSTR* pBstrDocString, DWORD* pdwHelpContext,
                                    BSTR* pBstrHelpFile)
{
    const OLECHAR* name = nullptr;
    const OLECHAR* help = nullptr;
    if (memid == MEMBERID_NIL) {
        name = m_desc.name;
        help = m_desc.help;
    } else if (memid >= VAR_MEMID_BASE && memid < VAR_MEMID_BASE + m_desc.cVars) {
        name = m_desc.vars[memid - VAR_MEMID_BASE].name;
    } else {
        // the help string of the get when a property has two
        const Member* m = FindMember(memid, DISPATCH_METHOD | DISPATCH_PROPERTYGET);
        if (!m)
            m = FindMember(memid, DISPATCH_PROPERTYPUT);
        if (!m)
            return TYPE_E_ELEMENTNOTFOUND;
        name = m->func->name;
        help = m->func->help;
    }
    if (pBstrName)
        *pBstrName = Copy(name);
    if (pBstrDocString)
        *pBstrDocString = Copy(help);
    if (pdwHelpContext)
        *pdwHelpContext = 0;
    if (pBstrHelpFile)
        *pBstrHelpFile = nullptr;
    return S_OK;
}

HRESULT CTypeInfo::GetRefTypeInfo(HREFTYPE hRefType, ITypeInfo** ppTInfo)
{
    if (!ppTInfo)
        return E_INVALIDARG;
    *ppTInfo = nullptr;
    if (hRefType >= m_lib.Desc().cTypes)
        return TYPE_E_ELEMENTNOTFOUND; // imported types are not carried
    return m_lib.GetTypeInfo(hRefType, ppTInfo);
}

HRESULT CTypeInfo::GetContainingTypeLib(ITypeLib** ppTLib, UINT* pIndex)
{
    if (!ppTLib)
        return E_INVALIDARG;
    m_lib.AddRef();
    *ppTLib = &m_lib;
    if (pIndex)
        *pIndex = m_index;
    return S_OK;
}

// ---- registration helpers

CString Narrow(LPCOLESTR s)
{
    return CString(s ? cp1251::FromUtf16(std::u16string(s)).c_str() : "");
}

// Version numbers in key names are hexadecimal: 1 and 10 give 1.a, and 16 and 0 give 10.0.
CString VersionKey(WORD major, WORD minor)
{
    CString s;
    s.Format("%x.%x", unsigned(major), unsigned(minor));
    return s;
}

// Reverses VersionKey. The extra %c is there to catch trailing text: 1.a fills two fields and is
// accepted, while 1.a-x fills three and is refused. The outputs are written only on success.
bool ParseVersion(const CString& key, WORD& major, WORD& minor)
{
    unsigned a = 0, b = 0;
    char tail = 0;
    if (std::sscanf(key, "%x.%x%c", &a, &b, &tail) != 2 || a > 0xFFFF || b > 0xFFFF)
        return false;
    major = WORD(a);
    minor = WORD(b);
    return true;
}

// The platform key of a registered library's file.
const char* const PLATFORM_KEY = "linux64";

} // namespace

// Ignores case for the letters Fold knows. A null name equals nothing, not even another null. The
// loop can end at the first terminator, so the last test is true only if both strings end there:
// ab against abc gives false.
bool ComNamesEqual(const OLECHAR* a, const OLECHAR* b)
{
    if (!a || !b)
        return false;
    for (; *a && *b; ++a, ++b) {
        if (Fold(*a) != Fold(*b))
            return false;
    }
    return *a == *b;
}

// desc is referenced, not copied. Ownership of module passes to the library only on success; after
// a failure the caller still has to close it.
HRESULT CreateTypeLibFromDesc(const ComTypeLibDesc* desc, void* module, ITypeLib** ppTLib)
{
    if (!ppTLib)
        return E_POINTER;
    *ppTLib = nullptr;
    if (!desc)
        return E_INVALIDARG;
    return ComGuard([&] {
        *ppTLib = new CTypeLib(*desc, module);
        return S_OK;
    });
}

HRESULT LoadTypeLib(LPCOLESTR szFile, ITypeLib** ppTLib)
{
    if (!ppTLib)
        return E_POINTER;
    *ppTLib = nullptr;
    if (!szFile)
        return E_INVALIDARG;
    const std::string path = cp1251::ToUtf8(Narrow(szFile).str());
    // Checked before dlopen, because opening a module already runs its initialisers.
    if (FAILED(ComCheckModulePath(path)))
        return TYPE_E_CANTLOADLIBRARY;
    // The library refers to tables and thunks inside the module; RTLD_NODELETE keeps them mapped
    // even after the matching dlclose.
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!module)
        return TYPE_E_CANTLOADLIBRARY;
    auto proc = reinterpret_cast<ComTypeLibResourceProc>(::dlsym(module, COM_TYPELIB_RESOURCE_PROC));
    const ComTypeLibDesc* desc = proc ? proc(1) : nullptr;
    if (!desc) {
        ::dlclose(module);
        return TYPE_E_CANTLOADLIBRARY;
    }
    const HRESULT hr = CreateTypeLibFromDesc(desc, module, ppTLib);
    // If the CTypeLib constructor throws, its destructor doesn't run, so the handle is still this
    // function's to close.
    if (FAILED(hr))
        ::dlclose(module);
    return hr;
}

// Takes the highest registered minor version that is at least the requested one under the same
// major. With 1.0, 1.3, 1.a and 2.0 registered, a request for 1.2 gets 1.a. The locale isn't used.
HRESULT LoadRegTypeLib(REFGUID rguid, WORD wVerMajor, WORD wVerMinor, LCID, ITypeLib** ppTLib)
{
    if (!ppTLib)
        return E_POINTER;
    *ppTLib = nullptr;
    const CString root = "TypeLib\\" + GuidToString(rguid);
    bool found = false;
    WORD bestMinor = 0;
    CString bestKey;
    for (const CString& version : CClassesHive::SubKeys(root)) {
        WORD major, minor;
        if (ParseVersion(version, major, minor) && major == wVerMajor && minor >= wVerMinor &&
            (!found || minor > bestMinor)) {
            found = true;
            bestMinor = minor;
            bestKey = version;
        }
    }
    CString path;
    if (!found || !CClassesHive::GetValue(root + "\\" + bestKey + "\\0\\" + PLATFORM_KEY, "", path))
        return TYPE_E_LIBNOTREGISTERED;
    const std::u16string wide = cp1251::ToUtf16(path.str());
    ITypeLib* lib = nullptr;
    HRESULT hr = LoadTypeLib(wide.c_str(), &lib);
    if (FAILED(hr))
        return hr;
    TLIBATTR* attr = nullptr;
    // The file may hold a different library from the one registered under this path, so its libid
    // is compared before it is handed out.
    if (FAILED(lib->GetLibAttr(&attr)) || !IsEqualGUID(attr->guid, rguid)) {
        lib->Release();
        return TYPE_E_LIBNOTREGISTERED;
    }
    *ppTLib = lib;
    return S_OK;
}

HRESULT RegisterTypeLib(ITypeLib* ptlib, LPCOLESTR szFullPath, LPCOLESTR szHelpDir)
{
    if (!ptlib || !szFullPath)
        return E_INVALIDARG;
    TLIBATTR* attr = nullptr;
    HRESULT hr = ptlib->GetLibAttr(&attr);
    if (FAILED(hr))
        return hr;
    BSTR name = nullptr, doc = nullptr;
    ptlib->GetDocumentation(-1, &name, &doc, nullptr, nullptr);
    const CString libid = GuidToString(attr->guid);
    const CString key = "TypeLib\\" + libid + "\\" + VersionKey(attr->wMajorVerNum, attr->wMinorVerNum);
    const CString path = Narrow(szFullPath);
    // By default the directory of the file: /opt/app/x.so gives /opt/app. Without a slash
    // ReverseFind gives -1, and max turns that into an empty string.
    CString helpDir = szHelpDir ? Narrow(szHelpDir) : path.Left(std::max(0, path.ReverseFind('/')));
    bool ok = CClassesHive::SetValue(key, "", Narrow(doc ? doc : name)) &&
              CClassesHive::SetValue(key + "\\FLAGS", "", "0") &&
              CClassesHive::SetValue(key + "\\HELPDIR", "", helpDir) &&
              CClassesHive::SetValue(key + "\\0\\" + PLATFORM_KEY, "", path);
    SysFreeString(name);
    SysFreeString(doc);
    const CString version = VersionKey(attr->wMajorVerNum, attr->wMinorVerNum);
    for (UINT i = 0; ok && i < ptlib->GetTypeInfoCount(); ++i) {
        ITypeInfo* info = nullptr;
        if (FAILED(ptlib->GetTypeInfo(i, &info)))
            continue;
        TYPEATTR* ta = nullptr;
        info->GetTypeAttr(&ta);
        // Interfaces usable through automation are registered with the automation marshaler and a
        // link back to this library; coclasses, records and enums are passed over.
        if (ta && (ta->typekind == TKIND_DISPATCH || (ta->typekind == TKIND_INTERFACE && (ta->wTypeFlags & TYPEFLAG_FOLEAUTOMATION)))) {
            BSTR iname = nullptr;
            info->GetDocumentation(MEMBERID_NIL, &iname, nullptr, nullptr, nullptr);
            const CString ikey = "Interface\\" + GuidToString(ta->guid);
            const CString marshaler = GuidToString(CLSID_PSOAInterface);
            ok = CClassesHive::SetValue(ikey, "", Narrow(iname)) &&
                 CClassesHive::SetValue(ikey + "\\ProxyStubClsid", "", marshaler) &&
                 CClassesHive::SetValue(ikey + "\\ProxyStubClsid32", "", marshaler) &&
                 CClassesHive::SetValue(ikey + "\\TypeLib", "", libid) &&
                 CClassesHive::SetValue(ikey + "\\TypeLib", "Version", version);
            SysFreeString(iname);
        }
        info->Release();
    }
    return ok ? S_OK : TYPE_E_REGISTRYACCESS;
}

HRESULT UnRegisterTypeLib(REFGUID libID, WORD wVerMajor, WORD wVerMinor, LCID, SYSKIND)
{
    const CString libid = GuidToString(libID);
    const CString root = "TypeLib\\" + libid;
    const CString key = root + "\\" + VersionKey(wVerMajor, wVerMinor);
    if (!CClassesHive::KeyExists(key) && CClassesHive::SubKeys(key).empty())
        return TYPE_E_REGISTRYACCESS;
    // Interface entries that name this library
    bool ok = true;
    for (const CString& iid : CClassesHive::SubKeys("Interface")) {
        CString owner;
        // DeleteTree stands before && ok, so the remaining keys are still deleted after one
        // failure.
        if (CClassesHive::GetValue("Interface\\" + iid + "\\TypeLib", "", owner) && owner.CompareNoCase(libid) == 0)
            ok = CClassesHive::DeleteTree("Interface\\" + iid) && ok;
    }
    ok = CClassesHive::DeleteTree(key) && ok;
    // The libid key is shared by the versions and goes once none is left under it.
    if (CClassesHive::SubKeys(root).empty())
        ok = CClassesHive::DeleteTree(root) && ok;
    return ok ? S_OK : TYPE_E_REGISTRYACCESS;
}

HRESULT ComLoadRegTypeInfo(REFGUID libid, WORD wMajor, WORD wMinor, REFIID iid, ITypeInfo** ppTInfo)
{
    if (!ppTInfo)
        return E_POINTER;
    *ppTInfo = nullptr;
    ITypeLib* lib = nullptr;
    HRESULT hr = LoadRegTypeLib(libid, wMajor, wMinor, 0, &lib);
    if (FAILED(hr))
        return hr;
    hr = lib->GetTypeInfoOfGuid(iid, ppTInfo);
    // The type info holds its own reference on the library, so dropping this one keeps the library
    // open on success and destroys it on failure.
    lib->Release();
    return hr;
}
