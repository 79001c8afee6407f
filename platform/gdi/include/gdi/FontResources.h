// Font resources of the process: font files added for this process only, on
// top of the fonts installed on the system. They become fontconfig application
// fonts, so that face matching finds them by family name.
//
// Each file carries a reference count: adding a file again counts up and
// removing it counts down; the file leaves the set when its count reaches 0.
// Whenever the set changes, the font-change observers are told (the stand-in
// for the font-change broadcast) so that caches of faces and matches refresh.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gdi/Gdi.h"

#define FR_PRIVATE 0x10
#define FR_NOT_ENUM 0x20

// Paths are cp1251, as the callers hold them; the number of fonts in the file
// is returned, 0 when it holds none or cannot be read.
int AddFontResource(LPCSTR path);
int AddFontResourceEx(LPCSTR path, DWORD flags, LPVOID reserved);
BOOL RemoveFontResource(LPCSTR path);

namespace gdi {

// The same with UTF-8 paths.
int AddFontResourceUtf8(const std::string& path);
BOOL RemoveFontResourceUtf8(const std::string& path);

// Files currently in the set (UTF-8, as resolved), in the order they came.
std::vector<std::string> FontResourceFiles();

// Changes with every change of the set of fonts; caches compare it.
uint64_t FontSetGeneration();

// Observers of changes of the font set; the id removes the observer again.
int AddFontChangeObserver(std::function<void()> observer);
void RemoveFontChangeObserver(int id);

}  // namespace gdi
