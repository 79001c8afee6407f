// The whole sample library walked late-bound by the command-line client
// (every graphic object and layer, symbol code, catalog item and attribute)
// against the same walk through the model's C++ API.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "testsupport/ModelWalk.h"
#include "TestHive.h"
#include "nomralib32/library/Nomra32Library.h"
#include "testsupport/Command.h"

namespace {

using testsupport::RunCommand;

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    return lines;
}

class SampleWalk : public TestHive {};

TEST_F(SampleWalk, LateBoundClientSeesWhatTheModelHolds)
{
    ASSERT_EQ(0, RunCommand({NOMRAAUTO_CALL, "register", NOMRAAUTO_MODULE}).status);
    const auto walk = RunCommand({NOMRAAUTO_CALL, "walk", "Nomra.Nomralibrary", NOMRA_SAMPLE_LIBRARY});
    ASSERT_EQ(0, walk.status) << walk.output;
    const std::string& late = walk.output;

    Nomra::CNomra32Library model;
    ASSERT_EQ(1, model.Open(NOMRA_SAMPLE_LIBRARY, false));
    const std::string expected = ModelWalk(model).Walk();
    const std::vector<std::string> a = Lines(late), b = Lines(expected);
    EXPECT_GT(b.size(), 300u); // the whole sample: objects, codes, catalog items, attributes
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        ASSERT_EQ(b[i], a[i]) << "line " << i + 1;
    EXPECT_EQ(b.size(), a.size());
}

} // namespace
