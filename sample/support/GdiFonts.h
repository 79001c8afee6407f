// The library's font side on the drawing layer: fonts that come with a library
// become fonts of this process, so that its markers find their face.
#pragma once

#include "nomralib32/library/FontResources.h"

namespace sample {

class GdiFonts : public Nomra::IFontResources {
public:
    int AddFontFile(const std::string& path) override;
    void RemoveFontFile(const std::string& path) override;
    void BroadcastFontChange() override {}
};

// Installs one process-wide GdiFonts as the library's font side.
void UseGdiFonts();

} // namespace sample
