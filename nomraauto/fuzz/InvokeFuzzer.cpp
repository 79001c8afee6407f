// Feeds dispatch through the type library arbitrary DISPIDs, flags, named
// argument ids and VARIANT arguments (by value and by reference, strings,
// arrays, objects) on objects of several interfaces, and names to
// GetIDsOfNames.
//
// Input: target, DISPID byte (or four bytes), flags, argument count, named
// count, then per argument a type byte and its payload.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "testsupport/TestObjects.h"
#include "com/Activation.h"
#include "com/TypeLib.h"
#include "nomraauto/NomraAuto.h"

extern "C" const ComTypeLibDesc* ComGetTypeLibResource(int id);

namespace {

struct Reader {
    const uint8_t* p;
    size_t n;
    // Past the end every read gives 0, so an input of any length, even an empty one, decodes to a
    // complete call and the readers below need no length checks.
    uint8_t Byte() { return n ? (--n, *p++) : 0; }
    int32_t Int()
    {
        int32_t v = 0;
        // The first byte is the highest: 00 00 01 02 gives 258. The shift is done unsigned so that
        // a set top bit causes no signed overflow.
        for (int i = 0; i < 4; ++i)
            v = int32_t(uint32_t(v) << 8 | Byte());
        return v;
    }
    double Real()
    {
        int64_t bits = 0;
        for (int i = 0; i < 8; ++i)
            bits = int64_t(uint64_t(bits) << 8 | Byte());
        double d;
        // Any bit pattern is carried over, so NaNs and infinities turn up as well.
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }
    std::u16string Text()
    {
        std::u16string s;
        // Up to 23 characters of at most 11 bits each, so none exceeds 0x7FF and no surrogates
        // arise. A zero character ends the text early where only c_str() is passed on.
        for (uint8_t len = Byte() % 24; len; --len)
            s += char16_t(Byte() | (Byte() & 0x7) << 8);
        return s;
    }
};

// infos[i] describes the interface that instances[i] points to, so the two arrays must keep the
// same order.
struct Targets {
    ITypeLib* lib = nullptr;
    ITypeInfo* infos[4] = {};
    void* instances[4] = {};
    CComObject<CTestMarker>* marker = nullptr;
    int dcObject = 0;
    OLE_HANDLE dc = 0; // a device context's id that Paint accepts
    Targets()
    {
        dc = OleHandleRegister(&dcObject, OleHandleKind::DeviceContext);
        CreateTypeLibFromDesc(ComGetTypeLibResource(1), nullptr, &lib);
        const IID* iids[4] = {&IID_IMarkerSymbol, &IID_ILineSymbol, &IID_IAttrValue, &IID_INomralibrary};
        for (int i = 0; i < 4; ++i)
            lib->GetTypeInfoOfGuid(*iids[i], &infos[i]);
        marker = CComObject<CTestMarker>::Create(nullptr);
        // The cast matters because the pointer is kept as void*: it must address the very
        // interface whose type information later calls through it.
        instances[0] = static_cast<IMarkerSymbol*>(marker);
        instances[1] = static_cast<ILineSymbol*>(CComObject<CTestLine>::Create(nullptr));
        instances[2] = static_cast<IAttrValue*>(CComObject<CTestValue>::Create(nullptr));
        IClassFactory* factory = nullptr;
        DllGetClassObject(CLSID_Nomralibrary, IID_IClassFactory, reinterpret_cast<void**>(&factory));
        factory->CreateInstance(nullptr, IID_INomralibrary, &instances[3]);
        factory->Release();
    }
};

// Storage that by-reference arguments point into.
struct Storage {
    // One call has at most nine arguments, so sixteen slots of each kind are enough and no slot is
    // handed out twice.
    LONG longs[16];
    double reals[16];
    BSTR strings[16];
    VARIANT variants[16];
    int nl = 0, nr = 0, ns = 0, nv = 0;
    Storage()
    {
        std::memset(strings, 0, sizeof strings);
        for (VARIANT& v : variants)
            VariantInit(&v);
    }
    // Frees what the slots hold at the end, which may be something the called member put there
    // instead of the original.
    ~Storage()
    {
        for (BSTR s : strings)
            SysFreeString(s);
        for (VARIANT& v : variants)
            VariantClear(&v);
    }
};

VARIANT MakeArg(Reader& r, Storage& st, Targets& t)
{
    VARIANT v;
    VariantInit(&v);
    switch (r.Byte() % 19) {
    case 0: break;
    case 1: v.vt = VT_NULL; break;
    case 2: v.vt = VT_I2; v.iVal = SHORT(r.Int()); break;
    case 3: v.vt = VT_I4; v.lVal = r.Int(); break;
    case 4: v.vt = VT_R8; v.dblVal = r.Real(); break;
    case 5: v.vt = VT_BSTR; v.bstrVal = SysAllocString(r.Text().c_str()); break;
    case 6: v.vt = VT_BOOL; v.boolVal = r.Byte() & 1 ? VARIANT_TRUE : VARIANT_FALSE; break;
    case 7: v.vt = VT_ERROR; v.scode = r.Byte() & 1 ? DISP_E_PARAMNOTFOUND : r.Int(); break;
    case 8: v.vt = VT_BYREF | VT_I4; st.longs[st.nl % 16] = r.Int(); v.plVal = &st.longs[st.nl++ % 16]; break;
    case 9: v.vt = VT_BYREF | VT_R8; st.reals[st.nr % 16] = r.Real(); v.pdblVal = &st.reals[st.nr++ % 16]; break;
    case 10: {
        // The argument points to the slot and not to a copy of the BSTR, so a string replaced by
        // the callee is still freed by Storage.
        BSTR& s = st.strings[st.ns++ % 16];
        SysFreeString(s);
        s = SysAllocString(r.Text().c_str());
        v.vt = VT_BYREF | VT_BSTR;
        v.pbstrVal = &s;
        break;
    }
    case 11: v.vt = VT_DISPATCH; v.pdispVal = nullptr; break;
    case 12: {
        v.vt = VT_DISPATCH;
        IUnknown* unk = static_cast<IUnknown*>(t.instances[r.Byte() % 4]);
        // The query adds a reference, which is given back when the argument is cleared after the
        // call.
        unk->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&v.pdispVal));
        break;
    }
    case 13: {
        const VARTYPE types[] = {VT_I4, VT_R8, VT_BSTR, VT_VARIANT};
        const VARTYPE et = types[r.Byte() % 4];
        v.vt = VT_ARRAY | et;
        // The lower bound is 0 to 2 and the length 0 to 8, so empty arrays and arrays that do not
        // start at 0 both occur.
        v.parray = SafeArrayCreateVector(et, r.Byte() % 3, r.Byte() % 9);
        if (!v.parray)
            v.vt = VT_EMPTY;
        break;
    }
    case 14: {
        VARIANT& inner = st.variants[st.nv++ % 16];
        VariantClear(&inner);
        inner.vt = VT_I4;
        inner.lVal = r.Int();
        v.vt = VT_BYREF | VT_VARIANT;
        v.pvarVal = &inner;
        break;
    }
    // The factor of 2^20 takes values beyond 32 bits: 4096 becomes 2^32. The largest magnitude is
    // 2^51, so the product cannot overflow.
    case 15: v.vt = VT_I8; v.llVal = int64_t(r.Int()) * (int64_t(1) << 20); break;
    case 16: v.vt = VT_DATE; v.date = r.Real(); break;
    // A random number would hardly ever hit the registered device context, so its id has a case of
    // its own.
    case 17: v.vt = VT_I4; v.lVal = LONG(t.dc); break;
    default: v.vt = VT_BYREF | VT_I4; v.plVal = nullptr; break;
    }
    return v;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Built on the first input and shared by all later ones, so state left in the objects carries
    // over between inputs.
    static Targets targets;
    Reader r{data, size};
    const uint8_t target = r.Byte() % 4;
    ITypeInfo* info = targets.infos[target];
    const uint8_t mode = r.Byte();
    // The top bit of the mode byte selects the name lookup; otherwise bit 0x40 chooses between a
    // free DISPID and one from the table.
    if (mode & 0x80) {
        std::vector<std::u16string> names;
        for (int i = 0, n = 1 + r.Byte() % 4; i < n; ++i)
            names.push_back(r.Text());
        std::vector<LPOLESTR> ptrs;
        // The pointers are taken only once names is complete, because a growing vector moves its
        // strings and short ones keep their characters inside the object.
        for (auto& s : names)
            ptrs.push_back(const_cast<LPOLESTR>(s.c_str()));
        std::vector<DISPID> ids(ptrs.size());
        info->GetIDsOfNames(ptrs.data(), UINT(ptrs.size()), ids.data());
        return 0;
    }
    const DISPID known[] = {-4, -3, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 21, 22, 23, 24, 25, 50};
    // The table has 22 entries, so byte 22 wraps to the first one, -4.
    const DISPID id = (mode & 0x40) ? r.Int() : known[r.Byte() % (sizeof known / sizeof known[0])];
    const WORD flags = WORD(r.Byte() & 0x0F);
    const UINT cArgs = r.Byte() % 10;
    // Never more named arguments than arguments: with cArgs 3 the result is 0 to 3.
    const UINT cNamed = cArgs ? r.Byte() % (cArgs + 1) : 0;
    Storage st;
    std::vector<VARIANT> args;
    for (UINT i = 0; i < cArgs; ++i)
        args.push_back(MakeArg(r, st, targets));
    std::vector<DISPID> named;
    // The byte is read as signed so that negative ids can occur: 0xFD becomes -3.
    for (UINT i = 0; i < cNamed; ++i)
        named.push_back(DISPID(int8_t(r.Byte())));
    DISPPARAMS dp = {args.data(), named.data(), cArgs, cNamed};
    VARIANT result;
    VariantInit(&result);
    EXCEPINFO ei;
    std::memset(&ei, 0, sizeof ei);
    UINT argErr = 0;
    info->Invoke(targets.instances[target], id, flags, &dp, &result, &ei, &argErr);
    VariantClear(&result);
    // The marker outlives this input, so its record is emptied to keep it from growing run after
    // run.
    targets.marker->calls.clear();
    SysFreeString(ei.bstrSource);
    SysFreeString(ei.bstrDescription);
    for (VARIANT& v : args) {
        // By-reference arguments point into Storage, which frees their targets itself.
        if (!(v.vt & VT_BYREF))
            VariantClear(&v);
    }
    return 0;
}
