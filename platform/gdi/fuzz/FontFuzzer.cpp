// Font files as a library may bring them: the bytes become a font file whose
// face is loaded, measured and outlined; the same bytes are also laid out as
// DrawText lines. Nothing may crash, hang or allocate without bound.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "FontFace.h"
#include "TextFormatter.h"
#include "gdi/Device.h"
#include "gdi/TextTypes.h"

namespace {

// The file the bytes go to, removed when the fuzzer ends.
struct TempFile {
    std::string path = "/tmp/fuzz_font_" + std::to_string(getpid()) + ".ttf";
    ~TempFile() { unlink(path.c_str()); }
};

const std::string& TempPath()
{
    static TempFile file;
    return file.path;
}

void Face(const uint8_t* data, size_t size)
{
    FILE* f = std::fopen(TempPath().c_str(), "wb");
    if (!f)
        return;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    std::shared_ptr<gdi::FontFace> face = gdi::FontFace::OpenUncached(TempPath(), 0);
    if (!face)
        return;
    const double m[4] = {0.01, 0.002, -0.002, 0.01};
    for (int b = 0; b < 256; b += 7) {
        FT_UInt g = face->GlyphOfByte(BYTE(b));
        face->Advance(g);
        double l, t, r, bt;
        face->Box(g, m, l, bt, r, t);
        gdi::DevPath path;
        face->AppendOutline(g, m, 10, 10, path);
    }
    face->GlyphOfWide(0xF041);
    face->GlyphOfWide(0x0416);
}

void Lines(const uint8_t* data, size_t size)
{
    gdi::TextFormatter f([](const char*, int n) { return 7 * n; }, 56);
    UINT format = size ? data[0] | (UINT(data[0] & 0x80) << 8) : 0;
    f.Format(reinterpret_cast<const char*>(data), int(size), format, size > 1 ? data[1] : 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1 << 16))
        return 0;
    Face(data, size);
    Lines(data, size < 512 ? size : 512);
    return 0;
}
