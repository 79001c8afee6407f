// CCtlgComboBox: an owner-drawn combo box listing one branch of a catalog tree,
// indented by level, with type-ahead completion. A derived class decides in
// OnAddItem which items may be picked; those are drawn black, the others grey,
// and only they are answered by GetSelectedItem. The marks are the combo's own:
// the catalog model it lists is shared and is not written to.
#pragma once

#include <unordered_map>

#include "catalogview/CatalogviewExport.h"
#include "uictl/Controls.h"

namespace Nomra {
class CCtlgItem;
class CCtlgTree;
} // namespace Nomra

// What OnAddItem is asked about one item.
struct _ctlgcombo_add_item {
    int nIndex;                 // the item's index in the catalog
    Nomra::CCtlgItem* pItem;
    bool bCanPick;              // set by OnAddItem
};

class CATALOGVIEW_API CCtlgComboBox : public CComboBox {
    DECLARE_DYNAMIC(CCtlgComboBox)
public:
    CCtlgComboBox();

    BOOL PreTranslateMessage(MSG* pMsg) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;

    virtual bool OnSelectItem(UINT nCode, CString strName, UINT nLevel, Nomra::CCtlgItem* pItem);
    // The default adds every item and lets none be picked.
    virtual bool OnAddItem(_ctlgcombo_add_item* pAdd);
    // Adds the branch below the item with that code (the flags have no effect).
    virtual void Initialize(Nomra::CCtlgTree* pTree, UINT nCode, bool bFlag1, bool bFlag2);

    // The selected entry's item when it may be picked, else NULL; kept as the last selected.
    Nomra::CCtlgItem* GetSelectedItem();
    // Selects every entry with that code in turn: the last one stays selected.
    void FindId(UINT nCode);
    bool IsPickable(const Nomra::CCtlgItem* pItem) const;

    int m_nBaseLevel = 0;
    Nomra::CCtlgItem* m_pLastSelected = nullptr;
    BOOL m_bAutoComplete = TRUE;
    COLORREF m_clrHilight;
    COLORREF m_clrNormalText;
    COLORREF m_clrHilightText;
    COLORREF m_clrBkgnd;

protected:
    void DrawCtlgItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    afx_msg void OnEditupdate();
    afx_msg void OnSelchange();
    DECLARE_MESSAGE_MAP()

private:
    std::unordered_map<const Nomra::CCtlgItem*, bool> m_pickable;
};
