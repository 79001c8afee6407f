// For tests: switch the process to a locale whose decimal point is a comma.
// The locale is compiled once with localedef under the build tree (each
// process builds into its own folder and renames it into place, so parallel
// tests do not race) and found through LOCPATH.
#pragma once

#include <clocale>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace comtest {

inline bool UseCommaLocale()
{
    const std::string dir = std::string(NOMRA_BINARY_DIR) + "/test-locales";
    const char* name = "de_DE.UTF-8";
    setenv("LOCPATH", dir.c_str(), 1);
    // Build before asking: the C library remembers a locale it did not find.
    if (access((dir + "/" + name + "/LC_NUMERIC").c_str(), R_OK) == 0)
        return std::setlocale(LC_ALL, name) != nullptr;
    const std::string mine = dir + "/build." + std::to_string(getpid());
    const std::string cmd = "mkdir -p '" + mine + "' && localedef -i de_DE -f UTF-8 '" + mine + "/" + name +
                            "' >/dev/null 2>&1; mv -T '" + mine + "/" + name + "' '" + dir + "/" + name +
                            "' 2>/dev/null; rm -rf '" + mine + "'";
    if (std::system(cmd.c_str()) < 0)
        return false;
    return std::setlocale(LC_ALL, name) != nullptr;
}

// Puts the C locale back when the test ends.
struct CommaLocaleScope {
    CommaLocaleScope() : active(UseCommaLocale()) {}
    ~CommaLocaleScope() { std::setlocale(LC_ALL, "C"); }
    CommaLocaleScope(const CommaLocaleScope&) = delete;
    CommaLocaleScope& operator=(const CommaLocaleScope&) = delete;
    bool active;
};

} // namespace comtest
