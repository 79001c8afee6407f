// The extension's settings as the property pages read and write them.
#pragma once

#include "framework/CString.h"

namespace nomra32av {

int GetSettingInt(const char* entry, int defaultValue);
CString GetSettingString(const char* entry, const char* defaultValue);
void WriteSettingInt(const char* entry, int value);
void WriteSettingString(const char* entry, const char* value);

} // namespace nomra32av
