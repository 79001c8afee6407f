// What the face matcher needs from the font resources.
#pragma once

namespace gdi {

// Adds the application fonts again when fontconfig's configuration was replaced.
void EnsureApplicationFonts();

}  // namespace gdi
