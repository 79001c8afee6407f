// The description reader of the sample builder: sections, keys, values and
// the errors it reports with their line.

#include <gtest/gtest.h>

#include "DescriptionPages.h"
#include "SampleSource.h"

namespace {

TEST(SampleSource, ReadsSectionsKeysAndPlainLines)
{
    // The file is UTF-8: u8 literals stay UTF-8 whatever the execution charset.
    const auto sections = sample::ParseSource(
        u8"# comment\n[line 2001]\nname = Граница = достоверная\n\n[catalog default Main]\n> 100 A = B | c\n");
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(sections[0].kind, "line");
    EXPECT_EQ(sections[0].Code(), 2001u);
    // Values are cp1251 (the literal here is too).
    EXPECT_EQ(sections[0].Get("name"), "Граница = достоверная");
    ASSERT_EQ(sections[1].entries.size(), 1u);
    // A line whose text before '=' is no key is a value of its own.
    EXPECT_EQ(sections[1].entries[0].key, "");
    EXPECT_EQ(sections[1].entries[0].value, "> 100 A = B | c");
    EXPECT_EQ(sections[1].args, (std::vector<std::string>{"default", "Main"}));
}

TEST(SampleSource, ReportsTheLineOfEachError)
{
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"name = x\n", "line 1: text before the first section"},
        {"[point 1\n", "line 1: section header without ']'"},
        {"\n[]\n", "line 2: empty section header"},
        {"[point 1]\nname = J\xE2\x82\x82\n", "line 2: a character outside code page 1251"},
    };
    for (const Case& c : cases) {
        try {
            sample::ParseSource(c.text);
            ADD_FAILURE() << c.text;
        } catch (const sample::SourceError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    EXPECT_THROW(sample::ParseSource("[point x]\n")[0].Code(), sample::SourceError);
    EXPECT_THROW(sample::ToNumber("12a", 3), sample::SourceError);
    EXPECT_THROW(sample::ToColour("12345", 3), sample::SourceError);
}

TEST(SampleSource, ColoursAndWords)
{
    EXPECT_EQ(sample::ToColour("FF8000", 1), 0x0080FFu);
    const auto w = sample::SplitWords("hatch=vertical period=200 ordered");
    EXPECT_EQ(w.at("hatch"), "vertical");
    EXPECT_EQ(w.at("period"), "200");
    EXPECT_EQ(w.count("ordered"), 1u);
}

TEST(SampleSource, Base64FoldsLinesAndPads)
{
    EXPECT_EQ(sample::Base64({'M', 'a'}), "TWE=\r\n");
    EXPECT_EQ(sample::Base64(std::vector<unsigned char>(57, 0)), std::string(76, 'A') + "\r\n");
    EXPECT_EQ(sample::HtmlText("a<b&c>"), "a&lt;b&amp;c&gt;");
}

} // namespace
