// CPicture: the picture object handed out by the symbol wrappers' Picture
// members. It owns one enhanced metafile, which clients reach through the
// picture's Handle (an OLE handle id of the kind EnhMetaFile, valid while
// the picture lives). Late-bound members by DISPID: Handle 0, Type 3 (4, an
// enhanced metafile), Width 4 and Height 5 (0.01 mm, from the metafile's
// frame).
#pragma once

#include "com/ComObject.h"
#include "gdi/EnhMetaFile.h"

class CPicture : public CComObjectRoot, public IPictureDisp {
public:
    enum : DISPID { DispidHandle = 0, DispidType = 3, DispidWidth = 4, DispidHeight = 5 };
    static constexpr LONG PictypeEnhMetafile = 4;

    // Takes over metafile.
    explicit CPicture(HENHMETAFILE metafile);
    ~CPicture() override;
    static const ComInterfaceEntry* InterfaceTable();

    // A picture owning metafile, with one reference for the caller; E_FAIL
    // (the metafile deleted) when metafile is null or the picture cannot be made.
    static HRESULT Create(HENHMETAFILE metafile, IPictureDisp** ppPicture);

    HRESULT GetTypeInfoCount(UINT* pctinfo) override;
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo) override;
    HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID, DISPID* rgDispId) override;
    HRESULT Invoke(DISPID dispIdMember, REFIID riid, LCID, WORD wFlags, DISPPARAMS* pDispParams, VARIANT* pVarResult,
                   EXCEPINFO*, UINT*) override;

private:
    HENHMETAFILE m_hMetafile;
    OLE_HANDLE m_handle;
};
