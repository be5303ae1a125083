// hortiplan-cli on drawings: render, and info and resave of draw files.
#include "drawing/model/CurrentDrawing.h"
#include "drawing/model/DrawingData.h"
#include "platform/Stream.h"
#include "project/VEKFile.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include "CliRun.h"
#include "PdfProbe.h"

#include <gtest/gtest.h>

namespace {

// Each test gets its own temporary folders, with a project and a draw file made in SetUp. It runs
// the tool through run() and judges it from outside, by exit code, output text and the files left
// in dir. The refused runs here separate two codes: 2 when the command line itself is wrong, 1
// when the command is well formed but a file can't be used.
class DrawingCli : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so no test runs against inputs that
    // were never written.
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        project = dir.filePath("job.vek");
        OL_VEKFile p;
        p.ResetAsNew();
        ASSERT_TRUE(p.SaveAs(project));
        drawFile = dir.filePath("plan.drw");
        // The tests depend on these values: 320 by 240 comes back as the rendered size and in
        // info, and Trees as the second group.
        auto stream = BuildNewDrawingStream(320, 240, 5, {QStringLiteral("Trees")});
        write(drawFile, stream->bytes());
    }

    CliRun run(const QStringList& args) { return runCli(args, home.path()); }

    // ASSERT_TRUE needs a function returning void. A failed open returns from write only, not from
    // the calling test.
    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Returns a value, so it can only use EXPECT. A file that won't open records a failure and
    // goes on as an empty array.
    static QByteArray read(const QString& path)
    {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    CurrentDrawingScope drawing;
    QTemporaryDir home;
    QTemporaryDir dir;
    QString project;
    QString drawFile;
};

TEST_F(DrawingCli, RenderOfANewProjectIsWhite800By800)
{
    // Both bitmap formats go through the same checks, so they must agree in size and colour.
    for (const QString& name : {QStringLiteral("new.png"), QStringLiteral("new.bmp")}) {
        const QString out = dir.filePath(name);
        const CliRun r = run({"render", project, "-o", out});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        QImage image(out);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(800, 800));
        // Two opposite corners and the middle; 799 is the last index in an 800 pixel row.
        for (const QPoint& p : {QPoint(0, 0), QPoint(400, 400), QPoint(799, 799)})
            EXPECT_EQ(image.pixel(p), qRgb(255, 255, 255));
    }
    const QString pdf = dir.filePath("new.pdf");
    ASSERT_EQ(run({"render", project, "-o", pdf}).exitCode, 0);
    EXPECT_TRUE(read(pdf).startsWith("%PDF"));

    // A draw file is rendered at its own size, not at the 800 by 800 of a new project.
    const QString fromDraw = dir.filePath("draw.png");
    ASSERT_EQ(run({"render", drawFile, "-o", fromDraw}).exitCode, 0);
    EXPECT_EQ(QImage(fromDraw).size(), QSize(320, 240));
}

TEST_F(DrawingCli, PdfRenderIsTheSmallestSheetThatHoldsThePlanAtScale)
{
    // A 320 x 240 plan at 38 pixels per cm is 84 x 63 mm on paper: the
    // smallest sheet is 8 x 6 inches, landscape; an empty plan draws nothing.
    const QString pdf = dir.filePath("draw.pdf");
    const CliRun r = run({"render", drawFile, "-o", pdf});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const PdfProbe probe = ProbePdf(pdf);
    ASSERT_TRUE(probe.ok);
    EXPECT_EQ(probe.pages, 1);
    // PDF sizes are in points, 72 to the inch, so 8 by 6 inches is 576 by 432.
    EXPECT_NEAR(probe.pageSize.width(), 8 * 72, 0.5);
    EXPECT_NEAR(probe.pageSize.height(), 6 * 72, 0.5);
    EXPECT_TRUE(probe.images.empty());
}

TEST_F(DrawingCli, PdfRenderTakesTheSheetTurnAndFit)
{
    // Options added to the same render command, with the page size in points they must give.
    struct Case {
        QStringList options;
        QSizeF points;
    };
    // A4 is 297 by 210 mm, about 841.9 by 595.3 points, hence the tolerance of 1 below. The rows
    // also show that paper names ignore case, and that --portrait alone turns the default 8 by 6
    // inch sheet to 432 by 576.
    const Case cases[] = {
        {{"--paper", "A4"}, QSizeF(842, 595)},  // the plan is wide: landscape
        {{"--paper", "a4", "--portrait"}, QSizeF(595, 842)},
        {{"--paper", "Tabloid", "--landscape"}, QSizeF(1224, 792)},
        {{"--paper", "Letter", "--fit"}, QSizeF(792, 612)},
        {{"--paper", "8 X 6 in"}, QSizeF(576, 432)},
        {{"--portrait"}, QSizeF(432, 576)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options.join(' ').toStdString());
        const QString pdf = dir.filePath("sheet.pdf");
        const CliRun r = run(QStringList{"render", drawFile, "-o", pdf} + c.options);
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        const PdfProbe probe = ProbePdf(pdf);
        ASSERT_TRUE(probe.ok);
        EXPECT_NEAR(probe.pageSize.width(), c.points.width(), 1);
        EXPECT_NEAR(probe.pageSize.height(), c.points.height(), 1);
    }
    // An unknown paper, a missing value, two options that exclude each other and an option render
    // does not take. Each must end with code 2 and a single message, before any output exists.
    for (const QStringList& bad : {QStringList{"--paper", "B7"}, QStringList{"--paper"},
                                   QStringList{"--landscape", "--portrait"}, QStringList{"--tiles"}}) {
        SCOPED_TRACE(bad.join(' ').toStdString());
        const CliRun r = run(QStringList{"render", drawFile, "-o", dir.filePath("bad.pdf")} + bad);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.err.count("hortiplan-cli:"), 1);
        EXPECT_FALSE(QFile::exists(dir.filePath("bad.pdf")));
    }
    // The format follows from the output's ending, so a sheet option with a .png name is a command
    // line error.
    const CliRun png = run({"render", drawFile, "-o", dir.filePath("x.png"), "--paper", "A4"});
    EXPECT_EQ(png.exitCode, 2);
    EXPECT_TRUE(png.err.contains("need an output ending in .pdf"));
}

TEST_F(DrawingCli, RenderRefusesBadInput)
{
    EXPECT_EQ(run({"render", project}).exitCode, 2);
    EXPECT_EQ(run({"render", project, "-o", dir.filePath("x.gif")}).exitCode, 2);
    // The file exists and can be read but is no drawing, so the code is 1, not 2.
    write(dir.filePath("bad.drw"), QByteArray(600, 'x'));
    const CliRun bad = run({"render", dir.filePath("bad.drw"), "-o", dir.filePath("bad.png")});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_TRUE(bad.err.contains("Invalid File Format"));
    EXPECT_EQ(bad.err.count("hortiplan-cli:"), 1);  // one line of error
    EXPECT_FALSE(QFile::exists(dir.filePath("bad.png")));
    EXPECT_EQ(run({"render", dir.filePath("missing.vek"), "-o", dir.filePath("m.png")}).exitCode, 1);
}

TEST_F(DrawingCli, InfoShowsGroupsImagesAndObjects)
{
    const CliRun r = run({"info", drawFile});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Text that is not JSON parses to an empty object, so the expectations below would fail rather
    // than crash.
    const QJsonObject o = QJsonDocument::fromJson(r.out).object();
    EXPECT_EQ(o["file"].toString(), QStringLiteral("drawing"));
    const QJsonObject d = o["drawing"].toObject();
    EXPECT_EQ(d["width"].toInt(), 320);
    EXPECT_EQ(d["images"].toInt(), 0);
    EXPECT_TRUE(d["objects"].toArray().isEmpty());
    const QJsonArray groups = d["groups"].toArray();
    // Only Trees was asked for; the drawing puts its Default Group first. The size is asserted
    // because the lines below index the array.
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(groups[0].toObject()["name"].toString(), QStringLiteral("Default Group"));
    EXPECT_EQ(groups[1].toObject()["name"].toString(), QStringLiteral("Trees"));
    EXPECT_TRUE(groups[1].toObject()["visible"].toBool());

    const CliRun p = run({"info", project});
    ASSERT_EQ(p.exitCode, 0) << p.err.toStdString();
    const QJsonObject pd = QJsonDocument::fromJson(p.out).object()["drawing"].toObject();
    EXPECT_TRUE(pd.contains("groups"));
    EXPECT_TRUE(pd.contains("objects"));

    // A class name outside the type table makes the drawing unreadable.
    QByteArray unknown = read(drawFile);
    MemoryStream s(unknown);
    // Steps back 16 bytes from the end and overwrites a 32-bit number with 1, so that an object
    // record follows where the drawing had none. The class name and zeros then run on past the old
    // end.
    s.seek(unknown.size() - 12 - 4);
    s.writeI32(1);
    s.writeText("OL_NoSuchThing", 101, 100);
    s.writeZeros(458 + 12);
    write(dir.filePath("unknown.drw"), s.bytes());
    const CliRun u = run({"info", dir.filePath("unknown.drw")});
    EXPECT_EQ(u.exitCode, 1);
    EXPECT_TRUE(u.err.contains("OL_NoSuchThing")) << u.err.toStdString();
}

TEST_F(DrawingCli, ResaveOfADrawFile)
{
    const QString out = dir.filePath("again.drw");
    const CliRun r = run({"resave", drawFile, out});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(read(out), read(drawFile));
    QByteArray cut = read(drawFile);
    // Losing the last 30 bytes must be noticed on reading, so that no shortened copy is written.
    cut.chop(30);
    write(dir.filePath("cut.drw"), cut);
    EXPECT_EQ(run({"resave", dir.filePath("cut.drw"), dir.filePath("cut2.drw")}).exitCode, 1);
    EXPECT_FALSE(QFile::exists(dir.filePath("cut2.drw")));
}

} // namespace
