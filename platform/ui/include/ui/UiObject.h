// The object model the window classes build on: the framework's CObject.
#pragma once

#include "framework/Object.h"
