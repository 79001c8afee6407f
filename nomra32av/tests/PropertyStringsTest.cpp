// The strings of the layer and frame dialogs, read and written without a window.
#include <gtest/gtest.h>

#include "PropertyStrings.h"

using nomra32av::FormatFrameProperties;
using nomra32av::FormatLayerProperties;
using nomra32av::LayerProperties;
using nomra32av::ParseLayerProperties;

namespace {

struct ParseCase {
    const char* text;
    const char* name;
    const char* type;
    const char* legend;
    const char* symbol;
    BOOL rotate;
    BOOL composite;
    const char* compositeTable;
    BOOL complex;
    const char* complexTable;
};

const ParseCase kParseCases[] = {
    {"Roads;LINE;L_CODE;B_CODE;1;0;\"comp\";1;cx", "Roads", "LINE", "L_CODE", "B_CODE", TRUE, FALSE, "comp", TRUE, "cx"},
    // Runs of separators count as one: an empty field shifts the ones after it.
    {"Wells;POINT;;B_CODE;1", "Wells", "POINT", "B_CODE", "1", FALSE, FALSE, "", FALSE, ""},
    {";;Wells;POINT", "Wells", "POINT", "", "", FALSE, FALSE, "", FALSE, ""},
    // Missing fields are empty, their flags off.
    {"Ore", "Ore", "", "", "", FALSE, FALSE, "", FALSE, ""},
    {"", "", "", "", "", FALSE, FALSE, "", FALSE, ""},
    {nullptr, "", "", "", "", FALSE, FALSE, "", FALSE, ""},
    // Only "1" turns a flag on; quotes go at both ends, not inside.
    {"a;b;c;d;yes;2;\"\"t\"x\"\";0;\"q", "a", "b", "c", "d", FALSE, FALSE, "t\"x", FALSE, "q"},
    // Fields past the ninth are ignored.
    {"a;b;c;d;0;1;t1;1;t2;extra;more", "a", "b", "c", "d", FALSE, TRUE, "t1", TRUE, "t2"},
};

} // namespace

TEST(LayerPropertiesString, ParsesFieldsInOrder)
{
    for (const ParseCase& c : kParseCases) {
        SCOPED_TRACE(c.text ? c.text : "(null)");
        const LayerProperties v = ParseLayerProperties(c.text);
        EXPECT_STREQ(v.name, c.name);
        EXPECT_STREQ(v.type, c.type);
        EXPECT_STREQ(v.legendField, c.legend);
        EXPECT_STREQ(v.symbolField, c.symbol);
        EXPECT_EQ(v.bRotate, c.rotate);
        EXPECT_EQ(v.bComposite, c.composite);
        EXPECT_STREQ(v.compositeTable, c.compositeTable);
        EXPECT_EQ(v.bComplex, c.complex);
        EXPECT_STREQ(v.complexTable, c.complexTable);
    }
}

TEST(LayerPropertiesString, LeavesTheCallersTextAlone)
{
    char text[] = "Roads;LINE;L_CODE;B_CODE;1;0;\"comp\";1;cx";
    const std::string before = text;
    ParseLayerProperties(text);
    EXPECT_EQ(before, text);
}

TEST(LayerPropertiesString, FormatsTheResultWithoutNameAndType)
{
    const LayerProperties v = ParseLayerProperties("Roads;LINE;L_CODE;B_CODE;1;0;\"comp\";1;cx");
    EXPECT_STREQ(FormatLayerProperties(v), "1;L_CODE;B_CODE;1;0;\"comp\";1;\"cx\"");
    EXPECT_STREQ(FormatLayerProperties(LayerProperties()), "1;;;0;0;\"\";0;\"\"");
}

TEST(LayerPropertiesString, AResultReadsBackAsTheSameValues)
{
    LayerProperties v;
    v.legendField = "LEG";
    v.symbolField = "SYM";
    v.bComposite = TRUE;
    v.compositeTable = "Составные";
    v.complexTable = "cx";
    // The result starts with "1" where the argument has the name: put name and type in front.
    const CString result = FormatLayerProperties(v);
    const LayerProperties back = ParseLayerProperties(CString("N;T;") + result.Mid(2));
    EXPECT_STREQ(back.legendField, "LEG");
    EXPECT_STREQ(back.symbolField, "SYM");
    EXPECT_TRUE(back.bComposite);
    EXPECT_FALSE(back.bRotate);
    EXPECT_STREQ(back.compositeTable, "Составные");
    EXPECT_STREQ(back.complexTable, "cx");
}

TEST(FramePropertiesString, GivesLongitudeFirst)
{
    EXPECT_STREQ(FormatFrameProperties(60, 30, 2, 3), "1;30;60;3;2");
    EXPECT_STREQ(FormatFrameProperties(0, 180, 100, 1), "1;180;0;1;100");
}
