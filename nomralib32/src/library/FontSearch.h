// Where a library's fonts are looked for: the "fonts" folder beside the library
// file, else the library's own folder, else a folder the user picks.
#pragma once

#include <string>
#include <vector>

#include "framework/CString.h"

namespace Nomra {

// The folder of a library path (cp1251, split at its last "\" or "/"), UTF-8.
std::string LibraryFolder(const CString& path);
// The ".ttf" files of a folder (extension in any case), sorted, UTF-8.
std::vector<std::string> FontFilesIn(const std::string& folder);
// The font files of the library at libraryPath; empty when the user cancels.
std::vector<std::string> FindLibraryFonts(const CString& libraryPath);

} // namespace Nomra
