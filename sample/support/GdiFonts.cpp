/*
 * Forwards the library's font requests to the drawing layer, through one static object that lives
 * until the process ends.
 */
#include "GdiFonts.h"

#include "gdi/FontResources.h"

namespace sample {

int GdiFonts::AddFontFile(const std::string& path) { return gdi::AddFontResourceUtf8(path); }

void GdiFonts::RemoveFontFile(const std::string& path) { gdi::RemoveFontResourceUtf8(path); }

void UseGdiFonts()
{
    static GdiFonts fonts;
    Nomra::SetFontResources(&fonts);
}

} // namespace sample
