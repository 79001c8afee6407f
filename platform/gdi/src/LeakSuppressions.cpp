// fontconfig loses a few hundred bytes while it parses its configuration at
// FcInit; with the leak checker on, every program that touches a font would
// fail because of it. The checker is told to pass over fontconfig's own leaks.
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
    return "leak:libfontconfig.so\n";
}
#endif
