// The built sample library opened for reading, with the fonts its pictures use.
#pragma once

#include <memory>

#include "GdiFonts.h"
#include "framework/Codepage.h"
#include "nomralib32/library/Nomra32Library.h"

namespace sampletest {

// The library built into the build folder, or none when it does not open.
inline std::unique_ptr<Nomra::CNomra32Library> OpenSampleLibrary()
{
    InitNomralib32ExtDLL();
    sample::UseGdiFonts();
    auto library = std::make_unique<Nomra::CNomra32Library>();
    if (library->Open(cp1251::FromUtf8(NOMRA_SAMPLE_LIBRARY).c_str(), false) != 1)
        return nullptr;
    return library;
}

} // namespace sampletest
