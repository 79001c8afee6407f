/*
 * Passes reads and writes of settings to the application object's profile under one fixed section.
 * App() must exist by then, and a missing entry yields the caller's default.
 */
#include "SettingsProfile.h"

#include "Nomra32avApp.h"

namespace nomra32av {

int GetSettingInt(const char* entry, int defaultValue)
{
    return int(App()->GetProfileInt(kSettingsSection, entry, defaultValue));
}

CString GetSettingString(const char* entry, const char* defaultValue)
{
    return App()->GetProfileString(kSettingsSection, entry, defaultValue);
}

void WriteSettingInt(const char* entry, int value)
{
    App()->WriteProfileInt(kSettingsSection, entry, value);
}

void WriteSettingString(const char* entry, const char* value)
{
    App()->WriteProfileString(kSettingsSection, entry, value);
}

} // namespace nomra32av
