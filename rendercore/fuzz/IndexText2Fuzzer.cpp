// Parsing any second-generation markup, then sizing, breaking, measuring and
// painting the tree on a memory bitmap, must never crash, read past the end of
// the markup, hang or leak; a refused markup throws its message only. The first
// two bytes choose the size and the angle; the rest is the markup.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "rendercore/BasicText2.h"
#include "rendercore/ScreenDC.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2 || size > 4096)
        return 0;
    const int textSize = 4 + data[0] % 40;
    const int angle = int(int8_t(data[1])) * 30;
    // The markup in a buffer of its own exact length, so that a read past its
    // end is caught.
    std::unique_ptr<char[]> bytes(new char[size - 2]);
    std::copy(data + 2, data + size, bytes.get());
    const CString markup(bytes.get(), int(size - 2));
    bytes.reset();

    std::unique_ptr<CBasicText2> tree;
    try {
        tree.reset(CBasicText2::BuildIndexEx(nullptr, markup));
    } catch (const CString&) {
        return 0;
    }
    if (!tree)
        return 0;
    static CDC memory;
    static CBitmap bitmap;
    static bool made = false;
    if (!made) {
        memory.CreateCompatibleDC(nullptr);
        bitmap.CreateBitmap(64, 64, 1, 32, nullptr);
        memory.SelectObject(&bitmap);
        made = true;
    }
    CScreenDC dc;
    dc.AttachDC(&memory);
    tree->SetFontName("Arial");
    tree->SetSize(&dc, textSize);
    RECT e{0, 0, 40, 0};
    tree->GetExtent(&dc, &e, false);
    tree->Paint(&dc, 3, 3, angle);
    if (data[0] & 0x80) {
        tree->SetBreaks();
        tree->SetSize(&dc, textSize);
        RECT rc{2, 2, 50, 60};
        tree->GetExtent(&dc, &rc, false);
        tree->Paint(&dc, &rc, angle);
        tree->NoBreaks();
    }
    return 0;
}
