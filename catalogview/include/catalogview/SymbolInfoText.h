// The texts of the symbol information window that do not depend on drawing:
// the head text of a symbol (its catalog item and attributes) and the
// attribute lines, which the report shares.
#pragma once

#include "catalogview/CatalogviewExport.h"
#include "framework/CString.h"

namespace Nomra {
class CCtlgItem;
class CSymbolInfo;
} // namespace Nomra

namespace Attribute {
class CSymbolAttr;
}

// "   Тип атрибута: ...\n" for an AttrType; "неизвестен" for any other value.
CATALOGVIEW_API CString AttrTypeLine(int nType);
// For each attribute of the record in its order: the name line (lpszNameFormat,
// "%s" for the name), the type line and the DBF field line; then one "\n".
CATALOGVIEW_API CString AttributeText(const Attribute::CSymbolAttr* pAttr, LPCSTR lpszNameFormat = "Атрибут: %s\n");
// The first text of the window: "[ %d] %s\n" with the item's code and name and
// the symbol's attribute text; empty without an item.
CATALOGVIEW_API CString InfoHeadText(const Nomra::CCtlgItem* pItem, const Nomra::CSymbolInfo* pSymbol);
