// Opens a library from bytes and binds every symbol. The input is either a
// compound file, or the streams "info_", "ctlginfo_", "objects_", "symbols_",
// "attr_" and "Main" in that order, separated by the marker "STRM", packed into
// a compound file here (so that mutations reach the archive records).
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzLibraryFile.h"
#include "framework/Codepage.h"
#include "nomralib32/catalogs/CtlgTree.h"
#include "nomralib32/library/Nomra32Library.h"
#include "nomralib32/symbols/SymbolInfo.h"
#include "storage/Storage.h"

namespace {

const uint8_t kCompoundMagic[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
const char* const kStreams[] = {"info_", "ctlginfo_", "objects_", "symbols_", "attr_", "Main"};

std::vector<uint8_t> PackStreams(const uint8_t* data, size_t size)
{
    using namespace storage;
    std::unique_ptr<Storage> root = Storage::CreateInMemory();
    const std::string input(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    for (const char* name : kStreams) {
        if (start > input.size())
            break;
        size_t end = input.find("STRM", start);
        if (end == std::string::npos)
            end = input.size();
        std::unique_ptr<Stream> stream;
        root->CreateStream(cp1251::ToUtf16(name), STGM_WRITE | STGM_SHARE_EXCLUSIVE, stream);
        if (stream && end > start)
            stream->Write(input.data() + start, ULONG(end - start));
        start = end + 4;
    }
    std::vector<uint8_t> bytes;
    root->SaveToMemory(bytes);
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzlib::QuietMessageBoxes();

    std::vector<uint8_t> file;
    if (size >= sizeof kCompoundMagic && std::memcmp(data, kCompoundMagic, sizeof kCompoundMagic) == 0)
        file.assign(data, data + size);
    else
        file = PackStreams(data, size);

    fuzzlib::WithOpenLibrary(file, "library", [](Nomra::CNomra32Library& library) {
        library.InitSymbols();
        for (const auto& entry : library.m_symbols)
            library.GetSymbol(entry.first);
        for (POSITION pos = library.GetCatalogNames().GetHeadPosition(); pos;)
            delete library.GetCtlgTree(library.GetCatalogNames().GetNext(pos));
    });
    return 0;
}
