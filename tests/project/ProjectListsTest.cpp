#include "drawing/model/DrawingData.h"
#include "platform/Bitmap.h"
#include "project/DrawingHeader.h"
#include "project/NewDrawing.h"
#include "project/VEKFile.h"

#include "support/TestHome.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

// A project whose drawing was rendered with the project's lists, as the
// manager does after New and Open.
void renderIntoProject(OL_VEKFile& p)
{
    Bitmap plan(1, 1, pixfmt::Bits16);
    const DrawingResult rendered = RenderDrawingStream(p.DrawingStream(), plan, &p.Lists(), true);
    ASSERT_TRUE(rendered) << rendered.OneLine().toStdString();
    ASSERT_TRUE(p.Lists().Exist());
}

} // namespace

TEST(ProjectLists, SaveAppendsTheListsAndTrailerWithoutChangingTheHeldHeader)
{
    TestHome home;
    QTemporaryDir dir;
    OL_VEKFile p;
    p.SetDrawingStream(NewDrawingStream(300, 200, 5, {QStringLiteral("Trees")}));
    p.Trace().header.setLastLabelText(QStringLiteral("AB"));
    p.Trace().header.reserved = 0x0A0B0C0D;
    renderIntoProject(p);

    const QByteArray header = p.DrawingStream().bytes();
    DrawingHeader h;
    ASSERT_TRUE(ReadDrawingHeader(p.DrawingStream(), h));
    ASSERT_EQ(p.DrawingStream().position(), header.size());  // only the header is held

    const QString file = dir.filePath("lists.vek");
    ASSERT_TRUE(p.SaveAs(file));
    EXPECT_EQ(p.DrawingStream().bytes(), header);
    // Saving again gives the same drawing part: nothing was appended twice.
    ASSERT_TRUE(p.SaveAs(dir.filePath("again.vek")));
    QByteArray a = readFile(file);
    QByteArray b = readFile(dir.filePath("again.vek"));
    a.replace(62, 8, QByteArray(8, '\0'));
    b.replace(62, 8, QByteArray(8, '\0'));
    EXPECT_EQ(a, b);

    OL_VEKFile q;
    q.SetFileName(file);
    ASSERT_TRUE(q.Load());
    EXPECT_FALSE(q.Lists().Exist());
    const QByteArray& d = q.DrawingStream().bytes();
    ASSERT_GT(d.size(), header.size() + 12);
    EXPECT_EQ(d.left(header.size()), header);
    // Empty image list, the two groups, no objects, then the trailer with
    // the trace block's last label and reserved word.
    MemoryStream tail(d.mid(header.size()));
    EXPECT_EQ(tail.readI32(), 0);
    EXPECT_EQ(tail.readI32(), 0);
    EXPECT_EQ(tail.readI32(), 0);
    EXPECT_EQ(tail.readI32(), 2);
    EXPECT_EQ(tail.readText(101), "Default Group");
    tail.skip(2);
    EXPECT_EQ(tail.readText(101), "Trees");
    tail.skip(2);
    EXPECT_EQ(tail.readI32(), 0);
    EXPECT_EQ(tail.readI32(), 0);
    EXPECT_EQ(tail.readText(4), "AB");
    EXPECT_EQ(tail.readU32(), 0x0A0B0C0Du);
    EXPECT_TRUE(tail.atEnd());

    // The saved drawing renders again.
    renderIntoProject(q);
    ASSERT_EQ(q.Lists().objects->Groups().size(), 2u);
    EXPECT_EQ(q.Lists().objects->Groups()[1].Name, "Trees");
}

TEST(ProjectLists, LoadingAndResettingFreeTheOldDrawingsLists)
{
    TestHome home;
    QTemporaryDir dir;
    OL_VEKFile saved;
    saved.SetDrawingStream(NewDrawingStream(100, 100, 5, {}));
    ASSERT_TRUE(saved.SaveAs(dir.filePath("plain.vek")));

    OL_VEKFile p;
    p.SetDrawingStream(NewDrawingStream(100, 100, 5, {QStringLiteral("Old")}));
    renderIntoProject(p);
    p.SetFileName(dir.filePath("plain.vek"));
    ASSERT_TRUE(p.Load());
    EXPECT_FALSE(p.Lists().Exist());
    EXPECT_EQ(p.DrawingStream().bytes(), saved.DrawingStream().bytes());

    renderIntoProject(p);
    ASSERT_TRUE(p.ResetAsNew());
    EXPECT_FALSE(p.Lists().Exist());

    // A rejected file keeps the lists with their drawing.
    renderIntoProject(p);
    QFile bad(dir.filePath("bad.vek"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a project");
    bad.close();
    p.SetFileName(bad.fileName());
    EXPECT_FALSE(p.Load());
    EXPECT_TRUE(p.Lists().Exist());
}
