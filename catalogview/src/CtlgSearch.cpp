/*
 * Searches a catalog by text or by the graphics of its symbols and collects the hits as pointers
 * to catalog items. SearchCatalog goes through the tree, SearchWithinHits through an earlier
 * result, and SearchGraphics through the library's symbols, whose items it then looks up. All
 * three count their steps with a Stepper, which calls the progress function at intervals and ends
 * the search when that returns false. A cancelled result has bCancelled set and holds the hits
 * found until then.
 */
#include "catalogview/CtlgSearch.h"

#include "nomralib32/catalogs/CtlgItem.h"
#include "nomralib32/catalogs/CtlgTable.h"
#include "nomralib32/catalogs/CtlgTree.h"
#include "nomralib32/library/Nomra32Library.h"
#include "nomralib32/symbols/SymbolInfo.h"
#include "nomralib32/symbols/VariantSymbol.h"

namespace CtlgSearch {

namespace {

// Counts the steps and tells the progress every stride and at the end.
class Stepper {
public:
    Stepper(const Progress& progress, Result& result) : m_progress(progress), m_result(result) {}
    // False when the search is to stop.
    bool Step()
    {
        ++m_nDone;
        // Without a progress function nothing is told and the search cannot be stopped.
        if (!m_progress || m_nDone % kProgressStride != 0)
            return true;
        return Tell();
    }
    void Finish()
    {
        // A multiple of the stride has been told by Step already. With a stride of 10, 25 steps
        // are told as 10, 20 and 25, and 20 steps as 10 and 20.
        if (m_progress && m_nDone % kProgressStride != 0)
            Tell();
    }
    bool Stopped() const { return m_result.bCancelled; }

private:
    bool Tell()
    {
        if (!m_progress(m_nDone))
            m_result.bCancelled = true;
        return !m_result.bCancelled;
    }
    const Progress& m_progress;
    Result& m_result;
    int m_nDone = 0;
};

// The sub-items of an item (itself, or a table's cell items) whose symbols match the key.
void AddGraphicsHits(Nomra::CNomra32Library* pLibrary, Nomra::CCtlgItem* pItem, const CString& key,
                     std::vector<Nomra::CCtlgItem*>& hits)
{
    // The item itself keeps the position of this walk, so two walks over the same item cannot be
    // nested.
    for (Nomra::CCtlgItem* pSub = pItem->GetFirstSubItem(); pSub; pSub = pItem->GetNextSubItem())
        if (GraphicsMatch(pLibrary, pSub->m_nCode, key))
            hits.push_back(pSub);
}

// The hit that a text match of the item stands for, or NULL.
Nomra::CCtlgItem* TextHit(Nomra::CCtlgItem* pItem, const Options& options, bool bCellOfTable)
{
    const int k = pItem->Find(options.pattern, options.inComments, options.matchCase, false);
    if (k == 0)
        return nullptr;
    // Find gives 0 for no match and otherwise a code, which for a table may be that of a cell: if
    // table 100 answers 120, the hit is cell item 120. SearchWithinHits passes false here and
    // keeps the table itself as the hit.
    if (bCellOfTable && UINT(k) != pItem->m_nCode && pItem->m_nKind == Nomra::CCtlgItem::kindTable)
        if (auto* pTable = dynamic_cast<Nomra::CCtlgTable*>(pItem))
            return pTable->GetTableItem(k);
    return pItem;
}

void AddHits(Nomra::CNomra32Library* pLibrary, Nomra::CCtlgItem* pItem, const Options& options, bool bCellOfTable,
             std::vector<Nomra::CCtlgItem*>& hits)
{
    if (!pItem)
        return;
    // The pattern is then a key for the graphics, and the options inComments and matchCase have no
    // effect.
    if (options.extended) {
        AddGraphicsHits(pLibrary, pItem, options.pattern, hits);
        return;
    }
    if (Nomra::CCtlgItem* pHit = TextHit(pItem, options, bCellOfTable))
        hits.push_back(pHit);
}

} // namespace

bool GraphicsMatch(Nomra::CNomra32Library* pLibrary, unsigned nCode, const CString& key)
{
    if (!pLibrary)
        return false;
    Nomra::CSymbolInfo* pSymbol = pLibrary->GetSymbol(nCode);
    if (!pSymbol)
        return false;
    auto* pGraphics = dynamic_cast<Nomra::CVariantSymbol*>(pLibrary->GetObject(pSymbol->GetSymbolId()));
    // A symbol whose object is missing or is not a CVariantSymbol counts as no match.
    return pGraphics && pGraphics->Find(key);
}

Result SearchCatalog(Nomra::CCtlgTree& tree, Nomra::CNomra32Library* pLibrary, const Options& options,
                     const Progress& progress)
{
    Result result;
    Stepper stepper(progress, result);
    const int n = int(tree.GetSize());
    for (int i = 0; i < n; ++i) {
        AddHits(pLibrary, tree.GetAt(i), options, true, result.hits);
        // The progress function may handle window events in which the tree is given up, so a false
        // answer leaves at once without another look at the tree.
        if (!stepper.Step())
            return result;
    }
    stepper.Finish();
    return result;
}

Result SearchWithinHits(const std::vector<Nomra::CCtlgItem*>& items, Nomra::CNomra32Library* pLibrary,
                        const Options& options, const Progress& progress)
{
    Result result;
    Stepper stepper(progress, result);
    for (Nomra::CCtlgItem* pItem : items) {
        AddHits(pLibrary, pItem, options, false, result.hits);
        if (!stepper.Step())
            return result;
    }
    stepper.Finish();
    return result;
}

Result SearchGraphics(Nomra::CCtlgTree& tree, Nomra::CNomra32Library* pLibrary, const CString& key,
                      const Progress& progress)
{
    Result result;
    if (!pLibrary)
        return result;
    Stepper stepper(progress, result);
    for (const auto& entry : pLibrary->m_symbols) {
        if (GraphicsMatch(pLibrary, entry.first, key)) {
            CString code;
            code.Format("%u", entry.first);
            const int i = tree.FindIndex(code, 0, true, false, false);
            // A symbol of the library need not stand in the catalog; such a one gives no hit.
            if (i >= 0 && i < int(tree.GetSize()) && tree.GetAt(i))
                result.hits.push_back(tree.GetAt(i));
        }
        if (!stepper.Step())
            return result;
    }
    stepper.Finish();
    return result;
}

} // namespace CtlgSearch
