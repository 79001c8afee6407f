// A contact sheet: the 80 x 50 picture of every symbol of a library with its
// code under it, in rows, as one PNG file.
#pragma once

#include <string>

namespace Nomra {
class CNomra32Library;
}

namespace sample {

// Draws every symbol of the open library; returns the number of symbols.
int WriteContactSheet(Nomra::CNomra32Library& library, const std::string& pngPath);

} // namespace sample
