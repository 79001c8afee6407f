#include "testsupport/CommaLocale.h"

#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "testsupport/Command.h"

namespace testsupport {

bool UseCommaLocale()
{
    const std::string dir = std::string(NOMRA_BINARY_DIR) + "/test-locales";
    const char* name = "de_DE.UTF-8";
    setenv("LOCPATH", dir.c_str(), 1);
    // Build before asking: the C library remembers a locale it did not find.
    if (access((dir + "/" + name + "/LC_NUMERIC").c_str(), R_OK) == 0)
        return std::setlocale(LC_ALL, name) != nullptr;
    const std::string mine = dir + "/build." + std::to_string(getpid());
    std::error_code ignored;
    std::filesystem::create_directories(mine, ignored);
    // Warnings give a non-zero status; whether the locale is there tells.
    testsupport::RunCommand({"localedef", "-i", "de_DE", "-f", "UTF-8", mine + "/" + name},
                            testsupport::Errors::Discard);
    // Another process may have put it in place first: then its copy stays.
    testsupport::RunCommand({"mv", "-T", mine + "/" + name, dir + "/" + name}, testsupport::Errors::Discard);
    std::filesystem::remove_all(mine, ignored);
    return std::setlocale(LC_ALL, name) != nullptr;
}

CommaLocaleScope::~CommaLocaleScope()
{
    std::setlocale(LC_ALL, "C");
}

} // namespace testsupport
