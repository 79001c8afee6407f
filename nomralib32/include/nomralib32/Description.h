// One attribute definition of a library, as the attribute table stores it.
// The value classes it holds are created by their archive names ("Value",
// "RefValue"); their behaviour comes with the attribute values.
#pragma once

#include <vector>

#include "framework/Object.h"
#include "framework/CString.h"
#include "nomralib32/Nomralib32Export.h"

namespace Attribute {

class NOMRALIB32_API Description : public CObject {
    DECLARE_SERIAL(Description)
public:
    Description();
    Description(const Description&) = delete;
    Description& operator=(const Description&) = delete;
    ~Description() override;

    void Serialize(CArchive& ar) override;

    const CString& GetName() const { return m_strName; }

    CString m_strDbfName;
    CString m_strName;
    bool m_bMandatory = false;
    int32_t m_type = 4;
    std::vector<CObject*> m_values;
    int32_t m_intervalType = 0;
    CObject* m_pDefault = nullptr;
    int32_t m_flags = 0;
};

} // namespace Attribute
