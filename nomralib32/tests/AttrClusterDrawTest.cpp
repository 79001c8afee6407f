// Label clusters measured and painted on a screen context over a memory
// bitmap, and their records. Pictures go to $NOMRA_TEST_OUTPUT.
#include <memory>

#include <gtest/gtest.h>

#include "AttrTestUtil.h"
#include "testsupport/TestImage.h"
#include "gdi/Gdi.h"
#include "nomralib32/attributes/Cluster.h"
#include "nomralib32/attributes/Position.h"
#include "nomralib32/attributes/RefCluster.h"
#include "nomralib32/symbols/SymbolInfo.h"
#include "nomralib32/symbols/VariantSymbol.h"
#include "rendercore/BasicText3.h"

using namespace Attribute;
using namespace attrtest;

namespace {

// A cluster of that markup at a position of that size.
struct Label {
    // The value serves only to make a non-empty list, since MakeCluster gives null for a null one;
    // the markup need not mention x.
    Label(const char* markup, int size) : position(markup, NE, size), values(MakeDescription("x", IntAttr))
    {
        value.reset(values->MakeValue());
        cluster.reset(position.MakeCluster(value.get()));
    }
    // The cluster keeps a pointer to this position. Members are destroyed in reverse order, so the
    // position outlives it.
    Position position;
    std::unique_ptr<Description> values;
    std::unique_ptr<Value> value;
    std::unique_ptr<Cluster> cluster;
};

TEST(ClusterDraw, PaintsItsTextWithTheFirstLineAtThePoint)
{
    TestImage image(200, 80);
    Label label("Песок", 24);
    ASSERT_NE(label.cluster, nullptr);
    const CSize size = label.cluster->SizeDP(&image.dc, 1.0, 0);
    EXPECT_GT(size.cx, 40);
    EXPECT_GE(size.cy, 20);
    // Deliberately not the alignment the text is painted with, so the test shows both that Paint
    // ignores the caller's setting and that it restores it.
    image.dc.SetTextAlign(TA_BASELINE | TA_CENTER);
    label.cluster->Paint(&image.dc, POINT{20, 15}, 0, 0);
    EXPECT_EQ(image.dc.GetTextAlign(), UINT(TA_BASELINE | TA_CENTER)) << "the alignment comes back";
    image.Save("cluster_text", 2);
    const RECT ink = image.InkBox(kBlack);
    ASSERT_LT(ink.left, ink.right) << "something was drawn";
    // Left and top aligned at the point: the ink starts just right of and
    // below it, and stays inside the measured box.
    EXPECT_GE(ink.left, 20);
    EXPECT_LE(ink.left, 24);
    EXPECT_GE(ink.top, 15);
    // The right and bottom edges follow from the measured size plus two pixels of slack.
    EXPECT_LE(ink.right, 20 + size.cx + 2);
    EXPECT_LE(ink.bottom, 15 + size.cy + 2);
}

TEST(ClusterDraw, SizeScalesWithTheLabelSize)
{
    TestImage image(10, 10);
    Label label("ABC", 20);
    const CSize one = label.cluster->SizeDP(&image.dc, 1.0, 0);
    const CSize two = label.cluster->SizeDP(&image.dc, 2.0, 0);
    // Glyph sizes are rounded to whole pixels, so doubling the label size doubles the extent only
    // to within a few pixels.
    EXPECT_NEAR(two.cx, 2 * one.cx, 3);
    EXPECT_NEAR(two.cy, 2 * one.cy, 3);
}

TEST(ClusterDraw, SizeInHimetricLeavesTheMappingModeAsItWas)
{
    TestImage image(10, 10);
    Label label("ABC", 500);
    image.dc.SetMapMode(MM_TEXT);
    // An origin other than 0,0 is needed to notice a Size that resets the window origin instead of
    // restoring it.
    image.dc.SetWindowOrg(3, 4);
    const CSize size = label.cluster->Size(&image.dc);
    EXPECT_EQ(image.dc.GetMapMode(), MM_TEXT);
    EXPECT_EQ(image.dc.GetWindowOrg(), CPoint(3, 4));
    EXPECT_GT(size.cx, 0);
    EXPECT_GT(size.cy, 0);
}

TEST(ClusterDraw, ReferenceToSomethingThatIsNoMarkerDrawsNothing)
{
    TestImage image(40, 40);
    Position p("%s%", SS, 100);
    Nomra::CSymbolInfo unbound(5);
    Nomra::CSymbolInfo line(6);
    Nomra::CVariantSymbol notMarker(0);
    // The graphics are on the stack with id 0. The entry's code is 6, not 0, so it does not take
    // them over and will not delete them.
    line.SetSymbol(&notMarker);
    // Three ways to have no marker: no entry at all, an entry without graphics, and graphics of
    // another type. Each measures as 0 by 0 and leaves no ink.
    for (Nomra::CSymbolInfo* symbol : {static_cast<Nomra::CSymbolInfo*>(nullptr), &unbound, &line}) {
        RefCluster ref(&p, symbol, 5);
        EXPECT_EQ(ref.Size(&image.dc), CSize(0, 0));
        EXPECT_EQ(ref.SizeDP(&image.dc, 2.0, 0), CSize(0, 0));
        ref.Paint(&image.dc, POINT{20, 20}, 0, 0);
    }
    // Declared after the entry, notMarker is destroyed before it, so the entry lets go of it here.
    line.SetSymbol(nullptr);
    EXPECT_EQ(image.CountInk(kBlack), 0);
    EXPECT_EQ(image.dc.GetMapMode(), MM_TEXT);
}

// ---- records

TEST(ClusterRecord, TextPositionAndNext)
{
    Position shared("A", NE, 250);
    Cluster head(new CBasicText3("{\\it A}", CString("Arial")), &shared);
    head.m_pNext = new Cluster(new CBasicText3("B", CString("Arial")), &shared);
    // The head is written by its own fields without a class tag: text, position, then the next
    // cluster as a nested object.
    const Bytes bytes = ctlgtest::Save(head);
    ByteBuilder golden;
    // Classes and objects share one running count, and null takes no number.
    golden.newClass(1, "CBasicText3").str("{\\it A}").str("Arial");  // class 1, text 2
    golden.newClass(1, "Position").str("A").u32(NE).u32(NE).u32(NE).u32(250);  // class 3, position 4
    golden.newClass(1, "Cluster");  // class 5, cluster 6
    // The follower names class 1 again for its text and refers back to object 4, the position it
    // shares with the head. The closing null ends the chain.
    golden.oldClass(1).str("B").str("Arial").ref(4).null();
    EXPECT_EQ(bytes, golden.bytes);

    Cluster loaded;
    Load(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    ASSERT_NE(loaded.m_pText, nullptr);
    EXPECT_STREQ(loaded.m_pText->GetText(), "{\\it A}");
    ASSERT_NE(loaded.m_pPosition, nullptr);
    EXPECT_TRUE(*loaded.m_pPosition == shared);
    ASSERT_NE(loaded.m_pNext, nullptr);
    EXPECT_EQ(loaded.m_pNext->m_pPosition, loaded.m_pPosition) << "the back reference is shared";
    // Saving the loaded chain again must give the same bytes, which also proves that the shared
    // position is still written once.
    EXPECT_EQ(ctlgtest::Save(loaded), bytes);
}

TEST(ClusterRecord, ReferenceClusterKeepsItsCodeNotItsSymbol)
{
    Nomra::CSymbolInfo symbol(77);
    Position p("%s%", SS, 100);
    RefCluster ref(&p, &symbol, 77);
    const Bytes bytes = ctlgtest::Save(ref);
    ByteBuilder golden;
    // Null text, position and null follower come first as in a plain cluster, then the two numbers
    // of the reference, the code 77 being the last.
    golden.null().newClass(1, "Position").str("%s%").u32(SS).u32(SS).u32(SS).u32(100).null().u32(1).u32(77);
    EXPECT_EQ(bytes, golden.bytes);
    RefCluster loaded;
    Load(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(loaded.m_nCode, 77u);
    // The code alone is stored, so the symbol has to be looked up again after loading.
    EXPECT_EQ(loaded.m_pSymbol, nullptr);
    EXPECT_EQ(loaded.m_dwFlags, DWORD(Cluster::flagReference));
    EXPECT_EQ(RefCluster::m_dwVersion, 1u);
}

TEST(ClusterRecord, SharedTextsAndChainsAreRefused)
{
    ByteBuilder sharedText;
    // The head's text is object 2, and the nested cluster refers back to it. A text belongs to one
    // cluster, so a second holder is refused.
    sharedText.newClass(1, "CBasicText3").str("A").str("Arial").null().newClass(1, "Cluster").ref(2).null().null();
    ByteBuilder selfChain;
    // Here the follower is a back reference instead of a new object, which a chain does not
    // accept.
    selfChain.null().null().ref(0x7FFE);
    for (const Bytes& bytes : {sharedText.bytes, selfChain.bytes}) {
        Cluster c;
        EXPECT_TRUE(Throws<CArchiveException>([&] { Load(bytes, [&](CArchive& ar) { c.Serialize(ar); }); }));
    }
}

} // namespace
