// The tool's outputs on a disk that refuses them: it exits non-zero with one
// line saying why, and the file it would have replaced is as it was.

#include "drawing/model/CurrentDrawing.h"
#include "estimate/EDataTypes.h"
#include "estimate/EstimateDatabase.h"
#include "estimate/EstimateDocument.h"
#include "platform/Stream.h"
#include "project/DrawingHeader.h"
#include "project/NewDrawing.h"
#include "project/VEKFile.h"

#include "CliRun.h"
#include "FailingDisk.h"
#include "TestFiles.h"
#include "TestHome.h"

#include <QDir>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// One command of the tool with the file it writes. The tests below run once for each row.
struct Output {
    // Also used as the test's name in gtest, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    const char* file;  // the output, in the output folder
    // The command line, given the input project and the output.
    QStringList (*args)(const QString& project, const QString& drawFile, const QString& out);
};

// The render rows differ only in the file name, as do the report rows: its ending picks the
// format. The lambdas must not capture anything, since args is a plain function pointer.
const Output kOutputs[] = {
    {"ResaveProject", "job.vek", [](const QString& p, const QString&, const QString& o) { return QStringList{"resave", p, o}; }},
    {"ResaveDrawFile", "plan.drw", [](const QString&, const QString& d, const QString& o) { return QStringList{"resave", d, o}; }},
    {"RenderPng", "plan.png", [](const QString& p, const QString&, const QString& o) { return QStringList{"render", p, "-o", o}; }},
    {"RenderBmp", "plan.bmp", [](const QString& p, const QString&, const QString& o) { return QStringList{"render", p, "-o", o}; }},
    {"RenderPdf", "plan.pdf", [](const QString& p, const QString&, const QString& o) { return QStringList{"render", p, "-o", o}; }},
    {"RenderSvg", "plan.svg", [](const QString& p, const QString&, const QString& o) { return QStringList{"render", p, "-o", o}; }},
    {"ReportRtf", "report.rtf", [](const QString& p, const QString&, const QString& o) { return QStringList{"report", p, "-o", o}; }},
    {"ReportPdf", "report.pdf", [](const QString& p, const QString&, const QString& o) { return QStringList{"report", p, "-o", o}; }},
    {"ReportText", "report.txt", [](const QString& p, const QString&, const QString& o) { return QStringList{"report", p, "-o", o}; }},
};

// Found by gtest through its name and signature; a failure then shows the row's name instead of
// raw bytes.
void PrintTo(const Output& o, std::ostream* os) { *os << o.name; }

// Stands in the output's place before every run. Comparing with it tells whether the file was kept
// or replaced.
const QByteArray kOld(25 * 1024, 'o');

// SetUp builds a project with a drawing, an estimate and a price list, so that every row has real
// output to write. Each test puts old contents at the output path and runs the row's command: once
// on a good disk, where the file must be replaced, and twice where writing is refused, where
// expectRefused checks that nothing changed.
class FailedSaveCli : public ::testing::TestWithParam<Output> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFile::exists(QStringLiteral(HORTIPLAN_CLI)));
        // A price list for the report.
        ASSERT_TRUE(QDir().mkpath(home.file("EstimateDB")));
        ASSERT_EQ(CreateEstimateDatabase(home.file("EstimateDB/")), DatabaseCreation::Created);
        {
            // The block closes the query and then the database before the tool has to open the
            // same files.
            EstimateDatabase db(home.file("EstimateDB/"));
            ASSERT_TRUE(db.Open());
            QSqlQuery q(db.Connection());
            ASSERT_TRUE(q.exec("INSERT INTO Type1 VALUES ('Ivy', 1, 0.5, 0.25)"));
        }
        O_EstimateData doc;
        // The cast relies on a ground cover record being an O_EDataPlant. The item name matches
        // the row put into the price list above.
        auto& ivy = static_cast<O_EDataPlant&>(doc.Record(doc.AddRecord(kGroundCoversCode)));
        ivy.Item = "Ivy";
        ivy.Quantity = 26;

        project = inputs.filePath("shapes.vek");
        OL_VEKFile p;
        p.SetDrawingStream(NewDrawingStream(640, 480, 5, {QStringLiteral("Trees")}));
        DrawingInfo info;
        info.project = "Smith";
        info.title = "Front yard";
        ASSERT_TRUE(UpdateDrawingHeader(p.DrawingStream(), info, LabelList{}));
        p.SetEstimateStream(std::make_unique<MemoryStream>(doc.StreamBytes()));
        ASSERT_TRUE(p.SaveAs(project));

        drawFile = inputs.filePath("shapes.drw");
        // The draw file holds the very bytes of the project's drawing stream, so both inputs show
        // the same plan.
        ASSERT_TRUE(writeFile(drawFile, p.DrawingStream().bytes()));
    }

    QString out(const QString& dir) const { return dir + QLatin1Char('/') + QLatin1String(GetParam().file); }

    // The tool's run with the output folder refusing the file: its error is
    // the last line. `otherLines` are the warnings allowed before it.
    void expectRefused(const CliRun& r, const QString& dir, const QStringList& before, const char* cause,
                       int otherLines = 0)
    {
        EXPECT_EQ(r.exitCode, 1);
        // Splitting text that ends in a newline leaves an empty last piece, which is dropped
        // below; "a\n" gives "a" and "".
        QList<QByteArray> lines = r.err.split('\n');
        ASSERT_TRUE(r.err.endsWith('\n')) << r.err.toStdString();
        lines.removeLast();
        ASSERT_EQ(lines.size(), otherLines + 1) << r.err.toStdString();
        const QByteArray& line = lines.last();
        EXPECT_EQ(line, "hortiplan-cli: " + QByteArray(cause) + out(dir).toUtf8()
                            + " was not saved; the previous version is unchanged.");
        EXPECT_EQ(readFile(out(dir)), kOld);
        // Comparing the folder's listing with the one taken before the run catches stray files as
        // well as a missing one.
        EXPECT_EQ(filesIn(dir), before) << "a temporary file was left behind";
    }

    TestHome home;
    QTemporaryDir inputs;
    QString project;
    QString drawFile;
    CurrentDrawingScope drawing;
};

// Shows that each command does replace the old file when it can, so a kept file in the other tests
// is due to the disk.
TEST_P(FailedSaveCli, WritesTheFileOnAGoodDisk)
{
    QTemporaryDir dir;
    ASSERT_TRUE(writeFile(out(dir.path()), kOld));
    const CliRun r = runCli(GetParam().args(project, drawFile, out(dir.path())));
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QByteArray written = readFile(out(dir.path()));
    EXPECT_FALSE(written.isEmpty());
    EXPECT_NE(written, kOld);
    EXPECT_EQ(filesIn(dir.path()), QStringList{QString::fromLatin1(GetParam().file)});
}

TEST_P(FailedSaveCli, AFileSizeLimitKeepsTheOldFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(writeFile(out(dir.path()), kOld));
    const QStringList before = filesIn(dir.path());
    // The limit is set in the tool's own process only: the tool itself must
    // turn the refused write into its message.
    QStringList args{QStringLiteral("-c"), QStringLiteral("ulimit -f 0; exec \"$0\" \"$@\""),
                     QStringLiteral(HORTIPLAN_CLI)};
    args += GetParam().args(project, drawFile, out(dir.path()));
    QProcess p;
    p.start(QStringLiteral("/bin/sh"), args);
    ASSERT_TRUE(p.waitForFinished(60000));
    CliRun r;
    // A write over the limit also raises a signal that ends a process by default. Such an end
    // becomes -1 and fails the check for 1.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.err = p.readAllStandardError();
    // The limit holds for the data home too: render also says that its draw
    // setup, which it rewrites on every run, could not be rewritten.
    const bool renders = GetParam().args(project, drawFile, out(dir.path()))[0] == QLatin1String("render");
    expectRefused(r, dir.path(), before, "The file is larger than this disk or this session allows: ", renders ? 1 : 0);
}

TEST_P(FailedSaveCli, AFullDiskKeepsTheOldFile)
{
    SmallDisk disk(200);
    if (!disk.isMounted())
        GTEST_SKIP() << "a small disk can be mounted only by root";
    ASSERT_TRUE(writeFile(out(disk.path()), kOld));
    // Comes after the old file is written, as nothing would fit later, and before the listing, so
    // that whatever fills the disk is not taken for a leftover.
    disk.fillUp();
    const QStringList before = filesIn(disk.path());
    expectRefused(runCli(GetParam().args(project, drawFile, out(disk.path()))), disk.path(), before,
                  "The disk is full: ");
}

INSTANTIATE_TEST_SUITE_P(Outputs, FailedSaveCli, ::testing::ValuesIn(kOutputs),
                         [](const ::testing::TestParamInfo<Output>& info) { return std::string(info.param.name); });

} // namespace
