// Enhanced metafiles: recording contexts, handles, bytes, files and playback.
//
// A metafile handle is a small integer id into a process-wide table (never an
// address), so it fits the 32-bit fields of picture descriptions and exports.
// A recording context records in reference-device pixels; its header frame
// (0.01 mm) is what PlayEnhMetaFile maps onto the target rectangle.
#pragma once

#include "framework/Types.h"
#include "gdi/DC.h"
#include "gdi/EmfRecords.h"

struct HENHMETAFILE__;
typedef HENHMETAFILE__* HENHMETAFILE;

// The 32-bit id of a handle and back (0 <-> null).
inline DWORD EnhMetaFileId(HENHMETAFILE h) { return DWORD(reinterpret_cast<uintptr_t>(h)); }
inline HENHMETAFILE EnhMetaFileFromId(DWORD id) { return reinterpret_cast<HENHMETAFILE>(uintptr_t(id)); }

// Recording. ref gives the resolution (null: the display, 96 dpi); fileName, when
// given, receives the metafile at closing; frame is in 0.01 mm (null: made from
// the bounds of the drawing); description is read up to its first NUL.
HDC CreateEnhMetaFile(HDC ref, LPCSTR fileName, const RECT* frame, LPCSTR description);
// The same with a description of descLength bytes that may hold NULs
// ("application\0picture\0").
HDC CreateEnhMetaFileEx(HDC ref, LPCSTR fileName, const RECT* frame, LPCSTR description, int descLength);
// Ends the recording and deletes the context; null when hdc is no metafile
// context or the file could not be written.
HENHMETAFILE CloseEnhMetaFile(HDC hdc);

// Handles.
HENHMETAFILE GetEnhMetaFile(LPCSTR fileName);
// A metafile from bytes; null when they are not a metafile.
HENHMETAFILE SetEnhMetaFileBits(UINT size, const BYTE* data);
// The bytes of the metafile: with buf null, the size needed; else the bytes
// copied (0 when size is too small).
UINT GetEnhMetaFileBits(HENHMETAFILE h, UINT size, LPBYTE buf);
// The header (as much of it as size allows); with header null, the size needed.
UINT GetEnhMetaFileHeader(HENHMETAFILE h, UINT size, ENHMETAHEADER* header);
// A copy, in memory (fileName null) or also written to fileName.
HENHMETAFILE CopyEnhMetaFile(HENHMETAFILE h, LPCSTR fileName);
BOOL DeleteEnhMetaFile(HENHMETAFILE h);

// Plays the records into hdc, the header frame mapped onto rect (logical units
// of hdc). The context's state is the same afterwards. A malformed metafile is
// played up to the first bad record and gives FALSE.
BOOL PlayEnhMetaFile(HDC hdc, HENHMETAFILE h, const RECT* rect);
// The same straight from bytes (for callers that hold them, and for tests).
BOOL PlayEnhMetaFileBits(HDC hdc, const BYTE* data, size_t size, const RECT* rect);

// The framework's metafile context.
class CMetaFileDC : public CDC {
public:
    CMetaFileDC() = default;
    // An unclosed recording is discarded.
    ~CMetaFileDC() override;
    BOOL CreateEnhanced(CDC* refDC, LPCTSTR fileName, LPCRECT bounds, LPCTSTR description);
    HENHMETAFILE CloseEnhanced();
};
