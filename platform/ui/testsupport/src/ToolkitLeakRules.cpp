// Leak rules for test programs that open windows: the toolkit and the libraries
// under it keep caches for the life of the process. Each rule names the frame
// that allocates, so a leak of our own still shows. Every program that links
// platform_ui_testsupport compiles this file itself, with its own definitions
// (NOMRA_WEBKIT_LEAK_RULES for programs with a web view).
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:atk_bridge_adaptor_init\n"
           "leak:FcInitLoadConfigAndFonts\n"
           "leak:FcConfigAppFontAddFile\n"
           "leak:FcFontSetMatch\n"
           "leak:pango_font_map_list_families\n"
           "leak:pango_layout_get_pixel_size\n"
           "leak:pango_layout_get_line_readonly\n"
           // Pango's font map caches fontconfig patterns when text is measured.
           "leak:pango_layout_get_size\n"
           "leak:wxWindow::DoGetTextExtent\n"
           "leak:pango_layout_get_iter\n"
           "leak:FcConfigSubstituteWithPat\n"
           "leak:FcDefaultSubstitute\n"
           // The toolkit's image handlers and modules, made once at start-up.
           "leak:wxInitAllImageHandlers\n"
           "leak:wxModule::RegisterModules\n"
           "leak:wxModule::InitializeModules\n"
           "leak:wxRichTextBuffer::InitStandardHandlers\n"
#ifdef NOMRA_WEBKIT_LEAK_RULES
           // Programs with a web view: WebKit's in-process libraries keep their
           // caches; their frames are not named yet, so the libraries are.
           "leak:libwebkit2gtk\nleak:libjavascriptcoregtk\nleak:libsoup\nleak:libEGL\nleak:libGLX\nleak:libgbm\n"
#endif
           ;
}
