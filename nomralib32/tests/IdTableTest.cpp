// The sorted table: read entries settle into ascending order with the first
// entry of an id kept; insertion keeps the order and refuses a present id.
#include <gtest/gtest.h>

#include <vector>

#include "nomralib32/library/IdTable.h"

namespace {

using Nomra::IdTable;

// Holds the value of the tag, not the pointer, so results can be compared with literals.
struct Entry {
    UINT id;
    int tag;
};

std::vector<Entry> Contents(const IdTable<int>& table)
{
    std::vector<Entry> out;
    for (const auto& [id, object] : table)
        out.push_back(Entry{id, *object});
    return out;
}

// The tag is the position at which an entry was appended, so it tells which duplicate survived.
// For 5, 1, 9, 5, 1 the tags 0 and 1 win for ids 5 and 1, and tags 3 and 4 are dropped.
TEST(IdTableTest, SettleSortsAndKeepsTheFirstEntryOfAnId)
{
    struct Case {
        const char* name;
        std::vector<UINT> appended; // tagged 0, 1, 2... in this order
        std::vector<Entry> expected;
    };
    const Case cases[] = {
        {"ascending", {1, 5, 9}, {{1, 0}, {5, 1}, {9, 2}}},
        {"descending", {9, 5, 1}, {{1, 2}, {5, 1}, {9, 0}}},
        {"duplicate in order", {1, 5, 5, 9}, {{1, 0}, {5, 1}, {9, 3}}},
        {"duplicate out of order", {5, 1, 9, 5, 1}, {{1, 1}, {5, 0}, {9, 2}}},
        {"empty", {}, {}},
    };
    for (const Case& c : cases) {
        // Sized in advance because the table keeps pointers to these elements; growing the vector
        // later would leave them dangling.
        std::vector<int> tags(c.appended.size());
        IdTable<int> table;
        for (size_t i = 0; i < c.appended.size(); ++i) {
            tags[i] = int(i);
            table.Append(c.appended[i], &tags[i]);
        }
        table.Settle();
        const std::vector<Entry> got = Contents(table);
        // Stops here on a wrong size, since the loop below indexes both vectors by the same
        // position.
        ASSERT_EQ(got.size(), c.expected.size()) << c.name;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].id, c.expected[i].id) << c.name << " #" << i;
            EXPECT_EQ(got[i].tag, c.expected[i].tag) << c.name << " #" << i;
        }
    }
}

TEST(IdTableTest, EmplaceKeepsOrderAndRefusesAPresentId)
{
    int a = 1, b = 2, c = 3, d = 4;
    IdTable<int> table;
    EXPECT_TRUE(table.emplace(20, &a).second);
    EXPECT_TRUE(table.emplace(10, &b).second);
    EXPECT_TRUE(table.emplace(30, &c).second);
    // A refused insertion returns the entry already there, so the object is still b and d is not
    // stored.
    const auto again = table.emplace(10, &d);
    EXPECT_FALSE(again.second);
    EXPECT_EQ(again.first->second, &b);

    std::vector<UINT> ids;
    for (const auto& entry : table)
        ids.push_back(entry.first);
    EXPECT_EQ(ids, (std::vector<UINT>{10, 20, 30}));
    EXPECT_EQ(table.find(20)->second, &a);
    // 15 falls between two present ids; a search that returned the next higher entry would wrongly
    // give 20.
    EXPECT_EQ(table.find(15), table.end());
    EXPECT_EQ(table.count(30), 1u);
    table.erase(table.find(20));
    EXPECT_EQ(table.count(20), 0u);
    EXPECT_EQ(table.size(), 2u);
}

} // namespace
