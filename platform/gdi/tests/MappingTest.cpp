#include "gdi/DC.h"
