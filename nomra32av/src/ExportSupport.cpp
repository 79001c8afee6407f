/*
 * Holds the exports' string copy and length conversions; 2540 hundredths of a millimetre are one
 * inch, giving 72 points.
 */
#include "ExportSupport.h"

#include <cstring>

namespace nomra32av {

char* HeapCopy(const char* text)
{
    return strdup(text ? text : "");
}

double PointsOf(double hundredthsOfMm)
{
    return hundredthsOfMm / 2540.0 * 72.0;
}

float ToPoints(double hundredthsOfMm)
{
    return float(PointsOf(hundredthsOfMm));
}

} // namespace nomra32av
