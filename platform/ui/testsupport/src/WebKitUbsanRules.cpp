// The undefined-behaviour checker's rules for test programs with a web view
// (see the suppressions file). Every program that links
// platform_uiweb_testsupport compiles this file itself: the checker looks for
// the options in the program, and an archive member would not be linked in.
extern "C" const char* __ubsan_default_options()
{
    return "suppressions=" NOMRA_SOURCE_DIR "/platform/ui/testsupport/webkit-ubsan.supp";
}
