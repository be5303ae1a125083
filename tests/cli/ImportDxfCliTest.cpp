// hortiplan-cli import-dxf: a DXF drawing placed on a draw file's or a
// project's plan and saved as a new file, its units from the file or the
// command line, its place from --at; refusals leave no output behind.
#include "drawing/model/CurrentDrawing.h"
#include "drawing/model/DrawingData.h"
#include "project/VEKFile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include "CliRun.h"

#include <gtest/gtest.h>

namespace {

// A rectangle of side by two fifths of it on layer Beds and a text on layer
// Notes.
QByteArray siteDxf(const char* insUnits, double side = 5)
{
    // DXF text alternates a group code line with a value line, so each piece ends in a newline and
    // the next can be appended as it stands.
    QByteArray header = "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n";
    // A null insUnits leaves $INSUNITS out altogether, so the file states no unit and the import
    // has to be told one.
    if (insUnits)
        header += QByteArray("9\n$INSUNITS\n70\n") + insUnits + "\n";
    header += "0\nENDSEC\n";
    // A side of 5 gives a height of 2 and, further down, a text height of 0.5.
    const QByteArray s = QByteArray::number(side), h = QByteArray::number(side * 0.4);
    // Code 90 gives the four vertices and flag 1 under code 70 closes the outline: (0,0),
    // (side,0), (side,h), (0,h). The text is anchored at the upper left corner, (0,h). DXF's y
    // axis points up, so the text belongs at the top of the placed rectangle.
    return header + "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n8\nBeds\n90\n4\n70\n1\n10\n0\n20\n0\n10\n" + s +
           "\n20\n0\n10\n" + s + "\n20\n" + h + "\n10\n0\n20\n" + h + "\n0\nTEXT\n8\nNotes\n10\n0\n20\n" + h +
           "\n40\n" + QByteArray::number(side / 10) + "\n1\nRoses\n0\nENDSEC\n0\nEOF\n";
}

// Each test gets its own project, draw file and DXF in a temporary directory, so a test may
// overwrite them. The draw file already has a group Beds, which lets a test tell a reused group
// from a new one.
class ImportDxfCli : public ::testing::Test {
protected:
    // A fatal failure here, also one inside write(), keeps the test body from running on missing
    // files.
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        project = dir.filePath("job.vek");
        OL_VEKFile p;
        p.ResetAsNew();
        ASSERT_TRUE(p.SaveAs(project));
        drawFile = dir.filePath("plan.drw");
        write(drawFile, BuildNewDrawingStream(800, 600, 5, {QStringLiteral("Beds")})->bytes());
        dxf = dir.filePath("site.dxf");
        write(dxf, siteDxf("6"));
    }

    CliRun run(const QStringList& args) { return runCli(args, home.path()); }

    // Returns void because ASSERT_TRUE leaves the function without a value. The file is closed
    // when f goes out of scope, so the tool started next sees all bytes; an existing file is
    // replaced.
    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Reads the result back with the tool's own info command, so draw files and projects are
    // checked through the same JSON. Output that is no JSON gives an empty object, which the
    // callers' checks then catch.
    QJsonObject drawingOf(const QString& file)
    {
        const CliRun r = run({"info", file});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        return QJsonDocument::fromJson(r.out).object()["drawing"].toObject();
    }

    CurrentDrawingScope drawing;
    QTemporaryDir home;
    QTemporaryDir dir;
    QString project;
    QString drawFile;
    QString dxf;
};

TEST_F(ImportDxfCli, LayersBecomeGroupsOfADrawFileAndAProject)
{
    // The output's extension follows the input's kind: asking for a .vek from a draw file is a
    // usage error, as the refusals test shows.
    for (const QString& in : {drawFile, project}) {
        SCOPED_TRACE(in.toStdString());
        const QString out = dir.filePath(in == drawFile ? "out.drw" : "out.vek");
        const CliRun r = run({"import-dxf", in, dxf, "-o", out, "--at", "1,2"});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_TRUE(r.out.startsWith("2 objects placed")) << r.out.toStdString();
        const QJsonObject d = drawingOf(out);
        QStringList groups;
        for (const QJsonValue g : d["groups"].toArray())
            groups << g.toObject()["name"].toString();
        // "Beds" was there in the draw file; "Notes" is new.
        EXPECT_EQ(groups.count(QStringLiteral("Beds")), 1);
        EXPECT_TRUE(groups.contains(QStringLiteral("Notes")));
        const QJsonArray objects = d["objects"].toArray();
        // The objects come in the order of the DXF entities: the polyline first, then the text.
        ASSERT_EQ(objects.size(), 2);
        const QJsonObject box = objects[0].toObject();
        EXPECT_EQ(box["class"].toString(), QStringLiteral("OL_Rectangle"));
        // Group numbers in the listing start at 1, while the list of names starts at 0.
        EXPECT_EQ(groups[box["group"].toInt() - 1], QStringLiteral("Beds"));
        // At 1, 2 metres from the corner: 38, 76 pixels, the text at the top.
        const QJsonArray bounds = box["bounds"].toArray();
        // The margin of 5 around a rectangle moves the left bound to about 38 - 5 = 33; the
        // tolerance of 6 covers that and one pixel of rounding.
        EXPECT_NEAR(bounds[0].toInt(), 38, 6);
        EXPECT_EQ(objects[1].toObject()["text"].toString(), QStringLiteral("Roses"));
        // The plan as it was.
        EXPECT_EQ(d["width"].toInt(), 800);
    }
}

TEST_F(ImportDxfCli, UnitsComeFromTheFileOrTheCommandLine)
{
    const QString noUnits = dir.filePath("plain.dxf");
    write(noUnits, siteDxf(nullptr, 5000));
    const QString out = dir.filePath("out.drw");
    // The command line is well formed and only the file lacks a unit, so this is exit code 1 and
    // not the usage error's 2.
    const CliRun asked = run({"import-dxf", drawFile, noUnits, "-o", out});
    EXPECT_EQ(asked.exitCode, 1);
    EXPECT_TRUE(asked.err.contains("--units")) << asked.err.toStdString();
    EXPECT_FALSE(QFile::exists(out));

    const CliRun mm = run({"import-dxf", drawFile, noUnits, "-o", out, "--units", "mm"});
    ASSERT_EQ(mm.exitCode, 0) << mm.err.toStdString();
    const QJsonArray objects = drawingOf(out)["objects"].toArray();
    ASSERT_FALSE(objects.isEmpty());
    // Bounds are listed as left, top, right, bottom, so entry 2 minus entry 0 is the width.
    const QJsonArray b = objects[0].toObject()["bounds"].toArray();
    // 5 m across at 1 : 100, with the rectangle's margin of 5 on each side.
    EXPECT_EQ(b[2].toInt() - b[0].toInt(), 190 + 10);
}

TEST_F(ImportDxfCli, RefusalsSayWhyAndWriteNothing)
{
    const QString out = dir.filePath("out.drw");
    const QString big = dir.filePath("big.dxf");
    // At 38 pixels to the metre, 500 m would take 19000 pixels on a plan 800 wide.
    write(big, siteDxf("6", 500));
    const CliRun tooLarge = run({"import-dxf", drawFile, big, "-o", out});
    EXPECT_EQ(tooLarge.exitCode, 1);
    EXPECT_TRUE(tooLarge.err.contains("larger than the plan")) << tooLarge.err.toStdString();
    EXPECT_TRUE(tooLarge.err.contains("500.00 x")) << tooLarge.err.toStdString();
    EXPECT_EQ(tooLarge.err.count('\n'), 1);

    const QString damaged = dir.filePath("damaged.dxf");
    // The polyline announces 99999999 vertices and the file ends there, without one vertex or a
    // closing section.
    write(damaged, "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n90\n99999999\n");
    const CliRun bad = run({"import-dxf", drawFile, damaged, "-o", out});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_TRUE(bad.err.contains("damaged.dxf")) << bad.err.toStdString();
    EXPECT_EQ(run({"import-dxf", drawFile, dir.filePath("none.dxf"), "-o", out}).exitCode, 1);
    // A plan 800 pixels wide spans about 21 m, so 500 m lies outside it. The value itself is well
    // formed, hence exit code 1.
    EXPECT_EQ(run({"import-dxf", drawFile, dxf, "-o", out, "--at", "500,2"}).exitCode, 1);
    // All the refusals above name the same output, so one check at the end covers them together.
    EXPECT_FALSE(QFile::exists(out));

    // These are wrong whatever the files hold: no output, an unknown unit, an output of another
    // kind, an incomplete or negative place, a lone --fit. They end with 2 and the usage text.
    for (const QStringList& args :
         {QStringList{"import-dxf", drawFile, dxf}, QStringList{"import-dxf", drawFile, dxf, "-o", out, "--units", "yd"},
          QStringList{"import-dxf", drawFile, dxf, "-o", dir.filePath("out.vek")},
          QStringList{"import-dxf", drawFile, dxf, "-o", dir.filePath("out.png")},
          QStringList{"import-dxf", drawFile, dxf, "-o", out, "--at", "1"},
          QStringList{"import-dxf", drawFile, dxf, "-o", out, "--at", "-1,2"},
          QStringList{"import-dxf", drawFile, dxf, "-o", out, "--fit"}}) {
        const CliRun r = run(args);
        EXPECT_EQ(r.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains("usage:")) << args.join(' ').toStdString();
    }
    EXPECT_FALSE(QFile::exists(out));
}

TEST_F(ImportDxfCli, WhatCouldNotBePlacedIsOneWarning)
{
    QByteArray withDimension = siteDxf("6");
    // The pattern matches only at the end of the file, since the header's ENDSEC is followed by
    // another SECTION. The dimension therefore lands inside ENTITIES.
    withDimension.replace("0\nENDSEC\n0\nEOF\n", "0\nDIMENSION\n8\n0\n70\n0\n0\nENDSEC\n0\nEOF\n");
    write(dxf, withDimension);
    const CliRun r = run({"import-dxf", drawFile, dxf, "-o", dir.filePath("out.drw")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("1 dimensions")) << r.err.toStdString();
    // The import still succeeds with exit code 0; the dimension left out is reported in a single
    // line.
    EXPECT_EQ(r.err.count('\n'), 1);
}

} // namespace
