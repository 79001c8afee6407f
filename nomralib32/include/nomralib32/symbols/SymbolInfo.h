// One entry of the symbol table: names a layer chain by object id.
#pragma once

#include "nomralib32/symbols/Nomra32Object.h"

namespace Attribute {
class CSymbolAttr;
}

namespace Nomra {

class CVariantSymbol;

class NOMRALIB32_API CSymbolInfo : public CNomra32Object {
    DECLARE_SERIAL(CSymbolInfo)
public:
    CSymbolInfo();
    explicit CSymbolInfo(UINT code);
    CSymbolInfo(const CSymbolInfo& other);
    CSymbolInfo& operator=(const CSymbolInfo& other);
    ~CSymbolInfo() override;

    void Serialize(CArchive& ar) override;
    CNomra32Object* Clone() const override;
    CNomra32Object* Clone(CNomra32Library* library, bool forceCopy) override;

    virtual UINT GetSymbolId();
    virtual CVariantSymbol* GetSymbol();
    virtual UINT TypeIs();

    void SetSymbol(CVariantSymbol* symbol);
    void SetSymbol(UINT id);
    void SetSymbolType(UINT type);
    // The inherited object id serves as the code, so SetObjectId changes what this answers.
    UINT GetCode() const { return m_nObjectId; }
    UINT GetGraphicsId() const { return m_nSymbolId; }
    // Returns the stored pointer as it stands, possibly null, without going through the virtual
    // GetSymbol.
    CVariantSymbol* GetBoundSymbol() const { return m_pSymbol; }

    Attribute::CSymbolAttr* GetAttributes() const { return m_pAttributes; }
    // Replaces the pointer alone: the attributes held before are not deleted here, and one such
    // object may serve several codes of the attribute table.
    void SetAttributes(Attribute::CSymbolAttr* attributes) { m_pAttributes = attributes; }

    CString m_strName;
    CString m_strComment;

protected:
    // Copies the table entry's own fields (code, type, name, comment) into copy.
    void CopyEntryTo(CSymbolInfo& copy) const;

    Attribute::CSymbolAttr* m_pAttributes = nullptr;
    // Id of the graphics, separate from the code in m_nObjectId; a symbol with code 12 can name
    // chain 40.
    UINT m_nSymbolId = 0;
    CVariantSymbol* m_pSymbol = nullptr;
    UINT m_nSymbolType = 0;
};

} // namespace Nomra
