/*
 * Checks which complaints a screen's size and colour depth give rise to, as a list that is empty
 * when both will do.
 */
#include "shell/StartUp.h"

#include <gtest/gtest.h>

namespace {

TEST(ScreenChecks, BothChecksRunAndEachHasItsMessage)
{
    const QString size = "Minimum Screen Setting : 800 x 600 (pixels)";
    const QString depth = "8 Bit, 16 Bit, 24 Bit or 32 Bit Colour Format Required";
    // 799 or 599 fails by one pixel. Depth 15 fails although it exceeds 8, since only the four
    // listed depths count. When both fail, the size message comes first.
    struct Case {
        QSize screen;
        int depth;
        QStringList messages;
    } cases[] = {
        {{800, 600}, 8, {}},
        {{1920, 1080}, 32, {}},
        {{1024, 768}, 16, {}},
        {{1024, 768}, 24, {}},
        {{799, 600}, 32, {size}},
        {{800, 599}, 32, {size}},
        {{1024, 768}, 15, {depth}},
        {{640, 480}, 4, {size, depth}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScreenProblems(c.screen, c.depth), c.messages) << c.screen.width() << " " << c.depth;
}

} // namespace
