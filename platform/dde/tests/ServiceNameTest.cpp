/*
 * Checks which names ServicePath turns into a file path and which XDG_RUNTIME_DIR values make
 * ServiceFolder use a per-user folder under /tmp. Both tests construct a ddetest::RuntimeFolder
 * first and build their paths below it. The second also rewrites the process environment, and ends
 * its own steps with the variable unset.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "testsupport/DdeTestSupport.h"
#include "dde/ServiceName.h"

using dde::ServiceFolder;
using dde::ServicePath;

TEST(DdeServiceName, PathsInTheRuntimeFolder)
{
    ddetest::RuntimeFolder folder;
    struct Case {
        std::string service;
        std::string file;  // empty: refused
    };
    // The length limit counts the service name without its prefix: 64 letters give a 68-character
    // file name, 65 are refused.
    const Case cases[] = {
        {"ArcMap", "dde-arcmap"},
        {"Host_2.x-y", "dde-host_2.x-y"},
        {"", ""},
        {"a/b", ""},
        {"..", "dde-.."},  // a plain file name inside the folder
        {"../ArcMap", ""},
        {"Arc Map", ""},
        {"\xC0rc", ""},
        {std::string(64, 'a'), "dde-" + std::string(64, 'a')},
        {std::string(65, 'a'), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.service);
        EXPECT_EQ(ServicePath(c.service), c.file.empty() ? std::string() : folder.Path() + "/" + c.file);
    }
}

TEST(DdeServiceName, UnsafeRuntimeFoldersFallBackToAPrivateFolder)
{
    ddetest::RuntimeFolder folder;
    const std::string fallback = "/tmp/nomra-dde-" + std::to_string(::geteuid());
    const std::string open = folder.Path() + "/open";
    ASSERT_EQ(::mkdir(open.c_str(), 0755), 0);
    const std::string link = folder.Path() + "/link";
    // The link leads to the runtime folder itself, so what sets this case apart is the link, not
    // its target.
    ASSERT_EQ(::symlink(folder.Path().c_str(), link.c_str()), 0);
    for (const char* value : {"", "relative/dir", "/nonexistent/folder", open.c_str(), link.c_str()}) {
        SCOPED_TRACE(value);
        ::setenv("XDG_RUNTIME_DIR", value, 1);
        EXPECT_EQ(ServiceFolder(), fallback);
        struct stat st {};
        // lstat does not follow links, so a symlink at the fallback path would fail the directory
        // check.
        ASSERT_EQ(::lstat(fallback.c_str(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_mode & 0777, 0700u);
    }
    ::unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(ServiceFolder(), fallback);
}
