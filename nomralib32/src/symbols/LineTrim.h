// Shortening a polyline at its ends by whole logical units, for the begin and
// end markers of a line.
#pragma once

#include <vector>

#include "framework/Types.h"

namespace Nomra {

// Length of the segment a-b rounded to the nearest unit (halves away from zero).
int SegmentLength(const POINT& a, const POINT& b);
// Drops the first `by` units of the line; false (line emptied) when the line
// is not longer than that.
bool TrimLineStart(std::vector<POINT>& points, int by);
// Drops the last `by` units of the line; false when the line is not longer.
bool TrimLineEnd(std::vector<POINT>& points, int by);

} // namespace Nomra
