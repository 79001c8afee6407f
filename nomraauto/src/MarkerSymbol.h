// CMarkerSymbol: a marker layer of an open library for automation clients,
// drawn onto a client's device context, into a picture or a metafile file.
#pragma once

#include "VariantSymbolImpl.h"

namespace Nomra {
class CMarkerSymbol;
}

class CMarkerSymbol
    : public VariantSymbolImpl<CMarkerSymbol, IMarkerSymbolImpl<CMarkerSymbol>, Nomra::CMarkerSymbol> {
public:
    using VariantSymbolImpl::VariantSymbolImpl;
    static const ComInterfaceEntry* InterfaceTable();

    HRESULT Do_Paint(OLE_HANDLE hdc, INT x, INT y, INT angle, VARIANT_BOOL inColor, ULONG dwOwnerClr, DOUBLE nCoeff);
    HRESULT Do_get_FontName(BSTR* pVal);
    HRESULT Do_get_SymbolPos(INT* pVal);
    HRESULT Do_get_Height(INT* pVal);
    HRESULT Do_get_Width(INT* pVal);
    HRESULT Do_get_HGlyph(INT* pVal);
    HRESULT Do_get_WGlyph(INT* pVal);
    HRESULT Do_get_OffsetX(INT* pVal);
    HRESULT Do_get_OffsetY(INT* pVal);
    HRESULT Do_get_Flags(INT* pVal);
    HRESULT Do_CreateEnhancedMetaFile(BSTR filename);
    HRESULT Do_get_Picture(INT angle, IPictureDisp** pVal);
};
