/*
 * Runs a drawing routine on a client's device context or on a new metafile, through a screen
 * context that only borrows the handle. The routine is finished before each function returns, so a
 * DrawProc may refer to its caller's locals.
 */
#include "DrawSupport.h"

#include "com/Activation.h"
#include "com/ComUtil.h"
#include "gdi/Gdi.h"
#include "rendercore/ScreenDC.h"

namespace {

// A screen context on a device context it does not own.
class CBorrowedScreenDC : public CScreenDC {
public:
    explicit CBorrowedScreenDC(HDC h)
    {
        SetOutputDC(h);
        SetAttribDC(h);
    }
    ~CBorrowedScreenDC() override
    {
        ReleaseOutputDC();
        ReleaseAttribDC();
    }
};

} // namespace

HRESULT PaintOnClientDC(OLE_HANDLE hdc, const DrawProc& draw)
{
    const CDC* client = static_cast<const CDC*>(OleHandleLookup(hdc, OleHandleKind::DeviceContext));
    if (!client || !client->m_hDC)
        return E_HANDLE;
    CBorrowedScreenDC dc(client->m_hDC);
    // Both roles start on the output handle; a client with a separate attribute context has its
    // own one used instead.
    if (client->m_hAttribDC)
        dc.SetAttribDC(client->m_hAttribDC);
    draw(dc);
    return S_OK;
}

HENHMETAFILE RecordMetafile(const char* fileName, bool himetric, const DrawProc& draw)
{
    HDC h = CreateEnhMetaFile(nullptr, fileName, nullptr, "NomraAuto");
    if (!h)
        return nullptr;
    {
        // The inner block ends the borrowing before CloseEnhMetaFile, after which h is no longer
        // valid.
        CBorrowedScreenDC dc(h);
        if (himetric)
            dc.SetMapMode(MM_HIMETRIC);
        draw(dc);
    }
    return CloseEnhMetaFile(h);
}

HRESULT WriteMetafileFile(BSTR fileName, bool himetric, const DrawProc& draw)
{
    const _bstr_t name(fileName, true);
    const char* path = static_cast<const char*>(name);
    if (!path || !*path)
        return E_INVALIDARG;
    HENHMETAFILE mf = RecordMetafile(path, himetric, draw);
    if (!mf)
        return E_FAIL;
    // This frees the handle only; the file on disk stays.
    DeleteEnhMetaFile(mf);
    return S_OK;
}
