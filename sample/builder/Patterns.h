// The pictures that raster and metafile fills of the sample library tile:
// drawn here by program, so that the library needs no picture files.
#pragma once

#include <string>
#include <vector>

#include "framework/Types.h"

namespace Nomra {
class CDib;
}

namespace sample {

// "sand" (scattered grains) or "pebbles" (rounded clasts): a black on white
// raster whose black takes the layer colour.
Nomra::CDib* MakeRaster(const std::string& name, int line);
// "reef" (algal mounds), "granite" (crosses and ticks) or "coal" (lenses):
// the bytes of an enhanced metafile tile.
std::vector<BYTE> MakeMetafile(const std::string& name, int line);

} // namespace sample
