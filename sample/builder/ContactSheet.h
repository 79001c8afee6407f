// Contact sheets: the picture of every symbol of a library with its code and
// name under it, in rows, as one PNG file. The sheet at scale 1 shows the
// 80 x 50 pictures of the catalog's symbol list; the sheet at scale 4 shows
// each symbol four times larger in a picture four times as wide and high, so
// that the detail of every sign can be looked at.
#pragma once

#include <map>
#include <string>

#include "framework/CString.h"

namespace Nomra {
class CNomra32Library;
}

namespace sample {

// Draws every symbol of the open library at the scale (1 or more), named as
// the library's catalogs name it, else by names (cp1251); returns the number
// of symbols.
int WriteContactSheet(Nomra::CNomra32Library& library, const std::string& pngPath, int scale = 1,
                      const std::map<unsigned, CString>& names = {});

// The path of the scale-4 sheet beside a sheet: "name-x4.png".
std::string EnlargedSheetPath(const std::string& pngPath);

} // namespace sample
