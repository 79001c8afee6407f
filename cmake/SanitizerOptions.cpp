// Linked into every program of the sanitizer build. The leak suppressions name
// exact frames (in platform/gdi and the window tests), and frames inside
// libraries built without frame pointers (fontconfig, expat, GLib) are found
// only when the stack of each allocation is unwound in full.
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options()
{
    return "fast_unwind_on_malloc=0";
}
