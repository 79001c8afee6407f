/*
 * Forwards to CCtlgTree so that callers can do with its forward declaration; a tree passed in must
 * not be null, except to DeleteCatalogTree.
 */
#include "catalogs/CatalogIO.h"

#include "nomralib32/catalogs/CtlgTree.h"

namespace Nomra {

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

void ResolveCatalogReferences(CCtlgTree* tree)
{
    tree->ResolveReferences();
}

} // namespace Nomra
