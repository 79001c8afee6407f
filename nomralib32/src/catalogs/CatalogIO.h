// What the library does with a catalog tree: make one, read and write its
// stream record, and resolve its reference items after reading.
#pragma once

#include "framework/Archive.h"
#include "framework/CString.h"

namespace Nomra {

class CCtlgTree;

CCtlgTree* NewCatalogTree(const CString& caption);
void DeleteCatalogTree(CCtlgTree* tree);
const CString& CatalogCaption(const CCtlgTree* tree);
void SerializeCatalogTree(CCtlgTree* tree, CArchive& ar);
// Every reference item's target becomes the item found for its referenced code
// from the start of the same tree, NULL when none.
void ResolveCatalogReferences(CCtlgTree* tree);

} // namespace Nomra
