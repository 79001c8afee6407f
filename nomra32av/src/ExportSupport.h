// What every script export shares: the declarations from the prototype list
// (so each definition is checked against it), heap copies of strings, the
// conversion of lengths to points and the switch to the module's state.
#pragma once

#include "Nomra32avApp.h"
#include "nomra32av/Nomra32avExport.h"
#include "nomra32av/ogdExports.h"

extern "C" {
#define OGD_DECLARE_EXPORT(name, result, params, form) NOMRA32AV_API result name params;
OGD_EXPORT_LIST(OGD_DECLARE_EXPORT)
#undef OGD_DECLARE_EXPORT
}

namespace nomra32av {

// A copy made with the C runtime's strdup, which the caller frees.
char* HeapCopy(const char* text);
// 0.01 mm to points (1/72 inch), in double precision.
double PointsOf(double hundredthsOfMm);
// The same, handed to a script as a single-precision value.
float ToPoints(double hundredthsOfMm);

} // namespace nomra32av

// First statement of an export that touches settings, the library or the log.
#define OGD_MODULE_ENTRY() AFX_MANAGE_STATE(nomra32av::ModuleState())
