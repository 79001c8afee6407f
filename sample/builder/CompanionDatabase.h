// The sample library's companion database: an SQLite file beside the library
// with the views "vw_CropSymbol" and "vw_SymbolAttribute" that the GIS script
// extension reads. Its rows come from the sample description: every symbol
// with attributes gets one label row per attribute ("attr" lines), every map
// unit with an index a bold index label; the crop symbols of a map unit are
// the bedding measurements that its outcrops are marked with (the point
// symbols that take a dip azimuth).
#pragma once

#include <string>
#include <vector>

#include "SampleSource.h"

namespace sample {

// Writes the database to path (UTF-8), replacing any file there; throws
// std::runtime_error on failure. Returns the number of rows written.
int WriteCompanionDatabase(const std::vector<Section>& sections, const std::string& path);

} // namespace sample
