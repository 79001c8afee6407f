// fontconfig loses a few hundred bytes while it parses its configuration in
// FcInitLoadConfigAndFonts, and parts of the pattern it builds for a file
// added by FcConfigAppFontAddFile (AddFontResource); with the leak checker on,
// every program that touches a font would fail because of it. Linked into the
// test programs, fuzz targets and the programs the sanitizer build runs, the
// checker passes over those two frames (the sanitizer build unwinds leak
// stacks in full to find them). The fuzz build keeps the fast unwinder, whose
// stacks end inside fontconfig: there fontconfig's own allocations are passed
// over. Programs that open windows carry the toolkit's rules instead.
#if defined(__SANITIZE_ADDRESS__)
#define NOMRA_LSAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NOMRA_LSAN 1
#endif
#endif

#ifdef NOMRA_LSAN
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions()
{
#ifdef NOMRA_FAST_UNWIND
    return "leak:libfontconfig.so\n";
#else
    return "leak:FcInitLoadConfigAndFonts\n"
           "leak:FcConfigAppFontAddFile\n";
#endif
}
#endif
