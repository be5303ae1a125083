// The panel values each tool gives its object, checked on the finished
// object in the list after real mouse steps through the editor.
#include "EditorTestSupport.h"
#include "MouseSteps.h"

#include "drawing/items/Curve.h"
#include "drawing/items/Dots.h"
#include "drawing/items/Erase.h"
#include "drawing/items/Fill.h"
#include "drawing/items/FreeHand.h"
#include "drawing/items/Measure.h"
#include "drawing/items/RasterSupport.h"
#include "drawing/model/ImageList.h"
#include "editor/ToolSetup.h"
#include "platform/Stream.h"
#include "support/TestPixels.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

using namespace editortest;
using itemtest::samePixels;

namespace {

// A panel change while the object is being drawn.
Step panel(std::function<void(ToolOptions&)> change)
{
    // Copies change into the step, because it runs long after this function has returned.
    // driveTool asserts Ok on each result, so a default EditorResult has to count as a success.
    return [=](EditorState& e) {
        change(e.Options());
        return EditorResult{};
    };
}

// Runs the steps in order on one editor, so each builds on the state the one before left. A
// failing ASSERT leaves this function only: the remaining steps are dropped, but the calling test
// goes on with its next line.
void driveTool(Editor& ed, const std::vector<Step>& steps)
{
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "step " << i);
        const EditorResult r = steps[i](ed.state);
        ASSERT_TRUE(r.Ok) << r.Error.toStdString();
    }
}

// A brush stroke: press, two held moves, release.
std::vector<Step> stroke(int x, int y)
{
    // The release repeats the last position and is not to add a point. stroke(120, 60) gives (120,
    // 60), (130, 65) and (140, 70), which is why the cases below expect 3 stamps, 3 points or 3
    // bursts of dots.
    return {left(x, y), moveTo(x + 10, y + 5), moveTo(x + 20, y + 10), releaseLeft(x + 20, y + 10)};
}

// A 4 x 4 pattern image of two colours.
Bitmap patternImage()
{
    Bitmap b(4, 4, pixfmt::Bits24);
    b.canvas().setBrush(Brush{colour::White});
    b.canvas().fillRect(QRect(0, 0, 4, 4));
    b.canvas().setPixel(1, 1, colour::Black);
    b.canvas().setPixel(2, 3, colour::Black);
    return b;
}

template <typename T>
const T& as(const OL_DrawItem& item)
{
    // A wrong class throws instead of giving null, since the callers use the reference at once;
    // Google Test reports the exception as a failure of the running test.
    auto* p = dynamic_cast<const T*>(&item);
    if (!p)
        throw std::runtime_error("object of the wrong class");
    return *p;
}

// One tool with its panel values, its mouse steps and what the finished object must hold. The test
// applies options, selects the tool, runs steps and hands the object to check. An entry with kept
// false is never given to check, which may then be null.
struct SetupCase {
    const char* name;
    ToolCode tool;
    std::function<void(ToolOptions&)> options;
    std::vector<Step> steps;
    bool kept;     // added to the list
    bool locked;   // locked although "Lock New Objects" is up
    std::function<void(const OL_DrawItem&, int patternIndex)> check;
};

std::vector<SetupCase> setupCases()
{
    return {
        {"spray", ToolCode::Spray, [](ToolOptions& o) { o.SpraySize = 40; o.SprayFlowRate = 7; }, stroke(120, 60),
         true, false,
         [](const OL_DrawItem& item, int) {
             const auto& s = as<OL_Spray>(item);
             EXPECT_EQ(s.SpraySize, 40);
             EXPECT_EQ(s.Density, 7);
             EXPECT_EQ(s.DotCount, 3 * 7);  // one burst at the press and at each held move
         }},
        {"blend", ToolCode::Blend,
         [](ToolOptions& o) {
             o.BlendSize = 30;
             o.BlendScatter = 5;
             o.BlendCurrentColour = false;
             o.BlendBlack = true;
             o.BlendWhite = true;
         },
         stroke(120, 60), true, false,
         [](const OL_DrawItem& item, int) {
             const auto& b = as<OL_Blend>(item);
             EXPECT_EQ(b.BlendSize, 30);
             EXPECT_EQ(b.Density, 5);
             EXPECT_EQ(b.IncludeCurrent, 0);
             EXPECT_EQ(b.IncludeBlack, 1);
             EXPECT_EQ(b.IncludeWhite, 1);
         }},
        {"erase", ToolCode::Erase, [](ToolOptions& o) { o.EraseSize = 9; }, stroke(30, 40), true, true,
         [](const OL_DrawItem& item, int) {
             const auto& e = as<OL_Erase>(item);
             EXPECT_EQ(e.EraseSize, 9);
             ASSERT_EQ(e.StampCount, 3);
             for (int i = 0; i < e.StampCount; ++i) {
                 // The size is the plain difference of the edges, without adding 1: a stamp with
                 // its left at 26 would have its right at 35.
                 EXPECT_EQ(e.StampRight[size_t(i)] - e.StampLeft[size_t(i)], 9) << i;
                 EXPECT_EQ(e.StampBottom[size_t(i)] - e.StampTop[size_t(i)], 9) << i;
             }
         }},
        {"erase colour", ToolCode::EraseColour, [](ToolOptions& o) { o.EraseSize = 12; }, stroke(30, 50), true, true,
         [](const OL_DrawItem& item, int) {
             const auto& e = as<OL_EraseSpecial>(item);
             EXPECT_EQ(e.EraseSize, 12);
             EXPECT_EQ(e.EraseColour, Red);  // the rectangle's edge under the press
             EXPECT_EQ(e.StampRight[0] - e.StampLeft[0], 12);
         }},
        {"fill clearing an area", ToolCode::Fill,
         [](ToolOptions& o) {
             // Clears everything up to the pen colour: here the red outline too.
             o.ClearArea = true;
             o.CurrentColour = 0x00FF00;
             o.MapColourToPattern = true;  // a pattern panel value: the plain fill ignores it
             o.PatternSize = 300;
         },
         {left(30, 50), releaseLeft(30, 50)}, true, true,
         [](const OL_DrawItem& item, int) {
             const auto& f = as<OL_Fill>(item);
             EXPECT_EQ(f.ClearArea, 1);
             // No pattern, although WorkImageIndex holds a valid image in every case: the plain
             // fill must not take it over.
             EXPECT_EQ(f.PatternIndex, -1);
             EXPECT_EQ(f.MapColour, 0);
             EXPECT_EQ(f.ScalePattern, 0);
             EXPECT_EQ(f.LimitToRect, 0);  // no visible area given: the whole plan
             EXPECT_GT(f.RunCount, 0);
         }},
        {"fill limited to the view", ToolCode::Fill, [](ToolOptions& o) { o.FillLimit = QRect(100, 80, 60, 50); },
         {left(150, 120), releaseLeft(150, 120)}, true, false,
         [](const OL_DrawItem& item, int) {
             const auto& f = as<OL_Fill>(item);
             EXPECT_EQ(f.ClearArea, 0);
             EXPECT_EQ(f.LimitToRect, 1);
             // The limit keeps right and bottom as start plus size: 100 + 60 = 160 and 80 + 50 =
             // 130. QRect(100, 80, 60, 50) itself ends at pixel 159, 129, so taking its right()
             // and bottom() would give a limit one pixel short.
             EXPECT_EQ(QRect(QPoint(f.LimitLeft, f.LimitTop), QPoint(f.LimitRight, f.LimitBottom)),
                       QRect(QPoint(100, 80), QPoint(160, 130)));
             // Without this check an empty fill would pass the loop below unnoticed.
             ASSERT_GT(f.RunCount, 0);
             for (int i = 0; i < f.RunCount; ++i) {
                 SCOPED_TRACE(i);
                 EXPECT_GE(f.RunX[size_t(i)], 100);
                 // Start plus length is the first pixel after the run, so 160 lets the run reach x
                 // = 159, the last column of the limit.
                 EXPECT_LE(f.RunX[size_t(i)] + f.RunLength[size_t(i)], 160);
                 EXPECT_GE(f.RunY[size_t(i)], 80);
                 EXPECT_LE(f.RunY[size_t(i)], 130);
             }
         }},
        {"pattern", ToolCode::Pattern,
         [](ToolOptions& o) {
             o.MapColourToPattern = true;
             o.PatternSize = 250;
         },
         {left(150, 120), releaseLeft(150, 120)}, true, false,
         [](const OL_DrawItem& item, int patternIndex) {
             const auto& f = as<OL_Fill>(item);
             EXPECT_EQ(f.PatternIndex, patternIndex);
             EXPECT_EQ(f.MapColour, 1);
             // Scaling depends on the size: 250 switches it on here, while 100 in the next case
             // leaves ScalePattern at 0.
             EXPECT_EQ(f.ScalePattern, 1);
             EXPECT_EQ(f.PatternSize, 250);
             EXPECT_EQ(f.ClearArea, 0);
             EXPECT_EQ(f.KindName, QStringLiteral("Pattern"));
         }},
        {"pattern at its own size", ToolCode::Pattern, [](ToolOptions& o) { o.PatternSize = 100; },
         {left(150, 120), releaseLeft(150, 120)}, true, false,
         [](const OL_DrawItem& item, int patternIndex) {
             const auto& f = as<OL_Fill>(item);
             EXPECT_EQ(f.PatternIndex, patternIndex);
             EXPECT_EQ(f.MapColour, 0);
             EXPECT_EQ(f.ScalePattern, 0);
         }},
        {"curve in a column", ToolCode::Curve,
         [](ToolOptions& o) {
             o.ControlPoints = 6;
             o.CurveHorizontal = false;
         },
         {left(150, 20), releaseLeft(150, 20), right(150, 20)}, true, false,
         [](const OL_DrawItem& item, int) {
             const auto& c = as<OL_Curve>(item);
             EXPECT_EQ(c.InitialCount, 6);
             EXPECT_EQ(c.InitialHorizontal, 0);
             EXPECT_EQ(c.PreviewSteps, 12);
             ASSERT_EQ(c.UsedPoints(), 6);
             // A set drops equal values, so six entries at the end mean that no two control points
             // share a row.
             std::set<int> rows;
             for (int i = 0; i < 6; ++i) {
                 EXPECT_EQ(c.ControlX[size_t(i)], 150) << i;
                 rows.insert(c.ControlY[size_t(i)]);
             }
             EXPECT_EQ(rows.size(), 6u);
         }},
        {"curve in a row", ToolCode::Curve, [](ToolOptions& o) { o.ControlPoints = 3; },
         {left(100, 120), releaseLeft(100, 120), right(100, 120)}, true, false,
         [](const OL_DrawItem& item, int) {
             const auto& c = as<OL_Curve>(item);
             // CurveHorizontal is left as the options have it by default, which gives a row: the
             // points share the y of the press.
             ASSERT_EQ(c.UsedPoints(), 3);
             for (int i = 0; i < 3; ++i)
                 EXPECT_EQ(c.ControlY[size_t(i)], 120) << i;
         }},
        {"measure with marks", ToolCode::Measure, [](ToolOptions& o) { o.MarkEndPoints = true; },
         {left(100, 100), moveTo(160, 100), releaseLeft(160, 100), right(160, 100)}, true, true,
         [](const OL_DrawItem& item, int) {
             const auto& m = as<OL_Measure>(item);
             EXPECT_EQ(m.ShowMarks, 1);
             EXPECT_EQ(m.UsedPoints(), 2);
         }},
        // The marks are read when the measure ends, so switching them off
        // while it is dragged drops it.
        {"measure whose marks went off", ToolCode::Measure, [](ToolOptions& o) { o.MarkEndPoints = true; },
         {left(100, 100), moveTo(160, 100), releaseLeft(160, 100), panel([](ToolOptions& o) { o.MarkEndPoints = false; }),
          right(160, 100)},
         false, true, nullptr},
        {"pen", ToolCode::Pen, [](ToolOptions& o) { o.CurrentColour = 0x00FF00; o.LineWidth = 3; }, stroke(100, 90),
         true, false,
         [](const OL_DrawItem& item, int) {
             const auto& p = as<OL_FreeHand>(item);
             EXPECT_EQ(p.StrokePen.colour, Colour(0x00FF00));
             EXPECT_EQ(p.StrokePen.width, 3);
             EXPECT_EQ(p.PointCount, 3);
         }},
        {"closed pen", ToolCode::PenClosed, [](ToolOptions& o) { o.CurrentColour = 0xFF0000; o.LineWidth = 4; },
         stroke(100, 90), true, false,
         [](const OL_DrawItem& item, int) {
             const auto& p = as<OL_ClosedFreeHand>(item);
             EXPECT_EQ(p.StrokePen.colour, Colour(0xFF0000));
             EXPECT_EQ(p.StrokePen.width, 4);
             ASSERT_GE(p.PointCount, 4);  // closed back on its first point
             // The stroke itself gives three points, so the closing one is at least the fourth and
             // repeats the press at (100, 90).
             EXPECT_EQ(QPoint(p.PointsX[size_t(p.PointCount - 1)], p.PointsY[size_t(p.PointCount - 1)]),
                       QPoint(100, 90));
         }},
    };
}

// The window's square cursor, recording what the objects ask of it.
class RecordingCursor : public SquareCursor {
public:
    // Draws nothing on the plan; it only notes the calls, so a test can compare place and half
    // side in order.
    void Show(Bitmap&, int x, int y, int half) override { shown.push_back({x, y, half}); }
    void Hide(Bitmap&) override { ++hides; }
    struct Call {
        int x, y, half;
        bool operator==(const Call&) const = default;
    };
    std::vector<Call> shown;
    int hides = 0;
};

} // namespace

// Each case gets its own editor and image list. A rectangle outline is drawn first as item 0, so a
// kept object must be item 1, and the final comparison of the plan with a fresh painting of the
// list covers both.
TEST(EditorToolSetup, EachToolsObjectCarriesThePanelValues)
{
    for (const SetupCase& c : setupCases()) {
        SCOPED_TRACE(c.name);
        Editor ed;
        O_ImageList images;
        images.SetWorkImageCopy(patternImage());
        const int patternIndex = images.CommitWorkImage();
        ASSERT_GE(patternIndex, 0);
        ed.state.SetImageList(&images);
        ed.state.Options().WorkImageIndex = patternIndex;
        ed.state.Options().GroupIndex = 1;

        // Something to erase, fill around and clear: a rectangle outline.
        ed.state.SelectTool(ToolCode::Rectangle);
        driveTool(ed, {left(30, 30), moveTo(80, 70), releaseLeft(80, 70), right(80, 70)});
        ASSERT_EQ(ed.list.Count(), 1);
        // The colour eraser and the clearing fill press at this point, so the outline has to be
        // there and red before they start.
        ASSERT_EQ(itemtest::at(ed.plan, 30, 50), Red);

        // Applied only after the rectangle is finished; earlier, a case's pen colour or line width
        // would change the outline that the steps rely on.
        c.options(ed.state.Options());
        ASSERT_TRUE(ed.state.SelectTool(c.tool).Ok);
        driveTool(ed, c.steps);
        EXPECT_FALSE(ed.state.InProgress);
        EXPECT_EQ(ed.state.CurrentObject(), nullptr);
        if (!c.kept) {
            // Just the rectangle: the tool's object was dropped. There is nothing to look at then,
            // and check is null.
            EXPECT_EQ(ed.list.Count(), 1);
            continue;
        }
        ASSERT_EQ(ed.list.Count(), 2);
        const OL_DrawItem* item = ed.list.Item(1);
        // Index 1 in the panel becomes group 2 in the object: the number is one more than the
        // index.
        EXPECT_EQ(item->GroupNo, 2);
        EXPECT_EQ(item->Locked, c.locked ? 1 : 0);
        c.check(*item, patternIndex);
        // What the steps drew is what the list paints.
        EXPECT_TRUE(samePixels(ed.plan, ed.rendered()));
    }
}

TEST(EditorToolSetup, BrushToolsShowTheSquareCursorOnlyWhileDrawing)
{
    struct Case {
        ToolCode tool;
        std::function<void(ToolOptions&)> size;
        // Half the side of the square expected for the size. Odd sizes round down, 11 to 5, and
        // the blend's square reaches 4 further than half its size: 30 / 2 + 4 = 19.
        int half;
    };
    const Case cases[] = {
        {ToolCode::Spray, [](ToolOptions& o) { o.SpraySize = 30; }, 15},
        {ToolCode::Blend, [](ToolOptions& o) { o.BlendSize = 30; }, 19},
        {ToolCode::Erase, [](ToolOptions& o) { o.EraseSize = 11; }, 5},
        {ToolCode::EraseColour, [](ToolOptions& o) { o.EraseSize = 16; }, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.tool));
        Editor ed;
        RecordingCursor cursor;
        ed.state.SetSquareCursor(&cursor);
        c.size(ed.state.Options());
        ed.state.SelectTool(c.tool);
        driveTool(ed, {left(60, 60), moveTo(70, 65)});
        EXPECT_EQ(cursor.shown, (std::vector<RecordingCursor::Call>{{60, 60, c.half}, {70, 65, c.half}}));
        // Two shows and one hide: the square at the press goes when the next one appears, and the
        // second is still up while the button is held.
        EXPECT_EQ(cursor.hides, 1);
        driveTool(ed, {releaseLeft(70, 65)});
        EXPECT_EQ(cursor.hides, 2);  // hidden when the object ends
        ASSERT_EQ(ed.list.Count(), 1);
        // The object in the list no longer refers to the cursor: moving or
        // redrawing it later shows nothing.
        const OL_DrawItem* item = ed.list.Item(0);
        // Read through the class that fits. The colour eraser's object has to pass as an OL_Erase
        // here, since anything else ends the test at FAIL.
        const SquareCursor* kept = nullptr;
        if (auto* s = dynamic_cast<const OL_Spray*>(item))
            kept = s->Cursor;
        else if (auto* b = dynamic_cast<const OL_Blend*>(item))
            kept = b->Cursor;
        else if (auto* e = dynamic_cast<const OL_Erase*>(item))
            kept = e->Cursor;
        else
            FAIL() << "not a brush object";
        EXPECT_EQ(kept, nullptr);

        // A tool change while a stroke is held ends it and hides the cursor too.
        driveTool(ed, {left(100, 100)});
        // No release comes before this: the tool change itself has to end the stroke and account
        // for the third hide. The third show is the press at (100, 100); selecting the line tool
        // adds none.
        ed.state.SelectTool(ToolCode::Line);
        EXPECT_EQ(cursor.hides, 3);
        EXPECT_EQ(cursor.shown.size(), 3u);
    }
}

// Each tool's option steps are written for the class its entry makes (a step
// written for another family would silently hand the object nothing), and
// leave an object of another family alone: the editor's factory may make any
// object under a name.
TEST(EditorToolSetup, OptionStepsFitTheObjectOfTheirToolAndNoOther)
{
    // The options are filled with values throughout, so that a step that took the stroke below for
    // its own object would have something to write into it.
    ToolOptions options;
    options.CircleCentre = options.CircleSolid = options.RectangleSolid = options.EllipseSolid = true;
    options.ArcCentre = true;
    options.ArcDirection = 1;
    options.ParallelDistance = "2";
    options.ControlPoints = 7;
    options.SpraySize = options.BlendSize = options.EraseSize = 33;
    options.ClearArea = options.MapColourToPattern = true;
    options.PatternSize = 150;
    options.FillLimit = QRect(0, 0, 50, 50);
    options.MarkEndPoints = false;
    const O_Scale scale(96);
    Bitmap plan(100, 100, pixfmt::Bits24);
    RecordingCursor cursor;

    int withSteps = 0;
    for (int code = 0; code < 256; ++code) {
        const ToolEntry* tool = FindTool(ToolCode(code));
        if (!tool || !tool->steps)
            continue;
        SCOPED_TRACE(tool->className);
        ++withSteps;
        // Makes the object from the class name in the tool's entry, so a name the factory does not
        // know fails at the next line.
        std::unique_ptr<OL_DrawItem> made = StandardDrawItems().Create(QLatin1String(tool->className));
        ASSERT_NE(made, nullptr);
        EXPECT_TRUE(tool->steps->Fits(*made));

        // A freehand stroke is of no family that takes panel values.
        OL_FreeHand stroke;
        stroke.StartAt(plan, 10, 10);
        const QByteArray before = stroke.SaveToStream()->bytes();
        EXPECT_FALSE(tool->steps->Fits(stroke));
        // The four stages are called without asking Fits first, so each has to leave the stroke
        // alone by itself. The saved bytes before and after must be the same.
        SetUpNewObject(*tool, stroke, options, scale);
        PlaceAfterStart(*tool, stroke, plan, options);
        SetUpBeforeFinish(*tool, stroke, options);
        GiveSquareCursor(*tool, stroke, &cursor);
        EXPECT_EQ(stroke.SaveToStream()->bytes(), before);
    }
    // The tools with panel values: curve, measure, parallel and fixed length
    // line, circle, ellipse, rectangle, arc, spray, blend, both erasers, fill
    // and pattern.
    EXPECT_EQ(withSteps, 14);
}
