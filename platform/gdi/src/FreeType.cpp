#include "FreeType.h"

namespace gdi {

std::recursive_mutex& FreeTypeLock()
{
    static std::recursive_mutex m;
    return m;
}

FT_Library FreeTypeLibrary()
{
    // Made once and kept for the life of the process: faces handed to Cairo
    // may outlive any owner we could name.
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0)
            l = nullptr;
        return l;
    }();
    return lib;
}

}  // namespace gdi
