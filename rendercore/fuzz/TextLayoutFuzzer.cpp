// Measuring and painting any markup, at any angle, alignment and wrap width,
// on a device with fixed metrics must never crash, hang or leave a font or the
// background mode changed. The first four bytes choose the painting; the rest
// is the markup.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FakeTextDevice.h"
#include "rendercore/BasicText3.h"

namespace {

void Check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4)
        return 0;
    const int degrees = int(int8_t(data[0])) * 3;
    const UINT format = (data[1] & 0x2F) | ((data[1] & 0x80) ? 0x100000u : 0u);
    const int tight = data[2] & 1;
    const int down = (data[2] & 2) ? -1 : 1;
    const int mapMode = (data[2] & 4) ? MM_HIMETRIC : MM_TEXT;
    const int wrap = int(data[3]) * 4;
    const std::string markup(reinterpret_cast<const char*>(data + 4), size - 4);

    FakeTextDevice dev(down, mapMode);
    CBasicText3 text(markup.c_str());
    text.SetSize(dev, 10 + (data[2] >> 3));
    SIZE extent{wrap, 0};
    text.GetExtent(dev, extent, tight);
    Check(extent.cx >= 0 && extent.cy >= 0);
    Check(dev.texts.empty() && dev.lines.empty());   // measuring draws nothing

    RECT rc{5, 5, 5 + wrap, 5 + down * 200};
    text.PaintText(dev, &rc, format, degrees, tight);
    text.PaintText(dev, 7, 9, degrees, tight);
    Check(dev.Depth() == 0);
    Check(dev.bkMode == 2);
    return 0;
}
