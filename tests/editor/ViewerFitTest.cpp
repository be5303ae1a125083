/*
 * Checks that a bitmap is scaled down to fit an area with its proportions kept, centred across the
 * area and placed 3 pixels below its top.
 */
#include "editor/ViewerFit.h"

#include <gtest/gtest.h>

namespace {

TEST(ViewerFit, ShrinksKeepingProportionsNeverEnlarges)
{
    struct Case {
        QSize bitmap, area;
        QRect placed;
    };
    for (const Case& c : {
             // The tighter side decides: 800 / 1000 gives 800x400, and x is (800 - 800) / 2.
             Case{{1000, 500}, {800, 800}, {0, 3, 800, 400}},
             Case{{500, 1000}, {800, 800}, {200, 3, 400, 800}},
             Case{{200, 100}, {800, 800}, {300, 3, 200, 100}},  // never enlarged
             Case{{3000, 3000}, {800, 600}, {100, 3, 600, 600}},
             Case{{10, 10}, {0, 0}, {0, 3, 1, 1}},  // no area: one pixel, not nothing
         })
        EXPECT_EQ(viewer::Placement(c.bitmap, c.area), c.placed)
            << c.bitmap.width() << "x" << c.bitmap.height() << " in " << c.area.width() << "x" << c.area.height();
    EXPECT_EQ(viewer::FitSize({0, 0}, {800, 800}), QSize(0, 0));
}

} // namespace
