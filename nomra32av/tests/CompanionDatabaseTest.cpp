// Where the companion database of a library lies.
#include <gtest/gtest.h>

#include "CompanionDatabase.h"

namespace {

TEST(CompanionDatabasePath, TheEndingOfTheLastComponentIsReplaced)
{
    struct Case { const char* library; const char* database; };
    // A dot counts only in the last component: set.old keeps its dot and lib gains .mdb. Only the
    // last ending goes, so a.b.nomra gives a.b.mdb; a trailing dot is an empty ending, and an
    // empty path stays empty.
    const Case cases[] = {
        {"C:\\maps\\set.nomra", "C:\\maps\\set.mdb"},
        {"C:\\maps\\set.old\\lib", "C:\\maps\\set.old\\lib.mdb"},
        {"/data/set.old/lib", "/data/set.old/lib.mdb"},
        {"/data/a.b.nomra", "/data/a.b.mdb"},
        {"lib", "lib.mdb"},
        {"lib.nomra", "lib.mdb"},
        {"/data/lib.", "/data/lib.mdb"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(nomra32av::CompanionDatabasePath(c.library).GetString(), c.database) << c.library;
}

} // namespace
