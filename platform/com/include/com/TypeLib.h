// Type libraries made from a static description (the tables that a server's
// build generates from its one description of the library), the read-only
// ITypeLib / ITypeInfo over them, and dispatch through type information:
// names to DISPIDs, and Invoke with argument order, named arguments,
// optional defaults, coercion, by-reference arguments and EXCEPINFO.
#pragma once

#include "com/Dispatch.h"

// Calls one member on an interface pointer with arguments already coerced to
// the member's parameter types (in declaration order) and stores its value
// into *pResult (VT_EMPTY before the call).
typedef HRESULT (*ComInvokeThunk)(void* pInterface, VARIANT* args, VARIANT* pResult);

// The type of a parameter, value, constant or field.
//   vt VT_I4, VT_INT, VT_UI4, VT_R8, VT_BOOL, VT_BSTR, VT_VARIANT: by value;
//   VT_BYREF | VT_I4: a pointer to a long;
//   VT_UNKNOWN / VT_DISPATCH: ref -1 for IUnknown / IDispatch (or another
//     imported dispatch interface named by typeName), else a pointer to the
//     library's interface number ref;
//   VT_USERDEFINED: the library's enumeration (passed as VT_I4) or record ref;
//   VT_ARRAY | VT_VARIANT / VT_ARRAY | VT_RECORD (ref): a SAFEARRAY;
//   VT_EMPTY: no value.
struct ComElemDesc {
    VARTYPE vt;
    SHORT ref;
    const char* typeName; // as the description spells it ("long", "OLE_COLOR", "ISymbolInfo")
};

struct ComParamDesc {
    const OLECHAR* name; // null for an unnamed parameter
    ComElemDesc type;
    USHORT flags;        // PARAMFLAG_*
    double defaultValue; // with PARAMFLAG_FHASDEFAULT
};

struct ComFuncDesc {
    const OLECHAR* name;
    DISPID memid;
    INVOKEKIND invkind;
    const ComParamDesc* params; // a property put's value last
    USHORT cParams;
    ComElemDesc value;          // VT_EMPTY for none
    const OLECHAR* help;        // null for none
    ComInvokeThunk thunk;
};

struct ComVarDesc {
    const OLECHAR* name;
    LONG value; // an enumeration's constant, a record field's offset
    ComElemDesc type;
};

constexpr SHORT COM_BASE_NONE = -1;
constexpr SHORT COM_BASE_IUNKNOWN = -2;
constexpr SHORT COM_BASE_IDISPATCH = -3;

struct ComTypeDesc {
    TYPEKIND kind;
    const OLECHAR* name;
    GUID guid;
    const OLECHAR* help;
    WORD flags;  // TYPEFLAG_*
    SHORT base;  // an interface's base: a type index or COM_BASE_*
    const ComFuncDesc* funcs;
    USHORT cFuncs;
    const ComVarDesc* vars;
    USHORT cVars;
    ULONG cbSize;       // a record's size
    const SHORT* impls; // a coclass's interfaces, the default first
    USHORT cImpls;
};

struct ComTypeLibDesc {
    const OLECHAR* name;
    GUID libid;
    WORD wMajorVerNum;
    WORD wMinorVerNum;
    LCID lcid;
    const OLECHAR* help;
    const ComTypeDesc* types;
    USHORT cTypes;
};

// The exported function through which a module hands out its type library
// "resource" number id (the stand-in for a TYPELIB resource).
typedef const ComTypeLibDesc* (*ComTypeLibResourceProc)(int id);
#define COM_TYPELIB_RESOURCE_PROC "ComGetTypeLibResource"

// A type library over desc, which must outlive it. module, when given, is a
// dlopen handle that the library closes at its final release.
HRESULT CreateTypeLibFromDesc(const ComTypeLibDesc* desc, void* module, ITypeLib** ppTLib);
// Loads the type library number 1 of the shared object at path (UTF-16);
// the path is checked as for in-process servers.
HRESULT LoadTypeLib(LPCOLESTR szFile, ITypeLib** ppTLib);
// The registered library of that LIBID whose major version equals wVerMajor
// and whose minor version is at least wVerMinor (the highest one);
// TYPE_E_LIBNOTREGISTERED when there is none.
HRESULT LoadRegTypeLib(REFGUID rguid, WORD wVerMajor, WORD wVerMinor, LCID lcid, ITypeLib** ppTLib);
// Writes the TypeLib entries (name, version, flags, help folder, path) and an
// Interface entry for every automation interface (name, the automation
// marshaler, the library) into the classes hive.
HRESULT RegisterTypeLib(ITypeLib* ptlib, LPCOLESTR szFullPath, LPCOLESTR szHelpDir);
HRESULT UnRegisterTypeLib(REFGUID libID, WORD wVerMajor, WORD wVerMinor, LCID lcid, SYSKIND syskind);

// Names compare as Automation compares them: without regard to letter case
// (Latin and Cyrillic).
bool ComNamesEqual(const OLECHAR* a, const OLECHAR* b);
