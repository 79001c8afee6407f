// Walks a line template along a polyline, element by element: gaps, dashes
// stroked as paths across vertices, dots, ticks and markers.
#pragma once

#include "framework/Types.h"

class CMapDC;

namespace Nomra {

class CMarkerSymbol;

// Radians to degrees, with the rounded pi that angles of lines are made with.
constexpr double kToDegrees = 180 / 3.141593;

struct TemplateWalk {
    const char* templ = nullptr; // template characters
    int length = 0;              // number of characters
    int gap = 1;                 // length of a '0', at least 1
    int dash = 1;                // length of a '1' and of the ticks, at least 1
    int start = 0;               // pattern start along the line
    int side = 0;                // sideways shift, to the left of travel as seen
    int ydir = 1;                // +1 when logical y grows upward
    bool advanceNegativeStart = false; // a negative start begins part-way through
    int pointSize = 0;           // dot diameter
    COLORREF color = 0;
    CMarkerSymbol* marker = nullptr; // element '4'
    double markerScale = 1.0;
};

void WalkTemplate(CMapDC* dc, const POINT* points, int count, const TemplateWalk& walk);

} // namespace Nomra
