// Drawing for the symbol wrappers: onto a client's device context named by
// its OLE handle id, and into enhanced metafiles (in memory or as a file).
#pragma once

#include <functional>

#include "com/HResult.h"
#include "com/Dispatch.h"
#include "gdi/EnhMetaFile.h"

class CScreenDC;

using DrawProc = std::function<void(CScreenDC& dc)>;

// Draws through a screen context borrowing the client's device context (hdc
// is the OLE handle id of a CDC); E_HANDLE, nothing drawn, when it names none.
HRESULT PaintOnClientDC(OLE_HANDLE hdc, const DrawProc& draw);

// Records a metafile (description "NomraAuto", no reference device, frame
// from the drawing), in MM_HIMETRIC when himetric; into fileName as well when
// given. Null when it could not be made or written.
HENHMETAFILE RecordMetafile(const char* fileName, bool himetric, const DrawProc& draw);

// A metafile file: E_FAIL when it could not be written.
HRESULT WriteMetafileFile(BSTR fileName, bool himetric, const DrawProc& draw);
