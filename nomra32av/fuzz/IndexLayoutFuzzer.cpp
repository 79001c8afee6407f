// Laying out any markup ends with a well-formed layout string (records of six
// fields, or nothing) and a box of non-negative size.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "IndexLayout.h"
#include "framework/MessageBox.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const MessageBoxSink quiet = AfxSetMessageBoxSink([](const MessageBoxRequest&) { return IDOK; });
    (void)quiet;
    if (size < 2 || size > 1024)
        return 0;
    nomra32av::IndexLayoutOptions o;
    o.faces = {"Liberation Sans", (data[0] & 1) ? "Liberation Serif" : "", (data[0] & 2) ? "Liberation Mono" : ""};
    o.perCharacter = (data[0] & 4) != 0;
    o.size = 200 + (data[1] & 0x3F) * 40;
    o.childScale = 0.3f + float(data[1] >> 6) * 0.2f;
    o.rootStyle = (data[0] & 8) ? "Bold" : nullptr;
    const char* bytes = reinterpret_cast<const char*>(data + 2);
    const std::string markup(bytes, strnlen(bytes, size - 2));
    const nomra32av::IndexLayoutResult r = nomra32av::LayOutIndex(markup.c_str(), o);
    if (r.width < 0 || r.height < 0)
        __builtin_trap();
    if (!r.text.IsEmpty() && r.text[r.text.GetLength() - 1] != '|')
        __builtin_trap();
    if (!o.perCharacter) {
        int bars = 0;
        for (int i = 0; i < r.text.GetLength(); ++i)
            bars += r.text[i] == '|';
        // Texts may hold '|' themselves; without one the count is exact.
        if (markup.find('|') == std::string::npos && bars % 6 != 0)
            __builtin_trap();
    }
    return 0;
}
