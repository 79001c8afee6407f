// The COM module object of NomraAuto: LIBID, application identifier and the
// lock count of live objects and class-factory locks.
#pragma once

#include "com/ComObject.h"

CComModule& NomraAutoModule();
