// The output file of the PostScript context, written as a text file with
// CR LF line ends: every line feed not already preceded by a carriage return
// gets one.
#pragma once

#include <cstdio>

namespace RenderCore {

// Opens path for writing (created or emptied); null when that fails. fclose
// reports a failed write of the last buffered bytes as EOF.
FILE* OpenCRLFOutput(const char* path);

} // namespace RenderCore
