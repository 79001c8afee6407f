// Reads and plays arbitrary bytes as an enhanced metafile into a small bitmap,
// once at the frame's own size and once scaled and turned over.
#include <cstddef>
#include <cstdint>

#include "gdi/DC.h"
#include "gdi/EmfReader.h"
#include "gdi/EnhMetaFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CEmfReader reader(data, size);
    CEmfRecord rec;
    while (reader.Next(rec)) {
    }
    reader.Description();

    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(48, 32, 1, 32, nullptr);
    CBitmap* old = dc.SelectObject(&bitmap);
    RECT rect{0, 0, 48, 32};
    PlayEnhMetaFileBits(dc, data, size, &rect);
    RECT flipped{40, 30, 2, 1};
    PlayEnhMetaFileBits(dc, data, size, &flipped);

    HENHMETAFILE h = SetEnhMetaFileBits(UINT(size), data);
    if (h) {
        ENHMETAHEADER header;
        GetEnhMetaFileHeader(h, sizeof header, &header);
        DeleteEnhMetaFile(h);
    }
    dc.SelectObject(old);
    return 0;
}
