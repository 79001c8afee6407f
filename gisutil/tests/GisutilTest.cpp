// The checksum against zlib's CRC-32 and the folder cases; the exports are also
// looked up by their plain names, as the GIS host finds them.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <cstring>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include "framework/Codepage.h"
#include "gisutil/Gisutil.h"
#include "testsupport/Files.h"

namespace {

// One block of the utility, written with zlib: zlib inverts before and after.
uint32_t ZlibBlock(const void* p, uint32_t c)
{
    // A null block must return c untouched, without the inversion; zlib itself would answer 0 for
    // a null buffer and lose the running value.
    return p ? static_cast<uint32_t>(crc32(~c & 0xFFFFFFFFu, static_cast<const Bytef*>(p), 4)) : c;
}

TEST(GisutilPointCrc, KnownValues)
{
    struct Case { const char* x; const char* y; uint32_t crc; uint32_t expected; };
    // In the second case the y block starts from 0x9BE3E0A3, the already inverted result of
    // "1234", so 0x445BFA4C differs from the standard CRC-32 of "12345678".
    const Case cases[] = {
        {"1234", nullptr, 0xFFFFFFFFu, 0x9BE3E0A3u},
        {"1234", "5678", 0xFFFFFFFFu, 0x445BFA4Cu},
        {nullptr, nullptr, 0x12345678u, 0x12345678u},
        {nullptr, "1234", 0xFFFFFFFFu, 0x9BE3E0A3u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(oguPointCRC32(c.x, c.y, c.crc), c.expected) << (c.x ? c.x : "NULL") << ", "
                                                                << (c.y ? c.y : "NULL");
}

TEST(GisutilPointCrc, AgreesWithZlibOnRandomPoints)
{
    std::mt19937 rng(7);
    for (int i = 0; i < 10000; ++i) {
        float xy[2];
        const uint32_t words[2] = {uint32_t(rng()), uint32_t(rng())};
        // Copying raw bits lets the coordinates take any pattern, NaN and infinities included,
        // with no numeric conversion altering the bytes.
        std::memcpy(xy, words, sizeof xy);
        const uint32_t crc = uint32_t(rng());
        ASSERT_EQ(oguPointCRC32(&xy[0], &xy[1], crc), ZlibBlock(&xy[1], ZlibBlock(&xy[0], crc)))
            << "case " << i;
    }
}

class GisutilMkdir : public ::testing::Test {
protected:
    static bool IsFolder(const std::string& p)
    {
        struct stat st {};
        return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    }
    // Must stay declared before root, whose initialiser calls folder.Path(); members are built in
    // declaration order.
    testsupport::TempDir folder;
    const std::string root = folder.Path();
};

TEST_F(GisutilMkdir, Cases)
{
    EXPECT_EQ(oguMkdir((root + "/new").c_str()), 0);
    EXPECT_TRUE(IsFolder(root + "/new"));
    EXPECT_EQ(oguMkdir((root + "/new").c_str()), 0) << "an existing folder";
    EXPECT_EQ(oguMkdir((root + "/missing/child").c_str()), -1) << "parent does not exist";
    // The failed call must not have created the parent on the way.
    EXPECT_FALSE(IsFolder(root + "/missing"));
    int fd = ::open((root + "/file").c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    ::close(fd);
    // mkdir reports EEXIST here just as for a folder; the stat check that follows it turns this
    // case into -1.
    EXPECT_EQ(oguMkdir((root + "/file").c_str()), -1) << "a file of that name";
    EXPECT_EQ(oguMkdir(""), -1);
    EXPECT_EQ(oguMkdir(nullptr), -1);
}

TEST_F(GisutilMkdir, Cp1251NameBecomesUtf8OnDisk)
{
    const std::string name = "/Карты";  // cp1251 bytes in the program
    ASSERT_EQ(oguMkdir((root + name).c_str()), 0);
    // oguMkdir converts the whole path but this check converts the name alone, so they agree only
    // while root is unchanged by the conversion, as ASCII is.
    EXPECT_TRUE(IsFolder(root + cp1251::ToUtf8(name)));
}

TEST(GisutilPlugin, ExportsHaveTheirPlainNames)
{
    // RTLD_NOW resolves the plug-in's undefined functions at load, so a missing one fails here and
    // not at a later call.
    void* h = dlopen(GISUTIL_PLUGIN, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(h, nullptr) << dlerror();
    using Crc = uint32_t (*)(const void*, const void*, uint32_t);
    using Mk = int (*)(const char*);
    auto crc = reinterpret_cast<Crc>(dlsym(h, "oguPointCRC32"));
    auto mk = reinterpret_cast<Mk>(dlsym(h, "oguMkdir"));
    ASSERT_NE(crc, nullptr);
    ASSERT_NE(mk, nullptr);
    EXPECT_EQ(crc("1234", nullptr, 0xFFFFFFFFu), 0x9BE3E0A3u);
    // The root folder already exists, so this takes the existing-folder branch and leaves nothing
    // to remove.
    EXPECT_EQ(mk("/"), 0);
    // crc and mk point into the plug-in and must not be called after this.
    dlclose(h);
}

} // namespace
