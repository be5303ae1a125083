// The program-wide current drawing data and the scope that gives a test or
// a command a fresh set of its own.
#include "drawing/model/CurrentDrawing.h"
#include "drawing/model/RawPixels.h"

#include <gtest/gtest.h>

TEST(CurrentDrawingScope, GivesAFreshSetAndBringsTheOuterOneBackUntouched)
{
    CurrentDrawingScope outer(pixfmt::Bits24);
    CurrentDrawing& o = CurrentDrawing::instance();
    EXPECT_EQ(&o, &outer.drawing());
    EXPECT_EQ(o.colourFormat(), pixfmt::Bits24);
    EXPECT_EQ(o.bytesCode(), 3);
    o.info.title = QStringLiteral("Outer");
    o.labels.count = 3;
    SetScratchFormat(o.bytesCode());
    {
        CurrentDrawingScope inner;
        CurrentDrawing& i = CurrentDrawing::instance();
        EXPECT_NE(&i, &o);
        // The values of a new drawing, no colour format set, no scratch bitmap.
        EXPECT_EQ(i.info, DrawingInfo());
        EXPECT_EQ(i.labels.count, 0);
        EXPECT_EQ(i.bytesCode(), -1);
        EXPECT_EQ(i.logo().width(), 5);
        EXPECT_FALSE(HasScratch());
        i.info.title = QStringLiteral("Inner");
        i.setColourFormat(pixfmt::Bits8);
    }
    EXPECT_EQ(&CurrentDrawing::instance(), &o);
    EXPECT_EQ(o.info.title, QStringLiteral("Outer"));
    EXPECT_EQ(o.labels.count, 3);
    EXPECT_EQ(o.colourFormat(), pixfmt::Bits24);
    EXPECT_TRUE(HasScratch());
}
