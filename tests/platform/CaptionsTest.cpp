/*
 * Sets an owner, project and title for the span of a scope and checks the captions composed from
 * them. The full caption joins owner and component with " - " and puts project and title after
 * wider gaps, while the short one leaves those two out.
 */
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
    // The state takes the title before the project, while a case lists the project first. All are
    // strings, so a swap would compile and show only in the captions.
    ScopedCaptionState state({c.owner, c.title, c.project});
    EXPECT_EQ(ComposeCaption(c.component), c.full);
    EXPECT_EQ(ComposeShortCaption(c.component), c.shortCaption);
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

TEST(CaptionStateInForce, ScopesSetAndPutBackTheCaptionState)
{
    const CaptionState before = CaptionState::current();
    {
        ScopedCaptionState owner({"Green Co", "", ""});
        {
            ScopedCaptionState project({"Green Co", "T", "P"});
            // A change made through current() belongs to the innermost scope and is lost when that
            // scope ends.
            CaptionState::current().title = "Changed";
            EXPECT_EQ(ComposeCaption("Draw"), "Hortiplan - Green Co - Draw  -  P  -  Changed");
        }
        EXPECT_EQ(ComposeCaption("Draw"), "Hortiplan - Green Co - Draw");
    }
    EXPECT_EQ(CaptionState::current().ownerName, before.ownerName);
    EXPECT_EQ(CaptionState::current().project, before.project);
    EXPECT_EQ(CaptionState::current().title, before.title);
}

} // namespace
