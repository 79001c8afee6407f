// A font file from the machine, whatever its bytes: reading a Type 1 file's
// name, copying it into a PostScript file, and converting it as a TrueType
// file must never crash, hang or read out of bounds.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "Type1Font.h"
#include "rendercore/PSFont.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // One file for the whole run, removed at its end.
    static const struct Scratch {
        std::string path = "/tmp/nomra-fuzz-psfont-" + std::to_string(getpid());
        ~Scratch() { remove(path.c_str()); }
    } scratch;
    const std::string& path = scratch.path;
    FILE* f = fopen(path.c_str(), "wb");
    if (!f)
        return 0;
    fwrite(data, 1, size, f);
    fclose(f);
    FILE* out = fopen("/dev/null", "wb");
    PSFontDescription d;
    d.file = path;
    d.lf.lfFaceName[0] = 'F';
    CPSFont font;
    font.FindFontFile(&d, PSFONT_TYPE1);
    font.m_nKind = PSFONT_TYPE1;
    font.m_strPSName = "Fuzz";
    font.WriteResource(out);
    font.m_nKind = PSFONT_TRUETYPE;
    font.WriteResource(out);
    fclose(out);
    return 0;
}
