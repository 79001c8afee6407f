// Symbol pictures compared with the reference PNGs kept in
// nomralib32/tests/reference, pixel for pixel within a stated budget
// (testsupport/Picture.h). After a deliberate change of the drawing,
// NOMRA_UPDATE_REFERENCE=1 rewrites them.
#pragma once

#include <string>

#include "testsupport/Output.h"
#include "testsupport/Picture.h"

// The folder of the reference pictures, ending in '/'.
std::string ReferenceDir();
// Compares got with <ReferenceDir>/<name>.png: at most budget pixels may
// differ. Writes <name>.png and, on a mismatch, <name>-diff.png into the test
// output folder. Empty when they match, else why not.
std::string CompareWithReference(const testsupport::Picture& got, const std::string& name, int budget = 0);
