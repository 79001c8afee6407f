// One attribute definition of a library: a named, typed property that
// objects drawn with a symbol may have, with its admissible values and a
// default.
#pragma once

#include <vector>

#include "framework/CString.h"
#include "framework/Object.h"
#include "nomralib32/attributes/AttrTypes.h"
#include "nomralib32/Nomralib32Export.h"

namespace Attribute {

class Value;

class NOMRALIB32_API Description : public CObject {
    DECLARE_SERIAL(Description)
public:
    Description();
    Description(const Description&) = delete;
    Description& operator=(const Description&) = delete;
    // Deletes the admissible values and the default value.
    ~Description() override;

    // Whether the value is admissible for this definition (see the source
    // for the rules by type). A value that does not convert to the type
    // compared raises _com_error.
    virtual bool CheckValue(const Value* value) const;
    // A new value of this attribute owned by the caller: a RefValue for
    // RefAttr, else a Value; its owner is this definition.
    virtual Value* MakeValue();

    // Record: the admissible values (count, references), type, DBF field
    // name, name, mandatory, admissible-values kind, flags, default value.
    void Serialize(CArchive& ar) override;

    // Deletes the admissible values and empties the list.
    void DeleteValues();
    // Replaces the default value (deleted), taking the new one over.
    void SetDefaultValue(Value* value);
    const CString& GetName() const { return m_strName; }

    CString m_strDbfField;
    CString m_strName;
    bool m_bMandatory;
    AttrType m_nType;
    std::vector<Value*> m_arValues;  // owned; entries may be null
    IntervalType m_nValuesType;
    Value* m_pDefault;               // owned, or null
    DWORD m_dwFlags;                 // AttrInfoFlags
};

} // namespace Attribute
