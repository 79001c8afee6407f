// One value of an attribute definition, chained to the following value of a
// value list.
#pragma once

#include "com/ComUtil.h"
#include "framework/CString.h"
#include "framework/Object.h"
#include "nomralib32/Nomralib32Export.h"

namespace Nomra {
class CNomra32Library;
}

namespace Attribute {

class Description;

class NOMRALIB32_API Value : public CObject {
    DECLARE_SERIAL(Value)
public:
    // No owner: as made by the archive.
    Value();
    explicit Value(Description* owner);
    Value(const Value&) = delete;
    Value& operator=(const Value&) = delete;
    // Deletes the values chained after this one.
    ~Value() override;

    // plain: the value as text (an interval in its interval form); else
    // "name = text", or "[атрибут] = text" without an owner. A value that
    // has no text form raises _com_error.
    virtual CString toString(bool plain) const;
    // Sets the value from v as the owner's type asks and answers the owner's
    // CheckValue (see the source); without an owner v is taken as it is and
    // the answer is false. A v that does not convert raises _com_error and
    // leaves the value as it was.
    virtual bool InitValue(const _variant_t& v, Nomra::CNomra32Library* library);

    // Record: the variant, the initialised flag, the next value.
    void Serialize(CArchive& ar) override;

    Description* m_pOwner;  // not owned
    Value* m_pNext;         // owned
    _variant_t m_value;
    bool m_bInitialized;

protected:
    // The owner's name, or "[атрибут]", followed by " = ".
    CString Prefix() const;
};

} // namespace Attribute
