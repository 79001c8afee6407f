// For tests: switch the process to a locale whose decimal point is a comma.
// The locale is compiled once with localedef under the build tree (each
// process builds into its own folder and renames it into place, so parallel
// tests do not race) and found through LOCPATH.
#pragma once

namespace testsupport {

// False when the locale cannot be made or set.
bool UseCommaLocale();

// Puts the C locale back when the test ends.
struct CommaLocaleScope {
    CommaLocaleScope() : active(UseCommaLocale()) {}
    ~CommaLocaleScope();
    CommaLocaleScope(const CommaLocaleScope&) = delete;
    CommaLocaleScope& operator=(const CommaLocaleScope&) = delete;
    bool active;
};

} // namespace testsupport
