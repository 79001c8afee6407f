/*
 * Keeps a catalog tree as a caption plus a list of item objects that the tree owns and deletes.
 * Its record is the item count, the items and then the caption, and the free functions below pass
 * the library's calls on to the tree.
 */
#include "nomralib32/CtlgTree.h"

#include "CatalogIO.h"
#include "LoadGuard.h"

namespace Nomra {

CCtlgTree::~CCtlgTree()
{
    for (CObject* item : m_items)
        delete item;
}

void CCtlgTree::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(m_items.size());
        for (CObject* item : m_items)
            ar.WriteObject(item);
        ar << m_strCaption;
        return;
    }
    const DWORD_PTR count = ar.ReadCount();
    if (count) {
        // The item class is needed only when items follow, so an empty tree loads even if no class
        // of that name is registered.
        CRuntimeClass* itemClass = CRuntimeClass::FromName("CCtlgItem");
        if (!itemClass)
            ThrowBadRecord();
        for (DWORD_PTR i = 0; i < count; ++i)
            m_items.push_back(ReadNestedObject(ar, itemClass));
    }
    ar >> m_strCaption;
}

CCtlgTree* NewCatalogTree(const CString& caption)
{
    return new CCtlgTree(caption);
}

void DeleteCatalogTree(CCtlgTree* tree)
{
    delete tree;
}

const CString& CatalogCaption(const CCtlgTree* tree)
{
    return tree->GetCaption();
}

void SerializeCatalogTree(CCtlgTree* tree, CArchive& ar)
{
    tree->Serialize(ar);
}

void ResolveCatalogReferences(CCtlgTree*)
{
}

} // namespace Nomra
