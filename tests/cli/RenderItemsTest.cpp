// hortiplan-cli render draws a drawing's objects where they belong.
#include "CliRun.h"
#include "ScriptedUi.h"
#include "TestHome.h"
#include "drawing/model/CurrentDrawing.h"
#include "drawing/items/Lines.h"
#include "drawing/items/Shapes.h"
#include "drawing/items/Text.h"
#include "drawing/model/DrawItemList.h"
#include "drawing/model/DrawingData.h"
#include "drawing/model/ImageList.h"
#include "drawing/model/Scale.h"
#include "platform/Bitmap.h"

#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

namespace {

// Builds a drawing in memory, saves it and has the tool render it twice: as PNG, checked by pixel,
// and with a text added as DXF, checked by the entity names in the file.
TEST(RenderCommand, DrawsEachObjectWhereItWasDrawn)
{
    TestHome home;
    ScriptedUi ui;
    CurrentDrawingScope drawing;
    O_Scale scale(96);
    OL_DrawItemList objects;
    O_ImageList images;
    Bitmap plan;
    OL_DrawingData data;
    data.SetParts(&objects, &images, &plan, &scale);
    data.Prepare(home.path(), false);
    plan.setSize(400, 300);
    Canvas& canvas = plan.canvas();

    // Pen and brush colours have red in the lowest byte, while the picture is read as 0xRRGGBB. So
    // 0x0000FF here is the red that shows up as 0xFF0000 below, and the blue pen's 0xFF0000 comes
    // back as 0x0000FF.
    Pen red;
    red.colour = 0x0000FF;
    canvas.setPen(red);
    auto line = std::make_unique<OL_Line>();
    line->Scale = &scale;
    line->StartAt(plan, 20, 20);
    line->DragTo(plan, 120, 20, true);
    objects.Add(std::move(line), false);

    Pen blue;
    blue.colour = 0xFF0000;
    Brush green;
    green.colour = 0x00FF00;
    // The rectangle is given no colours of its own, so its pen and brush must be on the canvas
    // before it is drawn.
    canvas.setPen(blue);
    canvas.setBrush(green);
    auto rect = std::make_unique<OL_Rectangle>();
    rect->Filled = 1;
    rect->StartAt(plan, 200, 100);
    rect->DragTo(plan, 300, 200, true);
    objects.Add(std::move(rect), false);

    const QString drawFile = home.file("plan.drw");
    ASSERT_TRUE(data.WriteDrawFile(drawFile));

    const QString png = home.file("plan.png");
    const CliRun r = runCli({"render", drawFile, "-o", png});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();

    const QImage image(png);
    ASSERT_EQ(image.size(), QSize(400, 300));
    auto rgb = [&](int x, int y) { return image.pixelColor(x, y).rgb() & 0xFFFFFF; };
    EXPECT_EQ(rgb(20, 20), 0xFF0000u);    // the line's start, in red
    EXPECT_EQ(rgb(119, 20), 0xFF0000u);
    EXPECT_EQ(rgb(120, 21), 0xFFFFFFu);   // beside it: white
    EXPECT_EQ(rgb(250, 150), 0x00FF00u);  // inside the rectangle: its green fill
    EXPECT_EQ(rgb(200, 150), 0x0000FFu);  // its blue frame
    EXPECT_EQ(rgb(350, 150), 0xFFFFFFu);  // beside it: white

    // The same drawing as a DXF drawing: the line, the rectangle's frame
    // and fill, and a text, in metres.
    Font font;
    font.name = QStringLiteral("DejaVu Sans");
    font.setSize(12);
    canvas.setFont(font);
    auto label = std::make_unique<OL_Alpha>();
    label->StartText(plan, nullptr, 30, 250, 0, 0, QStringLiteral("Rose bed"));
    label->UpdateText(plan, 30, 250, 0, 0, true, QStringLiteral("Rose bed"));
    objects.Add(std::move(label), false);
    // Overwrites the first drawing file, now with three objects. The picture checked above is
    // already loaded and is not affected.
    ASSERT_TRUE(data.WriteDrawFile(drawFile));
    const QString dxf = home.file("plan.dxf");
    const CliRun d = runCli({"render", drawFile, "-o", dxf});
    ASSERT_EQ(d.exitCode, 0) << d.err.toStdString();
    QFile file(dxf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // A text DXF has each value on a line of its own. The line breaks on both sides keep LINE from
    // being found inside LWPOLYLINE and show that the label is a complete value.
    for (const char* entity : {"\nLINE\n", "\nLWPOLYLINE\n", "\nHATCH\n", "\nTEXT\n", "\nRose bed\n", "\nEOF\n"})
        EXPECT_TRUE(bytes.contains(entity)) << entity;
    // The option is refused for DXF output; the test asks for any status but 0.
    EXPECT_FALSE(runCli({"render", drawFile, "-o", dxf, "--fit"}).exitCode == 0);
}

} // namespace
