// Sharing modes between opens of one file, kept with advisory locks on
// open file descriptions (fcntl F_OFD_*), so they hold between processes and
// between two opens in one process alike. Four marker bytes far past any real
// content say "someone reads", "someone writes", "someone denies reading",
// "someone denies writing"; an open checks the markers that conflict with it
// and then takes its own as shared locks. Processes that do not use these
// locks are not held back, and two opens racing between check and take can
// both succeed.
#pragma once

#include "storage/StorageTypes.h"

namespace storage {

struct ShareMode {
    bool read = true;
    bool write = false;
    bool denyRead = false;
    bool denyWrite = false;
};

// Access and sharing bits of a STGM_* mode; false for an invalid combination.
bool ShareModeFromFlags(DWORD mode, ShareMode& out);
// STG_E_SHAREVIOLATION when another open of the file conflicts with mode.
HRESULT CheckShare(int fd, const ShareMode& mode);
// Checks, then takes the locks of mode on fd (released when fd is closed).
HRESULT TakeShare(int fd, const ShareMode& mode);

} // namespace storage
