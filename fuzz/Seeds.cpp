/*
 * Builds the small valid inputs that each kind of file reader starts from, as lists of raw file
 * bytes. Where the program has a writer for the format, the code fills the real objects in memory
 * and lets that writer produce the bytes, so the seeds follow the format when the writer changes;
 * group names, GPS points and two of the DXF files are typed in as text. The list functions take
 * no arguments and build everything anew on each call. Project seeds are put together from the
 * other kinds: they wrap a drawing, and in the fuller case also the last estimate seed, so a
 * change to those alters the project files too.
 */
#include "Seeds.h"

#include "drawing/items/Curve.h"
#include "drawing/items/Dots.h"
#include "drawing/items/Erase.h"
#include "drawing/items/Fill.h"
#include "drawing/items/FreeHand.h"
#include "drawing/items/GpsData.h"
#include "drawing/items/Grid.h"
#include "drawing/items/Insert.h"
#include "drawing/items/Lines.h"
#include "drawing/items/Measure.h"
#include "drawing/items/RasterSupport.h"
#include "drawing/items/ScaleBar.h"
#include "drawing/items/Shapes.h"
#include "drawing/items/Text.h"
#include "drawing/model/Combine.h"
#include "drawing/model/CurrentDrawing.h"
#include "drawing/model/DrawItemList.h"
#include "drawing/model/DrawingData.h"
#include "drawing/model/ImageList.h"
#include "drawing/model/PlanDxf.h"
#include "drawing/model/Scale.h"
#include "estimate/EstimateConstants.h"
#include "estimate/EstimateDocument.h"
#include "platform/Bitmap.h"
#include "platform/Stream.h"
#include "project/VEKFile.h"
#include "settings/DrawSetup.h"
#include "settings/SetupData.h"

#include <QDateTime>

namespace fuzzing {

namespace {

// Fields other than colour and width keep the defaults of Pen.
Pen penOf(Colour c, int width = 1)
{
    Pen p;
    p.colour = c;
    p.width = width;
    return p;
}

// The red part sits in the lowest byte and the blue part in the third, so 0x0000FF is red here,
// the reverse of the order used in web colours.
constexpr Colour Red = 0x0000FF;
constexpr Colour Green = 0x00FF00;
constexpr Colour Blue = 0xFF0000;

// A small drawing holding one object of most classes, a nested combination
// among them, a logo, labels and one image, written by the drawing writer.
QByteArray everyClassDrawing(int format)
{
    // The scope lives until the function returns, so the writing in the last statement still
    // happens inside it. Title, labels and logo are set through it and are not passed to data.
    CurrentDrawingScope scope{format};
    scope.drawing().info.title = QStringLiteral("Rose Garden");
    // The count has to match the entries filled below: two labels, at indexes 0 and 1.
    scope.drawing().labels.count = 2;
    scope.drawing().labels.entries[0].code = QStringLiteral("A1");
    scope.drawing().labels.entries[0].description = QStringLiteral("Lavender");
    scope.drawing().labels.entries[1].code = QStringLiteral("B2");
    scope.drawing().labels.entries[1].description = QStringLiteral("Gravel path");
    // The logo is 32 bits deep whatever format the drawing has, so one file mixes two depths.
    Bitmap logo(6, 4, pixfmt::Bits32);
    logo.canvas().setBrushColour(Blue);
    logo.canvas().fillRect(QRect(1, 1, 3, 2));
    scope.drawing().setLogo(logo);

    // These parts are declared before data, which is given their addresses, so they are destroyed
    // after it.
    OL_DrawItemList objects;
    O_ImageList images;
    O_Scale scale{96};
    Bitmap plan;
    OL_DrawingData data;
    // The parts are handed over while still empty. WriteStream takes none of them as arguments, so
    // the same objects must be filled between here and there.
    data.SetParts(&objects, &images, &plan, &scale);
    data.Prepare(QString(), false, [] { return true; });
    // The drawing and the plan bitmap get the same format, so the stored setting and the pixels
    // agree.
    scope.drawing().setColourFormat(format);
    plan.setPixelFormat(format);
    plan.setSize(160, 120);
    objects.Attach(nullptr, nullptr, nullptr, &scale);
    objects.AddGroupNames({QStringLiteral("Trees")});
    // A fixed start value gives whatever draws from this generator the same sequence on each call,
    // which keeps the seeds repeatable.
    prng::Seed(3);
    Canvas& canvas = plan.canvas();
    // Ownership passes to the list and the caller's pointer is null afterwards, so an object must
    // be completely set up before it is added.
    auto add = [&](std::unique_ptr<OL_DrawItem> item) { objects.Add(std::move(item), false); };

    // The line, parallel line and rectangle are given the plan but no pen, unlike the strokes
    // further down, so the canvas pen has to be set before they start.
    canvas.setPen(penOf(Red));
    auto line = std::make_unique<OL_Line>();
    line->StartAt(plan, 4, 4);
    line->DragTo(plan, 40, 4, true);
    auto parallel = std::make_unique<OL_ParallelLine>();
    parallel->Offset = 3;
    parallel->StartAt(plan, 4, 8);
    parallel->DragTo(plan, 40, 8, true);
    auto rect = std::make_unique<OL_Rectangle>();
    rect->StartAt(plan, 44, 4);
    rect->DragTo(plan, 60, 16, true);
    // Bounds are worked out from the inside outwards: inner gets its own before it becomes a
    // component of outer. After the moves, line, parallel and rect are null.
    auto inner = std::make_unique<OL_Combine>(std::move(line), std::move(parallel));
    inner->BoundsFromComponents();
    auto outer = std::make_unique<OL_Combine>(std::move(inner), std::move(rect));
    outer->BoundsFromComponents();
    add(std::move(outer));

    canvas.setBrush(Brush{Green, 0});
    auto ellipse = std::make_unique<OL_Elipse>();
    ellipse->Filled = 1;
    ellipse->StartAt(plan, 64, 4);
    ellipse->DragTo(plan, 80, 16, true);
    add(std::move(ellipse));
    // The second and third points both lie 8 pixels from the first: 108, 12 to the right and 100,
    // 4 above. The closing drag goes to the arc's own SecondX and SecondY, so it brings in no new
    // position.
    auto arc = std::make_unique<OL_Arc>();
    arc->FixedRadius = 1;
    arc->StartAt(plan, 100, 12);
    arc->DragTo(plan, 108, 12, false);
    arc->DragTo(plan, 100, 4, false);
    arc->Stage = 3;
    arc->DragTo(plan, arc->SecondX, arc->SecondY, true);
    add(std::move(arc));

    auto stroke = std::make_unique<OL_FreeHand>();
    stroke->StartAt(plan, penOf(Red), 4, 24);
    // Gives seven points, x = 6, 10, 14 and so on to 30. The remainder makes y uneven: x = 6 gives
    // 25, x = 10 gives 24 and x = 14 gives 28, so the stroke is not a straight line.
    for (int x = 6; x <= 30; x += 4)
        stroke->AppendPoint(plan, x, 24 + x % 5, true);
    add(std::move(stroke));
    auto closed = std::make_unique<OL_ClosedFreeHand>();
    closed->StartAt(plan, penOf(colour::Black), 40, 24);
    closed->AppendPoint(plan, 60, 24, false, true);
    closed->AppendPoint(plan, 60, 40, false, true);
    closed->AppendPoint(plan, 40, 40, false, true);
    closed->AppendPoint(plan, 0, 0, true, true);
    add(std::move(closed));
    // The fill starts at 50, 32, the middle of the closed outline drawn just before (40 to 60
    // across, 24 to 40 down), so the outline has to be on the plan first.
    auto fill = std::make_unique<OL_Fill>();
    fill->PrepareFill(plan, penOf(Green));
    fill->FillAt(plan, 50, 32);
    add(std::move(fill));
    canvas.setPen(penOf(Blue));
    auto curve = std::make_unique<OL_Curve>();
    curve->PlaceControlPoints(plan, 70, 40, true, 20, 4, 3);
    curve->DrawFinal(plan);
    add(std::move(curve));
    auto spray = std::make_unique<OL_Spray>();
    spray->StartSpray(plan, penOf(Red), 90, 36);
    spray->SprayTo(plan, 90, 36);
    add(std::move(spray));
    auto erase = std::make_unique<OL_Erase>();
    erase->EraseSize = 4;
    erase->StartErase(plan, 20, 24);
    add(std::move(erase));

    // StartText receives no font, so the canvas must have it before the text object starts.
    Font font;
    font.name = QStringLiteral("DejaVu Sans");
    font.setSize(8);
    font.colour = Red;
    canvas.setFont(font);
    auto typed = std::make_unique<OL_Alpha>();
    typed->StartText(plan, nullptr, 4, 60, 0, 0, QStringLiteral("Lavender"));
    typed->UpdateText(plan, 4, 60, 0, 0, true, QStringLiteral("Lavender"));
    add(std::move(typed));

    Bitmap picture(8, 6, plan.pixelFormat());
    picture.canvas().setBrushColour(Green);
    picture.canvas().fillRect(QRect(0, 0, 4, 6));
    // The work image has to be set before it is committed, and the index the commit returns is
    // what ties the insert to its picture. Index and list are both set before PlaceAt.
    images.SetWorkImageCopy(picture);
    const int index = images.CommitWorkImage();
    auto insert = std::make_unique<OL_Insert>();
    insert->ImageIndex = index;
    insert->SetImageList(&images);
    insert->PlaceAt(plan, {100, 60, 0, 0});
    add(std::move(insert));

    canvas.setPen(penOf(Red, 2));
    auto measure = std::make_unique<OL_Measure>();
    measure->PlaceControlPoints(plan, 20, 80, true, 0, 8, 2);
    // Changed after the control points are placed and before the final drawing, so DrawFinal works
    // with 60.
    measure->ControlX[1] = 60;
    measure->DrawFinal(plan);
    add(std::move(measure));
    auto gps = std::make_unique<OL_GPSData>();
    // The resolution and the ratio are set before StartGps because the GPS calls themselves carry
    // only positions.
    gps->ScreenPpi = 96;
    gps->RatioDen = 100;
    gps->StartGps(plan, penOf(Blue), 0.0001, 0.0001);
    gps->AddGps(plan, false, 0.0002, 0.0001);
    gps->AddGps(plan, true, 0, 0);
    add(std::move(gps));
    canvas.setPen(penOf(0x808080));
    auto grid = std::make_unique<OL_Grid>();
    // The same 96 is given to scale and to the GPS object, so they all work at one screen
    // resolution.
    grid->ScreenDpi = refscale::ScreenOf(96);
    grid->MakeGrid(plan, scale, 5);
    add(std::move(grid));

    objects.RenderAll(plan);
    // Lets go of scale, which is declared after objects and so is destroyed before it. Writing
    // still reaches the scale through SetParts, not through the list.
    objects.Attach(nullptr, nullptr, nullptr, nullptr);
    return data.WriteStream(false)->bytes();
}

QByteArray newDrawing(int w, int h, int format) { return BuildNewDrawingStream(w, h, format, {})->bytes(); }

} // namespace

QList<QByteArray> DrawingSeeds()
{
    // The full drawing appears here at 24 and 8 bits; its 16-bit form is covered inside the second
    // project seed.
    return {newDrawing(64, 48, pixfmt::Bits16), everyClassDrawing(pixfmt::Bits24), everyClassDrawing(pixfmt::Bits8)};
}

QList<QByteArray> ProjectSeeds()
{
    // A fixed time is passed to FileImage instead of the clock's, so the seeds do not change from
    // one run to the next.
    const QDateTime when(QDate(2020, 5, 17), QTime(10, 30));
    OL_VEKFile empty;
    empty.ResetAsNew();
    empty.SetDrawingStream(std::make_unique<MemoryStream>(newDrawing(32, 24, pixfmt::Bits16)));

    OL_VEKFile full;
    full.SetOwnerName(QStringLiteral("Green Acres"));
    full.SetDrawingStream(std::make_unique<MemoryStream>(everyClassDrawing(pixfmt::Bits16)));
    // The count matches records 0 and 1, and the last label text is that of record 1. That record
    // gets no description or perimeter, so a partly filled one is stored too.
    full.Trace().header.calcCount = 2;
    full.Trace().header.setLastLabelText(QStringLiteral("B"));
    full.Trace().records[0].setCalcLabel(QStringLiteral("A"));
    full.Trace().records[0].setCalcDescription(QStringLiteral("Lawn"));
    full.Trace().records[0].setCalcArea(12.5);
    full.Trace().records[0].setCalcPerimeter(14);
    full.Trace().records[1].setCalcLabel(QStringLiteral("B"));
    full.Trace().records[1].setCalcArea(3);
    // Relies on EstimateSeeds returning its filled document last.
    auto estimate = std::make_unique<MemoryStream>(EstimateSeeds().back());
    full.SetEstimateStream(std::move(estimate));
    return {empty.FileImage(when), full.FileImage(when)};
}

QList<QByteArray> ImageListSeeds()
{
    QList<QByteArray> out;
    O_ImageList none;
    out << none.WriteStream()->bytes();
    O_ImageList two;
    // Both formats go into one list, so a single file holds images of different depths. Each
    // picture is copied in before b goes out of scope.
    for (const int format : {pixfmt::Bits24, pixfmt::Bits8}) {
        Bitmap b(5, 3, format);
        b.canvas().setBrushColour(Red);
        b.canvas().fillRect(QRect(0, 0, 2, 3));
        two.SetWorkImageCopy(b);
        two.CommitWorkImage();
    }
    out << two.WriteStream()->bytes();
    return out;
}

QList<QByteArray> BitmapSeeds()
{
    QList<QByteArray> out;
    // Five pixels is a width that exercises row padding, as BMP rows are filled up to a multiple
    // of four bytes: 5 bytes become 8 at 8 bits, 10 become 12 at 16 bits and 15 become 16 at 24
    // bits, while the 20 bytes at 32 bits need none.
    for (const int format : {pixfmt::Bits8, pixfmt::Bits16, pixfmt::Bits24, pixfmt::Bits32}) {
        Bitmap b(5, 3, format);
        b.canvas().setBrushColour(Blue);
        b.canvas().fillRect(QRect(1, 0, 2, 2));
        out << b.toBmp();
    }
    return out;
}

QList<QByteArray> EstimateSeeds()
{
    O_EstimateData empty;
    O_EstimateData full;
    full.ReportInfo.Title = QStringLiteral("Front garden");
    full.ReportInfo.HasNotes = 1;
    full.ReportInfo.Notes = QStringList{QStringLiteral("Access from the lane"), QStringLiteral("No work on Sundays")};
    // Adds one record for each code from 2 to 14, thirteen in all.
    for (int code = 2; code <= 14; ++code)
        full.AddRecord(code);
    // The order matters: ProjectSeeds takes the last element as the filled estimate.
    return {empty.StreamBytes(), full.StreamBytes()};
}

QList<QByteArray> SetupSeeds()
{
    // The folder is a fixed text and not asked from the system, so it is the same on every
    // machine.
    O_SetupData setup(QStringLiteral("/home/designer/hortiplan/"));
    setup.drawnBy = QStringLiteral("J. Gardener");
    return {setup.toBytes()};
}

QList<QByteArray> DrawSetupSeeds()
{
    // Differs from the other seed only in the colour format.
    DrawSetup eight = DrawSetup::defaults(QStringLiteral("/home/designer/hortiplan/"));
    eight.colourFormat = DrawSetup::Colour8Bit;
    return {DrawSetup::defaults(QStringLiteral("/home/designer/hortiplan/")).toBytes(), eight.toBytes()};
}

QList<QByteArray> GroupsSeeds()
{
    // The first list has an empty line between names; the second is a single name with no line end
    // at all.
    return {QByteArray("Trees\r\nShrubs\r\n\r\nPaths\r\n"), QByteArray("Lawn")};
}

QList<QByteArray> ConstantsSeeds()
{
    MemoryStream s;
    EstimateConstants().SaveToStream(s);
    return {s.bytes()};
}

// Point files as a surveyor's receiver writes them: no writer of the
// program makes them.
QList<QByteArray> GpsSeeds()
{
    // The first file is regular. The second mixes upper and lower case, has extra fields after the
    // values, holds two headers and ends without a line break. The third has a point before any
    // header, a header whose last field is not a number, and a closing 0x1A byte, the old DOS
    // end-of-file mark.
    return {QByteArray("header,Site boundary,1\r\ndata,150.0010,-33.0000\r\ndata,150.0000,-33.0010\r\n"
                       "data,150.0020,-33.0020\r\n"),
            QByteArray("HEADER,Bed,2,,\r\nData,0.0001,0.0002,12.5,x\r\ndata,0.0003,0.0001\r\n"
                       "header,Path,3\r\ndata,0.0002,0.0004\r\ndata,0.0005,0.0005"),
            QByteArray("data,1,1\r\nheader,a,b\r\ndata,0.0001,0.0001\r\ndata,0.0002,0.0003\r\n\x1a")};
}

// The plan's own DXF export of a few objects, and drawings as other CAD
// programs write them: blocks inside blocks, bulges, splines, texts of
// several lines, hatches, and an old file of POLYLINE and VERTEX entities.
QList<QByteArray> DxfSeeds()
{
    QList<QByteArray> out;
    {
        OL_DrawItemList list;
        list.AddGroupNames({QStringLiteral("Beds")});
        Bitmap plan(100, 80, pixfmt::Bits24);
        // The objects get their coordinates directly in their fields and are not drawn, so no
        // canvas is needed. The circle's rim point lies 20 pixels right of its centre, which makes
        // the radius 20.
        auto line = std::make_unique<OL_Line>();
        line->X1 = 5;
        line->Y1 = 5;
        line->X2 = 60;
        line->Y2 = 30;
        line->LinePen = penOf(Red, 2);
        list.Add(std::move(line), false);
        auto circle = std::make_unique<OL_Circle>();
        circle->CentreX = 50;
        circle->CentreY = 40;
        circle->RimX = 70;
        circle->RimY = 40;
        circle->ShowCentre = 0;
        circle->GroupNo = 2;
        circle->ShapePen = penOf(Green);
        list.Add(std::move(circle), false);
        auto text = std::make_unique<OL_Alpha>();
        // The superscript two lies outside ASCII, so the export has to encode a character beyond
        // it.
        text->Text = QStringLiteral("Rosen 5 m") + QChar(0xB2);
        text->TextLeft = 10;
        text->TextTop = 50;
        text->TextFont.setHeight(-12);
        list.Add(std::move(text), false);
        O_Scale scale(96);
        // The bitmap serves only for its width and height here; nothing is painted on it.
        const PlanDxfResult dxf = WritePlanDxf(PlanSource{&list, plan.width(), plan.height(), pixfmt::Bits24}, scale);
        // When the export fails no seed is added, and the list then holds only the two typed
        // files.
        if (dxf)
            out << dxf.bytes;
    }
    // Blocks nest two deep: GROVE places TREE twice, the second time at double size and turned by
    // 45 degrees, and is itself inserted in two columns 4000 apart. That makes four circles, two
    // of radius 500 and two of 1000. The dimension names a block *D1 that the BLOCKS section does
    // not define. The bytes F6 and DF are letters in the code page named in the header. The
    // literal is split after \xdf because the following e is a hex digit and would otherwise be
    // read as part of the escape.
    out << QByteArray("0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n9\n$INSUNITS\n70\n4\n9\n$DWGCODEPAGE\n3\n"
                      "ANSI_1252\n0\nENDSEC\n0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n2\n0\nLAYER\n2\nTrees\n"
                      "70\n0\n62\n3\n6\nCONTINUOUS\n0\nLAYER\n2\nWalls\n70\n0\n62\n-1\n6\nCONTINUOUS\n0\nENDTAB\n"
                      "0\nENDSEC\n0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nTREE\n70\n0\n10\n0\n20\n0\n30\n0\n"
                      "0\nCIRCLE\n8\n0\n10\n0\n20\n0\n40\n500\n0\nLINE\n8\n0\n62\n0\n10\n-500\n20\n0\n11\n500\n"
                      "21\n0\n0\nENDBLK\n0\nBLOCK\n8\n0\n2\nGROVE\n70\n0\n10\n0\n20\n0\n0\nINSERT\n8\n0\n2\nTREE\n"
                      "10\n0\n20\n0\n0\nINSERT\n8\n0\n2\nTREE\n10\n2000\n20\n0\n41\n2\n42\n2\n50\n45\n0\nENDBLK\n"
                      "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nINSERT\n8\nTrees\n62\n1\n2\nGROVE\n10\n8000\n20\n3000\n"
                      "50\n30\n70\n2\n71\n1\n44\n4000\n0\nLWPOLYLINE\n8\nWalls\n90\n3\n70\n1\n10\n0\n20\n0\n42\n0.5\n"
                      "10\n5000\n20\n0\n10\n5000\n20\n5000\n0\nSPLINE\n8\nTrees\n70\n8\n71\n3\n72\n8\n73\n4\n40\n0\n"
                      "40\n0\n40\n0\n40\n0\n40\n1\n40\n1\n40\n1\n40\n1\n10\n0\n20\n6000\n10\n1000\n20\n8000\n10\n"
                      "3000\n20\n4000\n10\n4000\n20\n6000\n0\nARC\n8\nTrees\n10\n7000\n20\n7000\n40\n1500\n50\n0\n51\n"
                      "270\n0\nELLIPSE\n8\nTrees\n10\n9000\n20\n1000\n11\n1500\n21\n800\n40\n0.4\n41\n0\n42\n"
                      "6.283185307179586\n0\nMTEXT\n8\n0\n10\n100\n20\n9000\n40\n250\n71\n1\n3\n{\\fArial|b1;Erste}\\P\n"
                      "1\nZweite \\U+00B0 \\S1/2;\n0\nTEXT\n8\n0\n10\n100\n20\n10000\n40\n300\n1\nGr\xf6\xdf" "e %%d\n0\n"
                      "POINT\n8\n0\n10\n50\n20\n50\n0\nHATCH\n8\n0\n62\n5\n2\nSOLID\n70\n1\n91\n1\n92\n2\n72\n0\n73\n"
                      "1\n93\n4\n10\n100\n20\n100\n10\n900\n20\n100\n10\n900\n20\n900\n10\n100\n20\n900\n97\n0\n75\n"
                      "0\n76\n1\n98\n0\n0\nDIMENSION\n8\n0\n2\n*D1\n70\n0\n0\n3DFACE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n"
                      "1\n21\n0\n31\n1\n12\n1\n22\n1\n32\n1\n13\n0\n23\n1\n33\n0\n0\nENDSEC\n0\nEOF\n");
    // Uses CRLF line ends and group codes padded with spaces, and has no TABLES section, so the
    // layer Path is used without being declared. The first vertex has a bulge of 1, the tangent of
    // a quarter of the arc's angle, hence a half circle of radius 5 from 0, 0 to 10, 0. The
    // corners of the SOLID come in the crossed order usual in DXF: 1,1 then 2,1 then 1,2 then 2,2,
    // so joining them in file order would give a bow tie and not a square.
    out << QByteArray("  0\r\nSECTION\r\n  2\r\nHEADER\r\n  9\r\n$ACADVER\r\n  1\r\nAC1009\r\n  9\r\n$INSUNITS\r\n"
                      " 70\r\n     2\r\n  0\r\nENDSEC\r\n  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nPOLYLINE\r\n  8\r\n"
                      "Path\r\n 66\r\n     1\r\n 70\r\n     1\r\n  0\r\nVERTEX\r\n  8\r\nPath\r\n 10\r\n0.0\r\n 20\r\n"
                      "0.0\r\n 42\r\n1.0\r\n  0\r\nVERTEX\r\n  8\r\nPath\r\n 10\r\n10.0\r\n 20\r\n0.0\r\n  0\r\n"
                      "VERTEX\r\n  8\r\nPath\r\n 10\r\n10.0\r\n 20\r\n10.0\r\n  0\r\nSEQEND\r\n  8\r\nPath\r\n  0\r\n"
                      "SOLID\r\n  8\r\nPath\r\n 10\r\n1\r\n 20\r\n1\r\n 11\r\n2\r\n 21\r\n1\r\n 12\r\n1\r\n 22\r\n"
                      "2\r\n 13\r\n2\r\n 23\r\n2\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n");
    return out;
}

} // namespace fuzzing
