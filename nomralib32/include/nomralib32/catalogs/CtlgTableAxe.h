// One axis of a catalog table: the labels in position order and a caption.
#pragma once

#include "framework/Array.h"
#include "framework/CString.h"
#include "nomralib32/Nomralib32Export.h"

namespace Nomra {

class NOMRALIB32_API CCtlgTableAxe : public CStringArray {
    DECLARE_SERIAL(CCtlgTableAxe)
public:
    CCtlgTableAxe();
    explicit CCtlgTableAxe(CString caption);
    CCtlgTableAxe(const CCtlgTableAxe& other);
    CCtlgTableAxe& operator=(const CCtlgTableAxe& other);
    ~CCtlgTableAxe() override;

    void Serialize(CArchive& ar) override;

    CString m_strCaption;
};

} // namespace Nomra
