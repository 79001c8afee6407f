/*
 * Builds the plain text that describes a catalog item. InfoHeadText writes the code and name, then
 * appends AttributeText when the symbol has attributes; AttributeText in turn takes each type line
 * from AttrTypeLine. A null item or attribute set gives an empty string.
 */
#include "catalogview/SymbolInfoText.h"

#include <iterator>

#include "nomralib32/catalogs/CtlgItem.h"
#include "nomralib32/attributes/Description.h"
#include "nomralib32/attributes/SymbolAttr.h"
#include "nomralib32/symbols/SymbolInfo.h"

namespace {

// Indexed by the numeric attribute type, so the order must match those values: 4 selects the line
// for "целое".
const char* const kTypeLines[] = {
    "   Тип атрибута: ссылка\n",       "   Тип атрибута: маркер\n",  "   Тип атрибута: азимут\n",
    "   Тип атрибута: номер клетки\n", "   Тип атрибута: целое\n",   "   Тип атрибута: вещественное\n",
    "   Тип атрибута: интервал\n",     "   Тип атрибута: текст\n",
};
const char kUnknownType[] = "   Тип атрибута: неизвестен\n";

} // namespace

CString AttrTypeLine(int nType)
{
    return nType >= 0 && nType < int(std::size(kTypeLines)) ? kTypeLines[nType] : kUnknownType;
}

CString AttributeText(const Attribute::CSymbolAttr* pAttr, LPCSTR lpszNameFormat)
{
    CString text;
    if (!pAttr)
        return text;
    for (const auto& entry : pAttr->m_definitions) {
        const Attribute::Description* pDescription = entry.first;
        if (!pDescription)
            continue;
        // The caller's format must take exactly one string, the name.
        text.AppendFormat(lpszNameFormat, pDescription->GetName().GetString());
        text += AttrTypeLine(int(pDescription->m_nType));
        text.AppendFormat("   Поле DBF: %s\n", pDescription->m_strDbfField.GetString());
    }
    // This closing line break is added even when no definition was written.
    text += "\n";
    return text;
}

CString InfoHeadText(const Nomra::CCtlgItem* pItem, const Nomra::CSymbolInfo* pSymbol)
{
    CString text;
    if (!pItem)
        return text;
    text.Format("[ %d] %s\n", int(pItem->m_nCode), pItem->m_strName.GetString());
    if (pSymbol && pSymbol->GetAttributes())
        text += AttributeText(pSymbol->GetAttributes());
    return text;
}
