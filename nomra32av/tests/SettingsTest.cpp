// The settings exports over the profile "Ostrel"/"nomra32av": defaults, the
// Scale and Units tables, setters and getters, and the identification tag.

#include <regex>

#include "PluginFixture.h"
#include "framework/Profile.h"

namespace {

// Reads and writes the same profile as the plug-in, which lets a test check a setter or a getter
// without relying on its counterpart.
class OgdSettings : public PluginTest {
protected:
    CProfileStore Store() const { return CProfileStore("Ostrel", "nomra32av"); }
};

TEST_F(OgdSettings, MissingValuesGiveTheirDefaults)
{
    EXPECT_EQ(Take(ogd().ogdGetLibrary()), "");
    EXPECT_EQ(Take(ogd().ogdGetLegendField()), "L_CODE");
    EXPECT_EQ(Take(ogd().ogdGetSymbolField()), "B_CODE");
    // A missing scale gives 1, whereas a stored 0 gives 200000, so the two must not be treated
    // alike.
    EXPECT_EQ(ogd().ogdGetScale(), 1.0f);
    EXPECT_EQ(ogd().ogdGetUnits(), 1.0f);
}

TEST_F(OgdSettings, ScaleZeroMeansTheDefaultMapScale)
{
    const struct {
        int stored;
        float expected;
    } cases[] = {{0, 200000.0f}, {1, 1.0f}, {25000, 25000.0f}, {-5, -5.0f}};
    // Only 0 is replaced; other values pass unchanged, negative ones too.
    for (const auto& c : cases) {
        ASSERT_TRUE(Store().WriteProfileInt("", "Scale", c.stored));
        EXPECT_EQ(ogd().ogdGetScale(), c.expected) << c.stored;
    }
}

TEST_F(OgdSettings, UnitsGiveTheFactorFromMetres)
{
    // A length in metres is multiplied by the factor: with Units 2, 5 metres become 500. Stored
    // values outside 0 to 3 give the factor 1.
    const struct {
        int stored;
        float expected;
    } cases[] = {{0, 0.001f}, {1, 1.0f}, {2, 100.0f}, {3, 1000.0f}, {7, 1.0f}, {-1, 1.0f}};
    for (const auto& c : cases) {
        ASSERT_TRUE(Store().WriteProfileInt("", "Units", c.stored));
        EXPECT_EQ(ogd().ogdGetUnits(), c.expected) << c.stored;
    }
}

TEST_F(OgdSettings, SettersWriteTheProfileAndGettersReturnNewCopies)
{
    const struct {
        void (*set)(const char*);
        char* (*get)();
        const char* entry;
        const char* value;
    } cases[] = {
        {ogd().ogdSetLibrary, ogd().ogdGetLibrary, "Library", "/карты/Геология.nomra"},
        {ogd().ogdSetLegendField, ogd().ogdGetLegendField, "LegendField", "LEG_NO"},
        {ogd().ogdSetSymbolField, ogd().ogdGetSymbolField, "SymbolField", "ЗНАК"},
    };
    for (const auto& c : cases) {
        c.set(c.value);
        // Read through the test's own store, so the value must have reached the profile and not
        // just the plug-in's memory.
        EXPECT_EQ(std::string(Store().GetProfileString("", c.entry)), c.value);
        char* first = c.get();
        // Both results are held before either is freed; otherwise the heap could give the same
        // address twice and the comparison would fail without reason.
        char* second = c.get();
        ASSERT_NE(first, nullptr);
        EXPECT_NE(first, second) << "each call returns its own heap block";
        EXPECT_EQ(Take(first), c.value);
        EXPECT_EQ(Take(second), c.value);
        // A NULL from a script is no value: the setting stays.
        c.set(nullptr);
        EXPECT_EQ(Take(c.get()), c.value);
    }
    // Entry names stand in quotes in the file.
    EXPECT_NE(ReadText(SettingsFile()).find("\"Library\""), std::string::npos);
}

TEST_F(OgdSettings, SetParamWritesTheTestValue)
{
    ogd().ogdSetParam();
    EXPECT_EQ(std::string(Store().GetProfileString("test", "tst")), "000");
    // The value belongs to the section "test"; the main section must still answer with the default
    // passed here.
    EXPECT_EQ(std::string(Store().GetProfileString("", "tst", "absent")), "absent");
}

TEST_F(OgdSettings, IdentificationTagHasItsForm)
{
    const std::string tag = Take(ogd().ogdGetInfo());
    // The whole tag has to match: two groups of four characters other than underscores, then six
    // digits.
    EXPECT_TRUE(std::regex_match(tag, std::regex("[^_]{4}_[^_]{4}_[0-9]{6}"))) << tag;
}

} // namespace
