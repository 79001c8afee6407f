/*
 * Holds the program's current font service and font file picker, and finds the font files that
 * belong to a library. The service pointer is never null, because a do-nothing implementation
 * stands in until one is set and again after null is set. The search tries one folder after
 * another and stops at the first that has fonts, asking the picker last.
 */
#include "nomralib32/library/FontResources.h"

#include "library/FontSearch.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "framework/Codepage.h"

namespace Nomra {

namespace {

class NoFontResources final : public IFontResources {
public:
    int AddFontFile(const std::string&) override { return 0; }
    void RemoveFontFile(const std::string&) override {}
    void BroadcastFontChange() override {}
};

NoFontResources g_noFonts;
IFontResources* g_fonts = &g_noFonts;

FontFilePicker& Picker()
{
    // Being local to the function, the picker is constructed on first use, even if that happens
    // during static initialisation elsewhere.
    static FontFilePicker picker;
    return picker;
}

// A name ending in ".ttf" in any case, with something before the dot.
bool HasTrueTypeExtension(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    // Five is one character plus ".ttf". For "/fonts/.ttf" the name starts at 7 and the length is
    // 11, below 12, so it is refused; "/fonts/a.ttf" just passes.
    if (path.size() < nameStart + 5)
        return false;
    const char* ext = path.c_str() + path.size() - 4;
    const char lower[] = {'.', 't', 't', 'f'};
    for (int i = 0; i < 4; ++i) {
        const unsigned char c = static_cast<unsigned char>(ext[i]);
        if ((c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c) != static_cast<unsigned char>(lower[i]))
            return false;
    }
    return true;
}

bool IsTrueTypeFile(const std::filesystem::directory_entry& entry)
{
    // The name first: it needs no look at the file system.
    if (!HasTrueTypeExtension(entry.path().native()))
        return false;
    std::error_code ec;
    // With the error code, a file that cannot be examined counts as no font instead of throwing.
    return entry.is_regular_file(ec);
}

} // namespace

void SetFontResources(IFontResources* fonts)
{
    // The object is only pointed to, so it must outlive its use here or be replaced first.
    g_fonts = fonts ? fonts : &g_noFonts;
}

IFontResources* GetFontResources()
{
    return g_fonts;
}

void SetFontFilePicker(FontFilePicker picker)
{
    Picker() = std::move(picker);
}

const FontFilePicker& GetFontFilePicker()
{
    return Picker();
}

std::string LibraryFolder(const CString& path)
{
    const std::string p = path.str();
    const size_t cut = p.find_last_of("\\/");
    return cp1251::ToUtf8(cut == std::string::npos ? std::string() : p.substr(0, cut));
}

std::vector<std::string> FontFilesIn(const std::string& folder)
{
    std::vector<std::string> files;
    std::error_code ec;
    std::filesystem::directory_iterator it(folder.empty() ? "." : folder, ec);
    // A missing or unreadable folder gives an empty list, which lets FindLibraryFonts try the next
    // place.
    if (ec)
        return files;
    for (const auto& entry : it) {
        if (IsTrueTypeFile(entry))
            files.push_back(entry.path().string());
    }
    // Directory order is unspecified; sorting makes the result repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::string> FindLibraryFonts(const CString& libraryPath)
{
    const std::string folder = LibraryFolder(libraryPath);
    // An empty folder must not be joined, as "/fonts" would point to the root of the file system.
    std::vector<std::string> files = FontFilesIn(folder.empty() ? "fonts" : folder + "/fonts");
    if (files.empty())
        files = FontFilesIn(folder);
    if (!files.empty())
        return files;
    const FontFilePicker& picker = GetFontFilePicker();
    std::string chosen;
    if (!picker || !picker("Укажите путь к директории шрифтов", "Font Files (*.ttf)|*.ttf||", "ttf", chosen))
        return files;
    // The picker yields a single file, but its whole folder is taken as the font folder.
    return FontFilesIn(std::filesystem::path(chosen).parent_path().string());
}

} // namespace Nomra
