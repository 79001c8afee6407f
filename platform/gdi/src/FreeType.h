// The process's FreeType library. FreeType objects are not thread-safe: face
// creation and glyph loading happen under FreeTypeLock().
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <mutex>

namespace gdi {

FT_Library FreeTypeLibrary();
std::recursive_mutex& FreeTypeLock();

}  // namespace gdi
