#include "ExportSupport.h"

#include <cstring>

namespace nomra32av {

char* HeapCopy(const char* text)
{
    return strdup(text ? text : "");
}

float ToPoints(double hundredthsOfMm)
{
    return float(hundredthsOfMm / 2540.0 * 72.0);
}

} // namespace nomra32av
