// Wrappers of the graphic objects of an open library, chosen by the object's
// dynamic type: colour ramp, line layer, marker layer, area layer (tested in
// that order). Each result holds one reference for the caller; an object of
// another kind gives null.
#pragma once

#include "LibraryState.h"
#include "nomraauto/Nomralib.h"

namespace Nomra {
class CNomra32Object;
class CMarkerSymbol;
class CLineSymbol;
}

INomra32Object* WrapObject(const LibraryStatePtr& state, Nomra::CNomra32Object* object);
// A layer wrapper (ramps are no layers: null).
IVariantSymbol* WrapLayer(const LibraryStatePtr& state, Nomra::CNomra32Object* layer);
IMarkerSymbol* WrapMarker(const LibraryStatePtr& state, Nomra::CMarkerSymbol* marker);
ILineSymbol* WrapLine(const LibraryStatePtr& state, Nomra::CLineSymbol* line);
