// One item of a catalog tree: a code, a kind, a level in the tree, a short
// name and a long comment.
#pragma once

#include "framework/Object.h"
#include "framework/CString.h"
#include "nomralib32/Nomralib32Export.h"

class CArchive;

namespace Nomra {

class NOMRALIB32_API CCtlgItem : public CObject {
    DECLARE_SERIAL(CCtlgItem)
public:
    // Item kinds as stored in the kind byte.
    enum : BYTE { kindNode = 0, kindTable = 1, kindRef = 4, kindTerminal = 9 };

    CCtlgItem();
    CCtlgItem(UINT code, BYTE kind, BYTE level, CString name, CString comment);
    CCtlgItem(const CCtlgItem& other);
    CCtlgItem& operator=(const CCtlgItem& other);
    ~CCtlgItem() override;

    // Walk over the items that this item stands for: a plain item stands for
    // itself only; a table walks its cell items.
    virtual CCtlgItem* GetNextSubItem();
    virtual CCtlgItem* GetFirstSubItem();
    // The item's code when it matches text, else 0.
    virtual int Find(CString text, bool inComment, bool matchCase, bool exact);
    virtual void GetShortDsc(CString& out);
    virtual CCtlgItem* Clone() const;

    void Serialize(CArchive& ar) override;

    // Matching of one item's own texts, shared with the tables.
    static bool TextMatches(const CString& text, const CString& name, const CString& comment,
                            bool inComment, bool matchCase, bool exact);

    UINT m_nCode = 0;
    BYTE m_nKind = kindNode;
    BYTE m_nLevel = 0;
    CString m_strName;
    CString m_strComment;
    DWORD m_dwData = 0;  // stored with the item, not interpreted
    int m_nIndex = 0;    // running index given when the catalog is read; not stored
};

} // namespace Nomra
