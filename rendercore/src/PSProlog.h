// The prolog of every PostScript file the PostScript context writes: the DSC
// header comments and the procedure set the body calls.
#pragma once

#include <cstdio>
#include <ctime>
#include <string>

namespace RenderCore {

// The creation date as the header gives it: "%A, %B %d, %Y %H:%M" with English
// day and month names whatever the locale, in local time.
std::string PSCreationDate(time_t when);
// The whole prolog, lines ended by a line feed.
std::string PSProlog(time_t when);
// Writes the prolog; false when writing failed.
bool WritePSProlog(FILE* out, time_t when);

} // namespace RenderCore
