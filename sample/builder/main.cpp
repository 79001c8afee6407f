// Builds the sample library of geological map symbols from its readable
// description, with its fonts folder and description pages beside it, and
// optionally contact sheets of all its symbols (SHEET.png at scale 1 and
// SHEET-x4.png at scale 4).
//
//   nomra_sample_builder DESCRIPTION GLYPHS FONT OUTPUT.nomra [SHEET.png]

#include <cstdio>
#include <exception>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "AttributeBuilder.h"
#include "CompanionDatabase.h"
#include "CatalogBuilder.h"
#include "ContactSheet.h"
#include "DescriptionPages.h"
#include "GdiFonts.h"
#include "SymbolFactory.h"
#include "framework/Codepage.h"
#include "nomralib32/catalogs/CtlgTree.h"
#include "nomralib32/library/Nomra32Library.h"

namespace fs = std::filesystem;

namespace {

// The page folder beside the library: "<name>.files".
fs::path PageFolder(const fs::path& library)
{
    // Works on a copy because replace_extension changes the path in place: "out/geo.nomra" gives
    // "out/geo.files".
    fs::path folder = library;
    folder.replace_extension(".files");
    return folder;
}

// Clears what an earlier run left under the same name, so that pages no longer described do not
// linger. The parent folder comes first because it may not exist yet; remove and remove_all accept
// a missing target without an error.
void PrepareFolders(const fs::path& output, const fs::path& font)
{
    fs::create_directories(output.parent_path());
    fs::remove(output);
    fs::remove_all(PageFolder(output));
    const fs::path fonts = output.parent_path() / "fonts";
    fs::create_directories(fonts);
    // The fonts folder is not emptied, so on a second run the font is already there and copy_file
    // would throw without overwrite_existing.
    fs::copy_file(font, fonts / font.filename(), fs::copy_options::overwrite_existing);
}

// Goes through the sections twice, so that the described symbols are built before a catalog tree
// is. A section taken as an attribute definition is not offered to the symbol factory, and rules
// are added only to a section that became a symbol.
void BuildLibrary(const std::vector<sample::Section>& sections, const fs::path& glyphs, const fs::path& output)
{
    Nomra::CNomra32Library library;
    if (library.Create(cp1251::FromUtf8(output.string()).c_str()) != 1)
        throw std::runtime_error("cannot create " + output.string());
    sample::SymbolFactory symbols(library, sample::ReadGlyphs(glyphs.string()));
    sample::AttributeBuilder attributes(library);
    for (const sample::Section& s : sections) {
        if (attributes.BuildDefinition(s))
            continue;
        if (symbols.Build(s))
            attributes.BuildRules(s);
    }
    sample::CatalogBuilder catalogs(sections, symbols);
    catalogs.MakeTableSymbols();
    for (const sample::Section& s : sections) {
        if (s.kind != "catalog")
            continue;
        // c keeps the tree: PutCtlgTree gets a plain pointer that must not be relied on after this
        // pass of the loop.
        sample::BuiltCatalog c = catalogs.Build(s);
        if (!library.PutCtlgTree(c.tree.get(), c.isDefault))
            throw std::runtime_error("cannot write a catalog");
    }
    library.Save();
    library.Close();
    std::printf("%s: %zu symbols\n", output.string().c_str(), symbols.Texts().size());
}

// Pages and the sheet draw from the library as a reader opens it.
void WritePictures(const std::vector<sample::Section>& sections, const fs::path& output, const char* sheet)
{
    // Installed before the library opens, so that the font side is in place whenever the library
    // adds its font files.
    sample::UseGdiFonts();
    Nomra::CNomra32Library library;
    if (library.Open(cp1251::FromUtf8(output.string()).c_str(), false) != 1)
        throw std::runtime_error("cannot open " + output.string() + " again");
    sample::DescriptionPages pages(PageFolder(output), library);
    int count = 0;
    for (const sample::Section& s : sections)
        if (s.kind == "page") {
            pages.Write(s);
            ++count;
        }
    std::printf("%d description pages\n", count);
    if (sheet) {
        // Symbols that no catalog holds are named as the description (cp1251
        // once read) names them.
        std::map<unsigned, CString> names;
        // A code described twice keeps the later name. Table cells get no name here, since "table"
        // is not among these kinds.
        for (const sample::Section& s : sections)
            if (s.kind == "point" || s.kind == "line" || s.kind == "area" || s.kind == "composite")
                names[s.Code()] = s.Get("name").c_str();
        std::printf("%s: %d pictures\n", sheet, sample::WriteContactSheet(library, sheet, 1, names));
        const std::string enlarged = sample::EnlargedSheetPath(sheet);
        std::printf("%s: %d pictures\n", enlarged.c_str(), sample::WriteContactSheet(library, enlarged, 4, names));
    }
    library.Close();
}

} // namespace

// Returns 2 for a wrong number of arguments, 1 when a step throws and 0 on success.
int main(int argc, char** argv)
{
    if (argc != 5 && argc != 6) {
        std::fprintf(stderr, "usage: %s DESCRIPTION GLYPHS FONT OUTPUT.nomra [SHEET.png]\n", argv[0]);
        return 2;
    }
    try {
        InitNomralib32ExtDLL();
        const std::vector<sample::Section> sections = sample::ReadSource(argv[1]);
        // Made absolute so that a bare file name such as "geo.nomra" still has a parent folder to
        // create and to put the fonts in.
        const fs::path output = fs::absolute(argv[4]);
        // Runs after the description is read, so a description that throws leaves the earlier
        // output untouched. The pictures come last because they are drawn from the saved library.
        PrepareFolders(output, argv[3]);
        BuildLibrary(sections, argv[2], output);
        sample::WriteCompanionDatabase(sections, fs::path(output).replace_extension(".mdb").string());
        WritePictures(sections, output, argc == 6 ? argv[5] : nullptr);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[1], e.what());
        return 1;
    }
    return 0;
}
