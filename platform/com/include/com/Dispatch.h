// The automation interfaces: IDispatch, IEnumVARIANT, IClassFactory, the
// error-information pair and the read-only type information (ITypeInfo,
// ITypeLib) with their records. Interfaces are structs of pure virtual
// functions in the platform's vtable order; the IIDs are the platform's own.
#pragma once

#include "com/Unknown.h"
#include "com/Variant.h"

// Signed, because the predefined ids below are zero or negative.
typedef LONG DISPID;
typedef DISPID MEMBERID;
// Means something only to the type info that issued it; GetRefTypeInfo turns it into an ITypeInfo.
typedef DWORD HREFTYPE;
// A handle as automation passes it (32 bits) and a COLORREF 0x00BBGGRR.
typedef UINT OLE_HANDLE;
typedef ULONG OLE_COLOR;

constexpr DISPID DISPID_UNKNOWN = -1;
constexpr DISPID DISPID_VALUE = 0;
// Names the new value among the arguments of a property put, see DISPPARAMS.
constexpr DISPID DISPID_PROPERTYPUT = -3;
// The member that gives a collection's enumerator, which For Each loops ask for.
constexpr DISPID DISPID_NEWENUM = -4;
// Passed to ITypeInfo::GetDocumentation, it asks about the type itself instead of a member.
constexpr MEMBERID MEMBERID_NIL = DISPID_UNKNOWN;

// Bits, because a caller may combine them: where the syntax does not tell a method from a property
// read, it passes 0x1 | 0x2 = 0x3.
constexpr WORD DISPATCH_METHOD = 0x1;
constexpr WORD DISPATCH_PROPERTYGET = 0x2;
constexpr WORD DISPATCH_PROPERTYPUT = 0x4;
constexpr WORD DISPATCH_PROPERTYPUTREF = 0x8;

// {00000000-0000-0000-0000-000000000000}
constexpr GUID GUID_NULL = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
// The reserved riid argument of GetIDsOfNames and Invoke; ComDispatchImpl refuses any other value
// with DISP_E_UNKNOWNINTERFACE.
constexpr IID IID_NULL = GUID_NULL;
// {00020400-0000-0000-C000-000000000046}
constexpr IID IID_IDispatch = {0x00020400, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
// {00000001-0000-0000-C000-000000000046}
constexpr IID IID_IClassFactory = {0x00000001, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
// {00020404-0000-0000-C000-000000000046}
constexpr IID IID_IEnumVARIANT = {0x00020404, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
// {00020401-0000-0000-C000-000000000046}
constexpr IID IID_ITypeInfo = {0x00020401, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
// {00020402-0000-0000-C000-000000000046}
constexpr IID IID_ITypeLib = {0x00020402, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
// {DF0B3D60-548F-101B-8E65-08002B2BD119}
constexpr IID IID_ISupportErrorInfo = {0xDF0B3D60, 0x548F, 0x101B, {0x8E, 0x65, 0x08, 0x00, 0x2B, 0x2B, 0xD1, 0x19}};
// {1CF2B120-547D-101B-8E65-08002B2BD119}
constexpr IID IID_IErrorInfo = {0x1CF2B120, 0x547D, 0x101B, {0x8E, 0x65, 0x08, 0x00, 0x2B, 0x2B, 0xD1, 0x19}};
// {7BF80981-BF32-101A-8BBB-00AA00300CAB}
constexpr IID IID_IPictureDisp = {0x7BF80981, 0xBF32, 0x101A, {0x8B, 0xBB, 0x00, 0xAA, 0x00, 0x30, 0x0C, 0xAB}};
// The standard automation marshaler that registered interfaces name.
// {00020424-0000-0000-C000-000000000046}
constexpr CLSID CLSID_PSOAInterface = {0x00020424, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

// For f(a, b), rgvarg[0] is b and rgvarg[1] is a. Named arguments come first in rgvarg: a put of
// item(i) = v has cArgs 2 and cNamedArgs 1, with v in rgvarg[0], DISPID_PROPERTYPUT in
// rgdispidNamedArgs[0] and i in rgvarg[1].
struct DISPPARAMS {
    VARIANTARG* rgvarg;        // arguments in reverse order
    DISPID* rgdispidNamedArgs; // ids of the first cNamedArgs entries of rgvarg
    UINT cArgs;
    UINT cNamedArgs;
};

// Filled by Invoke when it returns DISP_E_EXCEPTION. The caller then owns the three strings and
// frees them with SysFreeString.
struct EXCEPINFO {
    // Either wCode or scode carries the error; the other one is 0.
    WORD wCode;
    WORD wReserved;
    BSTR bstrSource;
    BSTR bstrDescription;
    BSTR bstrHelpFile;
    DWORD dwHelpContext;
    void* pvReserved;
    // When not null, the caller runs it before reading the other fields, as the callee has put off
    // filling them.
    HRESULT (*pfnDeferredFillIn)(EXCEPINFO*);
    SCODE scode;
};

// ---- type information records

enum TYPEKIND {
    // The kinds count up from 0, so TKIND_DISPATCH is 4 and TKIND_COCLASS is 5; a kind inserted
    // between them would shift the values that type libraries store.
    TKIND_ENUM = 0,
    TKIND_RECORD,
    TKIND_MODULE,
    TKIND_INTERFACE,
    TKIND_DISPATCH,
    TKIND_COCLASS,
    TKIND_ALIAS,
    TKIND_UNION,
};

enum SYSKIND { SYS_WIN16 = 0, SYS_WIN32, SYS_MAC, SYS_WIN64 };

// The values equal the DISPATCH_ flags bit for bit, so the wFlags of a call can be tested against
// a function's invkind directly.
enum INVOKEKIND {
    INVOKE_FUNC = 1,
    INVOKE_PROPERTYGET = 2,
    INVOKE_PROPERTYPUT = 4,
    INVOKE_PROPERTYPUTREF = 8,
};

enum FUNCKIND { FUNC_VIRTUAL = 0, FUNC_PUREVIRTUAL, FUNC_NONVIRTUAL, FUNC_STATIC, FUNC_DISPATCH };
enum CALLCONV { CC_CDECL = 1, CC_STDCALL = 4 };
enum VARKIND { VAR_PERINSTANCE = 0, VAR_STATIC, VAR_CONST, VAR_DISPATCH };

constexpr WORD TYPEFLAG_FAPPOBJECT = 0x01;
constexpr WORD TYPEFLAG_FCANCREATE = 0x02;
constexpr WORD TYPEFLAG_FHIDDEN = 0x10;
// Marks an interface callable both through its vtable and through IDispatch.
constexpr WORD TYPEFLAG_FDUAL = 0x40;
constexpr WORD TYPEFLAG_FNONEXTENSIBLE = 0x80;
constexpr WORD TYPEFLAG_FOLEAUTOMATION = 0x100;
constexpr WORD TYPEFLAG_FDISPATCHABLE = 0x1000;

// Bits that combine: an optional input with a default has 0x01 | 0x10 | 0x20 = 0x31.
constexpr USHORT PARAMFLAG_NONE = 0x00;
constexpr USHORT PARAMFLAG_FIN = 0x01;
constexpr USHORT PARAMFLAG_FOUT = 0x02;
constexpr USHORT PARAMFLAG_FRETVAL = 0x08;
constexpr USHORT PARAMFLAG_FOPT = 0x10;
constexpr USHORT PARAMFLAG_FHASDEFAULT = 0x20;

// Marks the default interface of a coclass, as reported by GetImplTypeFlags.
constexpr INT IMPLTYPEFLAG_FDEFAULT = 0x1;

// A type as a chain: vt says which union member counts, and simple types use neither. A pointer to
// a string is VT_PTR whose lptdesc leads to a TYPEDESC with VT_BSTR.
struct TYPEDESC {
    union {
        TYPEDESC* lptdesc; // VT_PTR, VT_SAFEARRAY: the type pointed to / held
        HREFTYPE hreftype; // VT_USERDEFINED: for GetRefTypeInfo
    };
    VARTYPE vt;
};

struct PARAMDESCEX {
    ULONG cBytes;
    VARIANTARG varDefaultValue;
};

// Test the flag before following pparamdescex; without PARAMFLAG_FHASDEFAULT there is no default
// value behind it.
struct PARAMDESC {
    PARAMDESCEX* pparamdescex; // with PARAMFLAG_FHASDEFAULT
    USHORT wParamFlags;
};

struct IDLDESC {
    uintptr_t dwReserved;
    USHORT wIDLFlags;
};

struct ELEMDESC {
    TYPEDESC tdesc;
    PARAMDESC paramdesc;
};

struct TYPEATTR {
    GUID guid;
    LCID lcid;
    DWORD dwReserved;
    MEMBERID memidConstructor;
    MEMBERID memidDestructor;
    LPOLESTR lpstrSchema;
    ULONG cbSizeInstance;
    TYPEKIND typekind;
    // The three counts bound the indexes for GetFuncDesc, GetVarDesc and GetRefTypeOfImplType,
    // which start at 0.
    WORD cFuncs;
    WORD cVars;
    WORD cImplTypes;
    WORD cbSizeVft;
    WORD cbAlignment;
    WORD wTypeFlags;
    WORD wMajorVerNum;
    WORD wMinorVerNum;
    // Has a meaning only when typekind is TKIND_ALIAS: the type that the alias stands for.
    TYPEDESC tdescAlias;
    IDLDESC idldescType;
};

// Functions are described in their dispatch form: lprgelemdescParam holds
// the parameters a caller passes (a property put's value last), elemdescFunc
// the value a call gives (VT_VOID for none); oVft is the function's offset
// in the interface's vtable.
struct FUNCDESC {
    MEMBERID memid;
    SCODE* lprgscode;
    ELEMDESC* lprgelemdescParam;
    FUNCKIND funckind;
    INVOKEKIND invkind;
    CALLCONV callconv;
    SHORT cParams;
    SHORT cParamsOpt;
    // In bytes, not slots. With 8-byte pointers, the first own member of a dual interface follows
    // the three IUnknown and four IDispatch entries, so its offset is 7 * 8 = 56.
    SHORT oVft;
    SHORT cScodes;
    ELEMDESC elemdescFunc;
    WORD wFuncFlags;
};

// Describes a record field or a constant; check varkind before reading the union, since its two
// members share storage.
struct VARDESC {
    MEMBERID memid;
    LPOLESTR lpstrSchema;
    union {
        ULONG oInst;         // VAR_PERINSTANCE: offset in the record
        VARIANT* lpvarValue; // VAR_CONST: the constant
    };
    ELEMDESC elemdescVar;
    WORD wVarFlags;
    VARKIND varkind;
};

struct TLIBATTR {
    GUID guid;
    LCID lcid;
    SYSKIND syskind;
    WORD wMajorVerNum;
    WORD wMinorVerNum;
    WORD wLibFlags;
};

// Declared ahead because IDispatch and ITypeInfo name types defined further down. ITypeComp is
// used here only through pointers, so it needs no definition.
struct ITypeInfo;
struct ITypeLib;
struct ITypeComp;

// ---- interfaces

struct IDispatch : public IUnknown {
    // Gives 1 when the object offers type information and 0 when it does not; ComDispatchImpl
    // gives 1.
    virtual HRESULT GetTypeInfoCount(UINT* pctinfo) = 0;
    virtual HRESULT GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) = 0;
    // The first name is the member, and any further names are parameters of that member. One id is
    // written for each name, so rgDispId needs room for cNames entries.
    virtual HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid, DISPID* rgDispId) = 0;
    // On a bad argument, puArgErr receives its index in rgvarg, which counts from the last
    // argument.
    virtual HRESULT Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags, DISPPARAMS* pDispParams,
                           VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT* puArgErr) = 0;

protected:
    // Protected and not virtual: an object cannot be deleted through an interface pointer, only
    // let go by Release, and no destructor entry disturbs the vtable order. The other interfaces
    // here do the same.
    ~IDispatch() = default;
};

struct IEnumVARIANT : public IUnknown {
    // Gives S_FALSE when fewer than celt items were left. pCeltFetched may be null only when celt
    // is 1. The caller clears the items it receives.
    virtual HRESULT Next(ULONG celt, VARIANT* rgVar, ULONG* pCeltFetched) = 0;
    virtual HRESULT Skip(ULONG celt) = 0;
    virtual HRESULT Reset() = 0;
    // The copy starts at the current position and then moves independently.
    virtual HRESULT Clone(IEnumVARIANT** ppEnum) = 0;

protected:
    ~IEnumVARIANT() = default;
};

struct IClassFactory : public IUnknown {
    // A non-null pUnkOuter asks for aggregation, which CComClassFactory refuses.
    virtual HRESULT CreateInstance(IUnknown* pUnkOuter, REFIID riid, void** ppvObject) = 0;
    // Calls must balance: CComClassFactory raises the module's lock count for TRUE and lowers it
    // for FALSE.
    virtual HRESULT LockServer(BOOL fLock) = 0;

protected:
    ~IClassFactory() = default;
};

struct ISupportErrorInfo : public IUnknown {
    // S_OK means that methods of interface riid report details through IErrorInfo, S_FALSE that
    // they do not.
    virtual HRESULT InterfaceSupportsErrorInfo(REFIID riid) = 0;

protected:
    ~ISupportErrorInfo() = default;
};

struct IErrorInfo : public IUnknown {
    virtual HRESULT GetGUID(GUID* pGUID) = 0;
    // The strings given out here and below belong to the caller, who frees them.
    virtual HRESULT GetSource(BSTR* pBstrSource) = 0;
    virtual HRESULT GetDescription(BSTR* pBstrDescription) = 0;
    virtual HRESULT GetHelpFile(BSTR* pBstrHelpFile) = 0;
    virtual HRESULT GetHelpContext(DWORD* pdwHelpContext) = 0;

protected:
    ~IErrorInfo() = default;
};

// The standard picture object's dispatch interface (members by DISPID only).
struct IPictureDisp : public IDispatch {
protected:
    ~IPictureDisp() = default;
};

// Read-only type information. Members that change or compile types
// (GetTypeComp, GetDllEntry, AddressOfMember, CreateInstance, GetMops) give
// E_NOTIMPL; the records handed out stay valid while the type info lives and
// the Release functions are no-ops.
struct ITypeInfo : public IUnknown {
    virtual HRESULT GetTypeAttr(TYPEATTR** ppTypeAttr) = 0;
    virtual HRESULT GetTypeComp(ITypeComp** ppTComp) = 0;
    virtual HRESULT GetFuncDesc(UINT index, FUNCDESC** ppFuncDesc) = 0;
    virtual HRESULT GetVarDesc(UINT index, VARDESC** ppVarDesc) = 0;
    virtual HRESULT GetNames(MEMBERID memid, BSTR* rgBstrNames, UINT cMaxNames, UINT* pcNames) = 0;
    // Gives only a handle; GetRefTypeInfo on the same type info makes the ITypeInfo from it.
    virtual HRESULT GetRefTypeOfImplType(UINT index, HREFTYPE* pRefType) = 0;
    virtual HRESULT GetImplTypeFlags(UINT index, INT* pImplTypeFlags) = 0;
    virtual HRESULT GetIDsOfNames(LPOLESTR* rgszNames, UINT cNames, MEMBERID* pMemId) = 0;
    // pvInstance must be the pointer to the very interface described here, since functions are
    // found by their offset in its vtable; ComDispatchImpl therefore casts to I* before passing
    // it.
    virtual HRESULT Invoke(void* pvInstance, MEMBERID memid, WORD wFlags, DISPPARAMS* pDispParams,
                           VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT* puArgErr) = 0;
    virtual HRESULT GetDocumentation(MEMBERID memid, BSTR* pBstrName, BSTR* pBstrDocString,
                                     DWORD* pdwHelpContext, BSTR* pBstrHelpFile) = 0;
    virtual HRESULT GetDllEntry(MEMBERID memid, INVOKEKIND invKind, BSTR* pBstrDllName, BSTR* pBstrName,
                                WORD* pwOrdinal) = 0;
    virtual HRESULT GetRefTypeInfo(HREFTYPE hRefType, ITypeInfo** ppTInfo) = 0;
    virtual HRESULT AddressOfMember(MEMBERID memid, INVOKEKIND invKind, void** ppv) = 0;
    virtual HRESULT CreateInstance(IUnknown* pUnkOuter, REFIID riid, void** ppvObj) = 0;
    virtual HRESULT GetMops(MEMBERID memid, BSTR* pBstrMops) = 0;
    // Gives the library along with this type's index in it, the one ITypeLib::GetTypeInfo takes.
    virtual HRESULT GetContainingTypeLib(ITypeLib** ppTLib, UINT* pIndex) = 0;
    virtual void ReleaseTypeAttr(TYPEATTR* pTypeAttr) = 0;
    virtual void ReleaseFuncDesc(FUNCDESC* pFuncDesc) = 0;
    virtual void ReleaseVarDesc(VARDESC* pVarDesc) = 0;

protected:
    ~ITypeInfo() = default;
};

struct ITypeLib : public IUnknown {
    // Returns the count itself, unlike the IDispatch member of the same name, which returns an
    // HRESULT.
    virtual UINT GetTypeInfoCount() = 0;
    virtual HRESULT GetTypeInfo(UINT index, ITypeInfo** ppTInfo) = 0;
    virtual HRESULT GetTypeInfoType(UINT index, TYPEKIND* pTKind) = 0;
    // Finds a type by its GUID, such as an interface's IID, without a walk over the indexes.
    virtual HRESULT GetTypeInfoOfGuid(REFGUID guid, ITypeInfo** ppTinfo) = 0;
    virtual HRESULT GetLibAttr(TLIBATTR** ppTLibAttr) = 0;
    virtual HRESULT GetTypeComp(ITypeComp** ppTComp) = 0;
    // index -1: the library itself.
    virtual HRESULT GetDocumentation(INT index, BSTR* pBstrName, BSTR* pBstrDocString, DWORD* pdwHelpContext,
                                     BSTR* pBstrHelpFile) = 0;
    virtual HRESULT IsName(LPOLESTR szNameBuf, ULONG lHashVal, BOOL* pfName) = 0;
    // pcFound goes both ways: on entry the room in ppTInfo and rgMemId, on return the number of
    // matches. Each type info returned carries a reference for the caller to release.
    virtual HRESULT FindName(LPOLESTR szNameBuf, ULONG lHashVal, ITypeInfo** ppTInfo, MEMBERID* rgMemId,
                             USHORT* pcFound) = 0;
    virtual void ReleaseTLibAttr(TLIBATTR* pTLibAttr) = 0;

protected:
    ~ITypeLib() = default;
};
