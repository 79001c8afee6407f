// The automation support classes: _com_error (thrown by value when a call
// fails), _bstr_t (a shared BSTR with a code page 1251 view) and _variant_t
// (a VARIANT that owns its value and converts on demand, throwing on failure).
#pragma once

#include <memory>
#include <string>

#include "com/SafeArray.h"
#include "com/Variant.h"

class _com_error {
public:
    explicit _com_error(HRESULT hr) : m_hr(hr) {}
    HRESULT Error() const { return m_hr; }
    // A short English text for the code.
    const char* ErrorMessage() const;

private:
    HRESULT m_hr;
};

[[noreturn]] void _com_issue_error(HRESULT hr);

class _bstr_t {
public:
    _bstr_t() = default;
    // Text in code page 1251.
    _bstr_t(const char* s);
    _bstr_t(const OLECHAR* s);
    // Takes bstr over (fCopy false) or copies it.
    _bstr_t(BSTR bstr, bool fCopy);
    _bstr_t(const _bstr_t&) = default;
    _bstr_t& operator=(const _bstr_t&) = default;
    _bstr_t& operator=(const char* s) { return *this = _bstr_t(s); }

    // The text as code page 1251 ("" for an empty string; characters
    // without a cp1251 form become '?').
    operator const char*() const;
    operator const OLECHAR*() const { return GetBSTR(); }
    BSTR GetBSTR() const;
    // A new BSTR the caller frees.
    BSTR copy() const;
    UINT length() const { return SysStringLen(GetBSTR()); }

    bool operator==(const _bstr_t& other) const;
    bool operator!=(const _bstr_t& other) const { return !(*this == other); }

private:
    struct Data {
        explicit Data(BSTR b) : bstr(b) {}
        ~Data() { SysFreeString(bstr); }
        Data(const Data&) = delete;
        Data& operator=(const Data&) = delete;
        BSTR bstr;
        mutable std::string ansi;
        mutable bool haveAnsi = false;
    };
    std::shared_ptr<Data> m_data;
};

class _variant_t : public tagVARIANT {
public:
    _variant_t() { VariantInit(this); }
    _variant_t(const VARIANT& v);
    _variant_t(const _variant_t& v) : _variant_t(static_cast<const VARIANT&>(v)) {}
    _variant_t(SHORT v, VARTYPE vtSrc = VT_I2);
    _variant_t(LONG v, VARTYPE vtSrc = VT_I4);    // VT_I4, VT_INT or VT_ERROR
    _variant_t(FLOAT v);
    _variant_t(DOUBLE v, VARTYPE vtSrc = VT_R8);  // VT_R8 or VT_DATE
    _variant_t(bool v);
    _variant_t(BYTE v);
    _variant_t(LONGLONG v);
    _variant_t(const char* s);       // code page 1251 text
    _variant_t(const _bstr_t& s);
    ~_variant_t() { VariantClear(this); }

    _variant_t& operator=(const VARIANT& v);
    _variant_t& operator=(const _variant_t& v) { return *this = static_cast<const VARIANT&>(v); }

    // Conversions through VariantChangeType; _com_error when they fail.
    operator LONG() const;
    operator DOUBLE() const;
    operator _bstr_t() const;

    // Converts in place (or from src into this); _com_error on failure.
    void ChangeType(VARTYPE vt, const _variant_t* src = nullptr);
    void Clear();
    void Attach(VARIANT& v);
    VARIANT Detach();

private:
    _variant_t Converted(VARTYPE vt) const;
};
