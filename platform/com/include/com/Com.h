// Everything of the COM value layer.
#pragma once

#include "com/BStr.h"
#include "com/ComUtil.h"
#include "com/HResult.h"
#include "com/Numbers.h"
#include "com/SafeArray.h"
#include "com/Unknown.h"
#include "com/Variant.h"
#include "com/Dispatch.h"
#include "com/ComObject.h"
#include "com/TypeLib.h"
#include "com/DispatchImpl.h"
#include "com/Activation.h"
#include "com/Registrar.h"
