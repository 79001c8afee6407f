/*
 * Binds picture comparison to the reference folder that the macro NOMRA_REFERENCE_DIR names at
 * compile time.
 */
#include "testsupport/ReferencePictures.h"

std::string ReferenceDir()
{
    return NOMRA_REFERENCE_DIR "/";
}

std::string CompareWithReference(const testsupport::Picture& got, const std::string& name, int budget)
{
    return testsupport::CompareWithReferenceFile(got, NOMRA_REFERENCE_DIR, name, budget);
}
