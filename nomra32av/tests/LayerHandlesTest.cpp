// The handle table: ids instead of addresses, one id per layer while the
// library is open, the issued list, kinds, and ids never given twice.

#include <gtest/gtest.h>

#include "LayerHandles.h"
#include "nomralib32/symbols/LineSymbol.h"
#include "nomralib32/symbols/MarkerSymbol.h"

namespace {

using nomra32av::CLayerHandles;

TEST(OgdLayerHandles, NoLayerHasNoHandle)
{
    CLayerHandles handles;
    // 0 is reserved for "no layer": issuing a null pointer gives it without adding to the list,
    // and looking it up gives null.
    EXPECT_EQ(handles.Issue(nullptr), 0);
    EXPECT_TRUE(handles.Issued().empty());
    EXPECT_EQ(handles.Find(0), nullptr);
}

TEST(OgdLayerHandles, ALayerIsIssuedOnceUnderOneId)
{
    CLayerHandles handles;
    // The symbols live on the stack, so the table must only refer to layers and never delete them.
    Nomra::CMarkerSymbol a(1), b(2);
    const int32_t ha = handles.Issue(&a);
    const int32_t hb = handles.Issue(&b);
    EXPECT_NE(ha, 0);
    EXPECT_NE(hb, 0);
    EXPECT_NE(ha, hb);
    EXPECT_EQ(handles.Issue(&a), ha);
    // Issuing a second time adds no second entry, and the list keeps the order of first issue.
    EXPECT_EQ(handles.Issued(), (std::vector<int32_t>{ha, hb}));
    EXPECT_EQ(handles.Find(ha), &a);
    EXPECT_EQ(handles.Find(hb), &b);
}

TEST(OgdLayerHandles, ResetMakesHandlesStaleUntilIssuedAgain)
{
    CLayerHandles handles;
    Nomra::CMarkerSymbol a(1);
    const int32_t ha = handles.Issue(&a);
    // This empties the issued list but keeps the link from layer to id, which is why the next
    // Issue() returns the same number.
    handles.ResetIssued();
    EXPECT_FALSE(handles.IsValid(ha));
    EXPECT_EQ(handles.Issue(&a), ha) << "a layer keeps its id while the library is open";
    EXPECT_TRUE(handles.IsValid(ha));
}

TEST(OgdLayerHandles, AHandleOfAnotherKindIsNotFoundAsThatKind)
{
    CLayerHandles handles;
    Nomra::CMarkerSymbol marker(1);
    Nomra::CLineSymbol line(2);
    const int32_t hm = handles.Issue(&marker);
    const int32_t hl = handles.Issue(&line);
    EXPECT_EQ(handles.FindAs<Nomra::CMarkerSymbol>(hm), &marker);
    EXPECT_EQ(handles.FindAs<Nomra::CLineSymbol>(hm), nullptr);
    EXPECT_EQ(handles.FindAs<Nomra::CMarkerSymbol>(hl), nullptr);
    // The lookup goes by class, not by exact type: a line symbol is also found through its base
    // class.
    EXPECT_EQ(handles.FindAs<Nomra::CVariantSymbol>(hl), &line);
}

TEST(OgdLayerHandles, IdsOfAClosedLibraryAreNeverGivenAgain)
{
    CLayerHandles handles;
    Nomra::CMarkerSymbol a(1);
    const int32_t before = handles.Issue(&a);
    // Unlike ResetIssued(), this forgets which layer had which id, while the numbering goes on.
    // Starting again from the first id would let a handle kept from the old library reach a layer
    // of the new one.
    handles.Clear();
    EXPECT_FALSE(handles.IsValid(before));
    // The same address in a new library is a new layer with a new id.
    const int32_t after = handles.Issue(&a);
    EXPECT_NE(after, before);
    EXPECT_FALSE(handles.IsValid(before));
    EXPECT_TRUE(handles.IsValid(after));
}

} // namespace
