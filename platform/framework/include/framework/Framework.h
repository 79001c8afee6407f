// The whole non-graphical framework layer.
#pragma once

#include "framework/Types.h"
#include "framework/CString.h"
#include "framework/Codepage.h"
#include "framework/Object.h"
#include "framework/Exception.h"
#include "framework/File.h"
#include "framework/MemFile.h"
#include "framework/Archive.h"
#include "framework/SerializeElements.h"
#include "framework/Array.h"
#include "framework/List.h"
#include "framework/Map.h"
#include "framework/Profile.h"
#include "framework/MessageBox.h"
