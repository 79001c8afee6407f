/*
 * Chooses the test output folder and creates it on every request, so a returned path can be
 * written to directly.
 */
#include "testsupport/Output.h"

#include <cstdlib>
#include <filesystem>

namespace testsupport {

std::string OutputFolder()
{
    const char* dir = std::getenv("NOMRA_TEST_OUTPUT");
    const std::string base = dir && *dir ? dir : NOMRA_BINARY_DIR "/test-output";
    std::filesystem::create_directories(base);
    return base;
}

std::string OutputPath(const std::string& name)
{
    return OutputFolder() + "/" + name;
}

} // namespace testsupport
