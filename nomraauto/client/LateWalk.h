// A late-bound walk of a whole library through an automation server: every
// graphic object with its layers, every symbol code, every catalog with its
// items and every attribute description, one line each, printed as
//   KIND Property=value Property=value ...
// Objects that a property gives are printed as #Id, none as "-", texts as
// UTF-8, other values as automation converts them to text.
#pragma once

#include <cstdio>

#include "com/Dispatch.h"

// Walks the library object lib (already open); 0 on success, 1 on a failed call.
int WalkLibrary(IDispatch* lib, FILE* out);
// Only the graphic objects (the Symbols collection) with their layers.
int WalkSymbols(IDispatch* lib, FILE* out);
