// Stand-in for the catalog tree while the catalog classes are not in the
// library: a caption and the items as stored objects. Built only when
// include/nomralib32/CtlgTree.h does not exist.
#pragma once

#include <vector>

#include "framework/Object.h"
#include "framework/CString.h"
#include "nomralib32/Export.h"

namespace Nomra {

class NOMRALIB32_API CCtlgTree : public CObject {
public:
    explicit CCtlgTree(CString caption) : m_strCaption(caption) {}
    ~CCtlgTree() override;
    const CString& GetCaption() const { return m_strCaption; }
    void Serialize(CArchive& ar) override;

    std::vector<CObject*> m_items;

private:
    CString m_strCaption;
};

} // namespace Nomra
