#include "drawing/model/PageLayout.h"
#include "drawing/model/PrintPlan.h"

#include "PdfProbe.h"
#include "platform/Bitmap.h"
#include "drawing/model/Scale.h"

#include <QPdfWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <limits>

using namespace paper;

namespace {

struct SizeCase {
    const char* name;
    double width, height;
    Orientation orientation;
    int ppi;
    int planWidth, planHeight;
};

class PlanSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(PlanSizeTest, SheetLessMarginsAtScreenResolution)
{
    const SizeCase& c = GetParam();
    const PlanSize r = PlanSizeFor(c.width, c.height, c.orientation, Margins{}, c.ppi);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.width, c.planWidth);
    EXPECT_EQ(r.height, c.planHeight);
}

INSTANTIATE_TEST_SUITE_P(
    Presets, PlanSizeTest,
    ::testing::Values(SizeCase{"LetterPortrait", 8.5, 11, Orientation::Portrait, 96, 768, 962},
                      SizeCase{"LetterLandscape", 8.5, 11, Orientation::Landscape, 96, 962, 768},
                      SizeCase{"EightBySix", 8, 6, Orientation::Portrait, 96, 720, 482},
                      SizeCase{"Legal", 8.5, 14, Orientation::Portrait, 96, 768, 1250},
                      SizeCase{"Executive", 7.25, 10.5, Orientation::Portrait, 96, 648, 914},
                      // 120 ppi: margins 60 and 117.6 -> 118 (nearest), paper 1020 x 1320.
                      SizeCase{"LetterAt120", 8.5, 11, Orientation::Portrait, 120, 960, 1202}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlanSize, RefusesSheetsThatLeaveNothingOrExceedThePlanLimits)
{
    // Nothing inside the margins: refused without a message (the dialog stays open).
    for (auto [w, h] : {std::pair{0.0, 0.0}, {0.5, 5.0}, {5.0, 0.98}, {-3.0, 4.0}}) {
        const PlanSize r = PlanSizeFor(w, h, Orientation::Portrait, Margins{}, 96);
        EXPECT_FALSE(r.ok) << w << " x " << h;
        EXPECT_TRUE(r.message.isEmpty());
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(PlanSizeFor(nan, 5, Orientation::Portrait, Margins{}, 96).ok);
    // Beyond the largest plan a drawing may hold: refused with the reason.
    for (auto [w, h] : {std::pair{400.0, 5.0}, {300.0, 300.0}, {1e300, 5.0}}) {
        const PlanSize r = PlanSizeFor(w, h, Orientation::Portrait, Margins{}, 96);
        EXPECT_FALSE(r.ok) << w << " x " << h;
        EXPECT_FALSE(r.message.isEmpty()) << w << " x " << h;
    }
    // The largest side still accepted, and one pixel more refused: a larger
    // plan would be saved and then refused when the drawing is read.
    const PlanSize edge = PlanSizeFor((planlimit::MaxPlanSide + 48) / 96.0, 5, Orientation::Portrait, Margins{}, 96);
    ASSERT_TRUE(edge.ok) << edge.message.toStdString();
    EXPECT_EQ(edge.width, planlimit::MaxPlanSide);
    EXPECT_FALSE(PlanSizeFor((planlimit::MaxPlanSide + 49) / 96.0, 5, Orientation::Portrait, Margins{}, 96).ok);
}

TEST(PlanSize, MarginsBelowTheirLimitsBecomeTheLimit)
{
    EXPECT_DOUBLE_EQ(AtLeast(0.1, MarginLimits.left), 0.25);
    EXPECT_DOUBLE_EQ(AtLeast(0.6, MarginLimits.left), 0.6);
    EXPECT_DOUBLE_EQ(AtLeast(0.01, MarginLimits.top), 0.034);
    EXPECT_DOUBLE_EQ(AtLeast(0.2, MarginLimits.bottom), 0.49);
    EXPECT_DOUBLE_EQ(AtLeast(std::numeric_limits<double>::quiet_NaN(), MarginLimits.right), 0.25);
}

TEST(PrintTarget, OneBitmapPixelIsOneScreenPixelInchOnPaper)
{
    // 768 px at 600 dpi from a 96 ppi screen: 4800 dots, at x 0, y round(0.466 x 600).
    EXPECT_EQ(PrintTarget(768, 962, 600, 600, 96, 0.25, 0.5, Orientation::Portrait), QRect(0, 280, 4800, 6013));
    EXPECT_EQ(PrintTarget(768, 962, 600, 600, 96, 0.25, 0.5, Orientation::Landscape), QRect(280, 0, 4800, 6013));
    // The right and bottom margins take no part; other resolutions per axis.
    EXPECT_EQ(PrintTarget(100, 50, 300, 150, 96, 1.25, 1.034, Orientation::Portrait), QRect(300, 150, 313, 78));
}

TEST(PrintBitmap, PdfPageIsThePaperWithThePlanAtTheMargins)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("plan.pdf");
    // A Letter plan at 96 ppi.
    Bitmap plan(768, 962);
    {
        QPdfWriter pdf(file);
        pdf.setResolution(600);
        pdf.setPageLayout(PdfPageFor(plan.width(), plan.height(), 96));
        ASSERT_EQ(PrintBitmap(pdf, plan, PrintMargins, 96), QString());
    }
    const PdfProbe probe = ProbePdf(file);
    ASSERT_TRUE(probe.ok);
    EXPECT_EQ(probe.pages, 1);
    // 8.5 x 11 in less the layout's margins, plus those margins again, in
    // whole points (1 pt = 1/72 in).
    EXPECT_NEAR(probe.pageSize.width(), 8.5 * 72, 1);
    EXPECT_NEAR(probe.pageSize.height(), (962 / 96.0 + 0.98) * 72, 1);
    ASSERT_EQ(probe.images.size(), 1u);
    // At the margins within the writer's rounding to its dots (0.5 pt).
    const QRectF placed = probe.images.front();
    EXPECT_NEAR(placed.x(), 0.25 * 72, 0.5);
    EXPECT_NEAR(placed.y(), 0.5 * 72, 0.5);
    // One plan pixel is 1/96 in: the 768 x 962 plan is 8 x 10.02 in.
    EXPECT_NEAR(placed.width(), 8 * 72, 0.5);
    EXPECT_NEAR(placed.height(), 962 / 96.0 * 72, 0.5);
}

TEST(PrintBitmap, TenMetresAtOneToHundredPrintAsTenCentimetres)
{
    O_Scale scale(96);
    scale.setRatio(1, 100);
    const int pixels = scale.LengthToPixels(O_Scale::Metric, 10);
    QTemporaryDir dir;
    const QString file = dir.filePath("line.pdf");
    Bitmap line(pixels, 2);
    {
        QPdfWriter pdf(file);
        pdf.setResolution(600);
        pdf.setPageLayout(PdfPageFor(line.width(), line.height(), 96));
        ASSERT_EQ(PrintBitmap(pdf, line, PrintMargins, 96), QString());
    }
    const PdfProbe probe = ProbePdf(file);
    ASSERT_EQ(probe.images.size(), 1u);
    const double cm = probe.images[0].width() / 72 * 2.54;
    // The scale counts whole pixels a centimetre (38 at 96 ppi, 37.8 exact).
    EXPECT_NEAR(cm, 10, 0.1);
}

TEST(PrintBitmap, EmptyBitmapIsReportedNotPrinted)
{
    QTemporaryDir dir;
    QPdfWriter pdf(dir.filePath("empty.pdf"));
    EXPECT_FALSE(PrintBitmap(pdf, Bitmap(), PrintMargins, 96).isEmpty());
}

} // namespace
