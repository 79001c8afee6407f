// The fuzzer's seeds are complete, valid archives, and every cut of them fails cleanly.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../fuzz/ArchiveFuzzClasses.h"

namespace {

// Reads every visible file of the corpus directory and passes it to ReadFuzzArchive, first whole,
// which must succeed, then as prefixes, which must fail. The final count makes an empty or nearly
// empty corpus fail.
TEST(FuzzCorpus, SeedsReadCompletely)
{
    DIR* d = opendir(FUZZ_CORPUS_DIR);
    ASSERT_NE(d, nullptr);
    int seeds = 0;
    while (dirent* e = readdir(d)) {
        if (e->d_name[0] == '.')
            continue;
        SCOPED_TRACE(e->d_name);
        std::ifstream in(std::string(FUZZ_CORPUS_DIR) + "/" + e->d_name, std::ios::binary);
        std::vector<BYTE> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_TRUE(ReadFuzzArchive(bytes.data(), bytes.size()));
        // Cuts run from 0 bytes to one short of the full size; the limit of 600 bounds the work on
        // large seeds.
        for (size_t n = 0; n < bytes.size() && n < 600; ++n)
            EXPECT_FALSE(ReadFuzzArchive(bytes.data(), n)) << "cut at " << n;
        ++seeds;
    }
    closedir(d);
    EXPECT_GE(seeds, 3);
}

} // namespace
