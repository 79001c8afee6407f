// The mitre step shared by the two offset walkers.
#pragma once

#include "rendercore/LineSegment.h"

namespace RenderCore {

// current is the displaced segment p[0]->p[1], next the displaced p[1]->p[2]
// (not of length 0). Moves current's end and next's start to the crossing of
// the two displaced lines.
void JoinWithMitre(CLineSegment& current, CLineSegment& next, const POINT* p, int offset);

// 1 when a line displaced by offset lies on the outside of the turn
// p[0]->p[1]->p[2]; 0 on the inside or when the points are in line.
int IsOuterSide(const POINT* p, int offset);

} // namespace RenderCore
