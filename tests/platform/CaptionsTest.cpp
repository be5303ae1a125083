#include "platform/Captions.h"

#include "support/TestNames.h"

#include <gtest/gtest.h>

namespace {

struct CaptionCase {
    QString owner, project, title, component;
    QString full, shortCaption;
};

class Captions : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(Captions, ComposeFromOwnerComponentProjectAndTitle)
{
    const auto& c = GetParam();
    CaptionState& s = CaptionState::current();
    s = {c.owner, c.title, c.project};
    EXPECT_EQ(ComposeCaption(c.component), c.full);
    EXPECT_EQ(ComposeShortCaption(c.component), c.shortCaption);
    s = {};
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Captions,
    ::testing::Values(
        CaptionCase{"", "", "", "VEK Manager", "Hortiplan - VEK Manager", "Hortiplan - VEK Manager"},
        CaptionCase{"", "P", "T", "VEK Manager", "Hortiplan - VEK Manager  -  P  -  T",
                    "Hortiplan - VEK Manager"},
        CaptionCase{"Green Co", "", "T", "Draw", "Hortiplan - Green Co - Draw  -  T",
                    "Hortiplan - Green Co - Draw"},
        CaptionCase{"", "P", "", "", "Hortiplan  -  P", "Hortiplan"}),
    [](const auto& info) { return caseName(info.param.full, info.index); });

} // namespace
