/*
 * Wraps one enhanced metafile as a late-bound picture object. Create hands the metafile to a new
 * object, which registers an OLE handle for it and keeps both until it is destroyed. Clients
 * resolve a name with GetIDsOfNames and read the value with Invoke; there is no type information
 * to fall back on.
 */
#include "Picture.h"

#include "com/Activation.h"
#include "com/TypeLib.h"
#include "NomraAutoModule.h"

CPicture::CPicture(HENHMETAFILE metafile)
    : CComObjectRoot(NomraAutoModule()), m_hMetafile(metafile),
      m_handle(OleHandleRegister(metafile, OleHandleKind::EnhMetaFile))
{
}

CPicture::~CPicture()
{
    // The handle is revoked before the metafile is deleted, so it is never registered for a
    // metafile that is gone.
    OleHandleRevoke(m_handle);
    DeleteEnhMetaFile(m_hMetafile);
}

const ComInterfaceEntry* CPicture::InterfaceTable()
{
    static const ComInterfaceEntry table[] = {COM_INTERFACE_ENTRY(CPicture, IPictureDisp, IID_IPictureDisp),
                                              COM_INTERFACE_ENTRY(CPicture, IPictureDisp, IID_IDispatch),
                                              {nullptr, nullptr}};
    return table;
}

HRESULT CPicture::Create(HENHMETAFILE metafile, IPictureDisp** ppPicture)
{
    *ppPicture = nullptr;
    // Lets callers pass a recording's result on unchecked: a failed recording arrives as null and
    // becomes E_FAIL.
    if (!metafile)
        return E_FAIL;
    HRESULT hr = S_OK;
    CComObject<CPicture>* p = CComObject<CPicture>::Create(&hr, metafile);
    if (!p) {
        DeleteEnhMetaFile(metafile);
        // A missing object is reported as a failure even if hr holds a success code.
        return FAILED(hr) ? hr : E_FAIL;
    }
    *ppPicture = p;
    return S_OK;
}

HRESULT CPicture::GetTypeInfoCount(UINT* pctinfo)
{
    if (!pctinfo)
        return E_POINTER;
    *pctinfo = 0;
    return S_OK;
}

HRESULT CPicture::GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo)
{
    if (!ppTInfo)
        return E_POINTER;
    *ppTInfo = nullptr;
    return DISP_E_BADINDEX;
}

HRESULT CPicture::GetIDsOfNames(REFIID, LPOLESTR* rgszNames, UINT cNames, LCID, DISPID* rgDispId)
{
    if (!rgszNames || !rgDispId || cNames == 0)
        return E_POINTER;
    static const struct {
        const OLECHAR* name;
        DISPID id;
    } names[] = {{u"Handle", DispidHandle}, {u"Type", DispidType}, {u"Width", DispidWidth}, {u"Height", DispidHeight}};
    // Names after the first would be argument names, which no member has. Asking for "Width" plus
    // one argument gives the ids 4 and DISPID_UNKNOWN and returns DISP_E_UNKNOWNNAME.
    for (UINT i = 0; i < cNames; ++i)
        rgDispId[i] = DISPID_UNKNOWN;
    for (const auto& n : names)
        if (ComNamesEqual(rgszNames[0], n.name)) {
            rgDispId[0] = n.id;
            return cNames == 1 ? S_OK : DISP_E_UNKNOWNNAME;
        }
    return DISP_E_UNKNOWNNAME;
}

HRESULT CPicture::Invoke(DISPID dispIdMember, REFIID, LCID, WORD wFlags, DISPPARAMS* pDispParams, VARIANT* pVarResult,
                         EXCEPINFO*, UINT*)
{
    // The members are read-only. This is a bit test, so a call flagged as both method and property
    // get passes too.
    if (!(wFlags & DISPATCH_PROPERTYGET))
        return DISP_E_MEMBERNOTFOUND;
    if (pDispParams && pDispParams->cArgs)
        return DISP_E_BADPARAMCOUNT;
    // Zeroed first, so Width and Height read 0 if the header cannot be fetched.
    ENHMETAHEADER header{};
    GetEnhMetaFileHeader(m_hMetafile, sizeof header, &header);
    LONG value = 0;
    switch (dispIdMember) {
    case DispidHandle:
        value = LONG(m_handle);
        break;
    case DispidType:
        value = PictypeEnhMetafile;
        break;
    case DispidWidth:
        // A frame from 100 to 2600 gives 2500, which is 25 mm.
        value = header.rclFrame.right - header.rclFrame.left;
        break;
    case DispidHeight:
        value = header.rclFrame.bottom - header.rclFrame.top;
        break;
    default:
        return DISP_E_MEMBERNOTFOUND;
    }
    // The caller may pass no result variant; the call then still succeeds.
    if (pVarResult) {
        VariantInit(pVarResult);
        pVarResult->vt = VT_I4;
        pVarResult->lVal = value;
    }
    return S_OK;
}
