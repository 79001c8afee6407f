// The attribute rules of one symbol code: the definitions that apply, each with a
// flags word, and the label positions. Positions are created by their archive
// name ("Position"); their behaviour comes with the label clusters.
#pragma once

#include <utility>
#include <vector>

#include "framework/Object.h"
#include "nomralib32/Nomralib32Export.h"

namespace Nomra {
class CNomra32Library;
}

namespace Attribute {

class Description;

class NOMRALIB32_API CSymbolAttr : public CObject {
    DECLARE_SERIAL(CSymbolAttr)
public:
    CSymbolAttr();
    explicit CSymbolAttr(Nomra::CNomra32Library* library);
    CSymbolAttr(const CSymbolAttr&) = delete;
    CSymbolAttr& operator=(const CSymbolAttr&) = delete;
    ~CSymbolAttr() override;

    void Serialize(CArchive& ar) override;

    // Forgets a definition that is going away.
    void RemoveDescription(const Description* description);

    std::vector<CObject*> m_positions;
    Nomra::CNomra32Library* m_pLibrary = nullptr;
    // Definition flags in the order they were added or read.
    std::vector<std::pair<Description*, DWORD>> m_definitions;
};

} // namespace Attribute
