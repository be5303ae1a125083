/*
 * Runs the built command-line tool on project files the tests write themselves and checks exit
 * status, stdout, stderr and the files left behind. SetUp saves one known project through
 * OL_VEKFile; info must print its values back as JSON, and resave must copy the file with no
 * change but the save time. The error tests keep two cases apart: status 1 for a file that cannot
 * be read or written, 2 for a wrong command line. runCli gives -1 for a crash, so a crash passes
 * for neither.
 */
#include "drawing/model/CurrentDrawing.h"
#include "platform/Stream.h"
#include "project/DrawingHeader.h"
#include "project/NewDrawing.h"
#include "project/VEKFile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "CliRun.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

// Key lists are compared whole, with sorted() on the expected side, so a key that is added,
// dropped or renamed fails while the order in the output does not matter.
QStringList keysOf(const QJsonObject& o)
{
    QStringList k = o.keys();
    k.sort();
    return k;
}

QStringList sorted(QStringList l)
{
    l.sort();
    return l;
}

class Cli : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp keeps the test body from running, so a tool that was not built
        // is reported here and not as a wrong exit status.
        ASSERT_TRUE(QFile::exists(QStringLiteral(HORTIPLAN_CLI)));
        file = dir.filePath("job.vek");

        OL_VEKFile p;
        p.SetOwnerName(QStringLiteral("Green & Sons"));
        p.SetDrawingStream(NewDrawingStream(640, 480, 5, {QStringLiteral("Trees")}));
        DrawingInfo info;
        // The quotes here and the accented letter below check JSON escaping and the text encoding
        // on the way through the file and stdout.
        info.title = QStringLiteral("Courtyard \"east\"");
        info.project = QStringLiteral("Caf\u00e9 garden");
        info.date = QStringLiteral("01/02/2024");
        info.drawnBy = QStringLiteral("JG");
        info.sheetNumber = QStringLiteral("2");
        info.sheetCount = QStringLiteral("5");
        info.drawingNumber = QStringLiteral("D-17");
        info.scaleDenominator = 250;
        LabelList labels;
        labels.count = 2;
        labels.entries[0] = {QStringLiteral("A"), QStringLiteral("Lawn")};
        labels.entries[1] = {QStringLiteral("B"), QStringLiteral("Paving")};
        ASSERT_TRUE(UpdateDrawingHeader(p.DrawingStream(), info, labels));
        p.SetEstimateStream(std::make_unique<MemoryStream>(QByteArray(123, 'e')));
        TraceBlock& t = p.Trace();
        t.header.calcCount = 2;
        t.header.setLastLabelText(QStringLiteral("B"));
        t.records[0].setCalcLabel(QStringLiteral("A"));
        t.records[0].setCalcDescription(QStringLiteral("Front lawn"));
        t.records[0].setCalcPerimeter(1000);
        t.records[0].setCalcArea(70644);
        // The second record differs from the first in a fractional perimeter and system 1, so info
        // cannot pass by printing whole numbers or a fixed system.
        t.records[1].setCalcLabel(QStringLiteral("B"));
        t.records[1].setCalcPerimeter(0.5);
        t.records[1].setCalcSystem(1);
        ASSERT_TRUE(p.SaveAs(file));
    }

    QTemporaryDir dir;
    QString file;
    CurrentDrawingScope drawing;
};

TEST_F(Cli, InfoPrintsTheProjectAsOneJsonObject)
{
    const CliRun r = runCli({"info", file});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty());
    // One newline means the whole object stands on a single line.
    EXPECT_EQ(r.out.count('\n'), 1);
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(r.out, &parseError);
    ASSERT_EQ(parseError.error, QJsonParseError::NoError) << r.out.toStdString();
    const QJsonObject o = doc.object();

    EXPECT_EQ(keysOf(o), sorted({"file", "version", "owner", "saved", "drawing", "trace", "estimate"}));
    EXPECT_EQ(o["file"].toString(), "project");
    EXPECT_EQ(o["version"].toString(), "4.x");
    EXPECT_EQ(o["owner"].toString(), "Green & Sons");
    const QDateTime saved = QDateTime::fromString(o["saved"].toString(), Qt::ISODate);
    ASSERT_TRUE(saved.isValid()) << o["saved"].toString().toStdString();
    // SetUp saved the file moments ago; the minute either way allows for a slow run.
    EXPECT_LE(std::abs(saved.secsTo(QDateTime::currentDateTime())), 60);

    const QJsonObject d = o["drawing"].toObject();
    EXPECT_EQ(keysOf(d), sorted({"version", "new_drawing", "colour_format", "width", "height", "info",
                                 "logo_bytes", "labels", "scale", "groups", "images", "objects"}));
    EXPECT_EQ(d["version"].toString(), "drwVer6.04");
    EXPECT_EQ(d["new_drawing"].toBool(), true);
    EXPECT_EQ(d["colour_format"].toInt(), 5);
    EXPECT_EQ(d["width"].toInt(), 640);
    EXPECT_EQ(d["height"].toInt(), 480);
    EXPECT_GT(d["logo_bytes"].toInt(), 54);

    const QJsonObject i = d["info"].toObject();
    EXPECT_EQ(keysOf(i), sorted({"title", "project", "date", "drawn_by", "sheet", "sheet_count", "drawing_number",
                                 "numerator", "denominator", "units", "notice_owner", "notice_price",
                                 "notice_holder"}));
    EXPECT_EQ(i["title"].toString(), "Courtyard \"east\"");
    EXPECT_EQ(i["project"].toString(), QString::fromUtf8("Caf\u00e9 garden"));
    EXPECT_EQ(i["date"].toString(), "01/02/2024");
    EXPECT_EQ(i["drawn_by"].toString(), "JG");
    EXPECT_EQ(i["sheet"].toString(), "2");
    EXPECT_EQ(i["sheet_count"].toString(), "5");
    EXPECT_EQ(i["drawing_number"].toString(), "D-17");
    EXPECT_EQ(i["numerator"].toInt(), 1);
    // The 250 comes from the drawing info set in SetUp; the scale object further down still says
    // 100, so the two are separate values and printing one for the other fails.
    EXPECT_EQ(i["denominator"].toInt(), 250);
    EXPECT_EQ(i["units"].toInt(), 0);
    EXPECT_EQ(i["notice_owner"].toString(), "<Name>");
    EXPECT_EQ(i["notice_price"].toString(), "<Price>");
    EXPECT_EQ(i["notice_holder"].toString(), "<Name>");

    const QJsonArray labels = d["labels"].toArray();
    ASSERT_EQ(labels.size(), 2);
    EXPECT_EQ(keysOf(labels[0].toObject()), sorted({"code", "description"}));
    EXPECT_EQ(labels[1].toObject()["code"].toString(), "B");
    EXPECT_EQ(labels[1].toObject()["description"].toString(), "Paving");

    const QJsonObject s = d["scale"].toObject();
    EXPECT_EQ(keysOf(s), sorted({"numerator", "denominator", "units"}));
    EXPECT_EQ(s["numerator"].toInt(), 1);
    EXPECT_EQ(s["denominator"].toInt(), 100);
    EXPECT_EQ(s["units"].toInt(), 0);

    const QJsonObject t = o["trace"].toObject();
    EXPECT_EQ(keysOf(t), sorted({"count", "last_label", "records"}));
    EXPECT_EQ(t["count"].toInt(), 2);
    EXPECT_EQ(t["last_label"].toString(), "B");
    const QJsonArray recs = t["records"].toArray();
    // As many records are printed as the count says, 2 here, although the block has room for 90.
    ASSERT_EQ(recs.size(), 2);
    const QJsonObject r0 = recs[0].toObject();
    EXPECT_EQ(keysOf(r0), sorted({"label", "description", "perimeter", "area", "system"}));
    EXPECT_EQ(r0["label"].toString(), "A");
    EXPECT_EQ(r0["description"].toString(), "Front lawn");
    EXPECT_EQ(r0["perimeter"].toDouble(), 1000.0);
    EXPECT_EQ(r0["area"].toDouble(), 70644.0);
    EXPECT_EQ(r0["system"].toInt(), 0);
    EXPECT_EQ(recs[1].toObject()["perimeter"].toDouble(), 0.5);
    EXPECT_EQ(recs[1].toObject()["system"].toInt(), 1);

    // 123 bytes of 'e' are no estimate: info says so and goes on.
    EXPECT_EQ(keysOf(o["estimate"].toObject()), QStringList({"bytes", "damaged"}));
    EXPECT_EQ(o["estimate"].toObject()["bytes"].toInt(), 123);
}

TEST_F(Cli, ResaveChangesOnlyTheSaveTime)
{
    const QString out = dir.filePath("copy.vek");
    const CliRun r = runCli({"resave", file, out});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty());
    QByteArray a = readFile(file);
    QByteArray b = readFile(out);
    // Sizes are compared first: then bytes 62 to 69 are the same field in both files, and
    // replacing 8 bytes by 8 shifts nothing after them. What is left must match byte for byte.
    ASSERT_EQ(a.size(), b.size());
    a.replace(62, 8, QByteArray(8, '\0'));
    b.replace(62, 8, QByteArray(8, '\0'));
    EXPECT_EQ(a, b);
}

TEST_F(Cli, BadFilesGiveOneErrorLineAndStatusOne)
{
    QByteArray damaged = readFile(file);
    // The block has 90 records, so 91 is the first count that is too large.
    damaged[101] = char(91);  // trace count
    const QString bad = dir.filePath("bad.vek");
    {
        QFile f(bad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(damaged);
    }
    const QString out = dir.filePath("never.vek");
    // Damaged input, missing input, damaged input to resave, and a good input whose target
    // directory does not exist.
    const std::vector<QStringList> runs = {
        {"info", bad},
        {"info", dir.filePath("missing.vek")},
        {"resave", bad, out},
        {"resave", file, dir.filePath("no/such/dir/out.vek")},
    };
    for (const QStringList& args : runs) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const CliRun r = runCli(args);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
        EXPECT_TRUE(r.err.startsWith("hortiplan-cli: ")) << r.err.toStdString();
    }
    EXPECT_TRUE(QString::fromUtf8(runCli({"info", bad}).err).contains("trace record count"));
    EXPECT_FALSE(QFile::exists(out));
}

TEST_F(Cli, AProjectWithAnUnreadableDrawingIsABadFileForInfo)
{
    OL_VEKFile p;
    // SaveAs takes the 600 bytes without reading them as a drawing, which is why the file can be
    // made at all. The info command has to read the drawing and gives up with status 1; resave
    // does not and succeeds.
    p.SetDrawingStream(std::make_unique<MemoryStream>(QByteArray(600, 'z')));
    const QString f = dir.filePath("odd.vek");
    ASSERT_TRUE(p.SaveAs(f));
    const CliRun r = runCli({"info", f});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_EQ(r.err.count('\n'), 1);
    // It still resaves unchanged: the drawing is carried as it is.
    EXPECT_EQ(runCli({"resave", f, dir.filePath("odd2.vek")}).exitCode, 0);
}

TEST_F(Cli, WrongCommandLinesGiveStatusTwo)
{
    // No command, an unknown command, info without a file, info with one too many, and resave
    // without its target. The file itself is good, so only the command name or the argument count
    // can cause the status.
    for (const QStringList& args : std::vector<QStringList>{
             {}, {"frobnicate"}, {"info"}, {"info", file, file}, {"resave", file}}) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const CliRun r = runCli(args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_TRUE(r.err.contains("usage:"));
    }
}

} // namespace
