// Loads an object table whose entries are area layers and paints every one.
// The input is the body of the "objects_" stream; the other streams of a
// library are made here, so that loading goes through the library's own
// checks of ownership.
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzLibraryFile.h"
#include "framework/Codepage.h"
#include "nomralib32/library/Nomra32Library.h"
#include "nomralib32/symbols/ShadeSymbol.h"
#include "rendercore/ScreenDC.h"
#include "storage/Storage.h"

namespace {

void PutStream(storage::Storage& root, const char* name, const std::vector<uint8_t>& bytes)
{
    std::unique_ptr<storage::Stream> stream;
    root.CreateStream(cp1251::ToUtf16(name), storage::STGM_WRITE | storage::STGM_SHARE_EXCLUSIVE, stream);
    if (stream && !bytes.empty())
        stream->Write(bytes.data(), ULONG(bytes.size()));
}

std::vector<uint8_t> LibraryWith(const uint8_t* objects, size_t size)
{
    std::unique_ptr<storage::Storage> root = storage::Storage::CreateInMemory();
    PutStream(*root, "info_", {0x05, 0xC7, 0, 0, 'F', '\n'});
    PutStream(*root, "ctlginfo_", {0, 0, 0});
    PutStream(*root, "objects_", std::vector<uint8_t>(objects, objects + size));
    PutStream(*root, "symbols_", {0, 0});
    PutStream(*root, "attr_", {0, 0, 0, 0});
    std::vector<uint8_t> bytes;
    root->SaveToMemory(bytes);
    return bytes;
}

// Paints the layer chain into a small picture in both axis directions.
void PaintLayer(Nomra::CShadeSymbol& shade)
{
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(32, 24, 1, 32, nullptr);
    CBitmap* old = memory.SelectObject(&bitmap);
    for (int mode : {MM_TEXT, MM_HIMETRIC}) {
        CScreenDC dc;
        dc.AttachDC(&memory);
        dc.SetMapMode(mode);
        RECT r{0, 0, 32, 24};
        dc.DPtoLP(&r);
        shade.Paint(&dc, r);
        dc.SetMapMode(MM_TEXT);
        dc.m_hDC = dc.m_hAttribDC = nullptr;
    }
    memory.SelectObject(old);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzlib::QuietMessageBoxes();

    const std::vector<uint8_t> file = LibraryWith(data, size);
    fuzzlib::WithOpenLibrary(file, "shade", [](Nomra::CNomra32Library& library) {
        for (const auto& entry : library.m_objects) {
            if (auto* shade = dynamic_cast<Nomra::CShadeSymbol*>(entry.second))
                PaintLayer(*shade);
        }
    });
    return 0;
}
