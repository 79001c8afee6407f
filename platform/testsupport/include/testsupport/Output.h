// Where tests put what a person may look at: $NOMRA_TEST_OUTPUT (set by
// CTest), or test-output in the build folder.
#pragma once

#include <string>

namespace testsupport {

// The folder, made when it is missing.
std::string OutputFolder();
// A file of that folder.
std::string OutputPath(const std::string& name);

} // namespace testsupport
