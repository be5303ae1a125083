/*
 * Checks the project file byte by byte, and how loading and saving behave when something is wrong.
 * The helpers build a project with predictable content; the tests save it or take its image, look
 * at fixed offsets or damage the bytes, and load the result into a second project. The offsets
 * follow one layout: two 31-byte text fields, the save time at 62, the owner at 70, the trace
 * header from 101 to 113, 120 bytes for each trace record, the drawing and the estimate each
 * behind a 4-byte size, and the opening field once more at the end.
 */
#include "drawing/model/CurrentDrawing.h"
#include "platform/Real6.h"
#include "project/VEKFile.h"

#include <QFile>
#include <QTemporaryDir>

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// Bytes that step by 31 and repeat after 256, so content that has slipped by a few bytes does not
// compare equal. Seed 7 gives 7, 38, 69 and so on; another seed below 256 differs at each
// position.
QByteArray pattern(int n, int seed)
{
    QByteArray b(n, Qt::Uninitialized);
    for (int i = 0; i < n; ++i)
        b[i] = char((i * 31 + seed) & 0xff);
    return b;
}

// A project with recognisable content in every part.
void fill(OL_VEKFile& p, int traceCount)
{
    p.SetOwnerName(QStringLiteral("Green & Sons Landscaping Ltd, Northbridge"));  // > 30 chars
    p.SetDrawingStream(std::make_unique<MemoryStream>(pattern(5000, 7)));
    p.SetEstimateStream(std::make_unique<MemoryStream>(pattern(777, 3)));
    TraceBlock& t = p.Trace();
    t.header.calcCount = traceCount;
    t.header.setLastLabelText(traceCount ? QStringLiteral("CL") : QString());
    // Four different bytes, so a lost or reordered byte shows.
    t.header.reserved = 0x01020304;
    // All records are filled whatever traceCount is. A save that wrote more of them than the count
    // says would change the size of the file.
    for (int i = 0; i < TraceBlock::kMaxRecords; ++i) {
        // Record i starts as the bytes i, i+1, i+2 and so on, cut to 8 bits. Bytes that the label
        // and the area do not cover keep this pattern, so the comparisons of whole records check
        // them too.
        TraceRecord::Bytes raw;
        for (size_t k = 0; k < raw.size(); ++k)
            raw[k] = uint8_t(i + k);
        t.records[size_t(i)] = TraceRecord(raw);
        t.records[size_t(i)].setCalcLabel(QString::number(i));
        t.records[size_t(i)].setCalcArea(i * 10.5L);
    }
}

// Gives each test an empty folder of its own. path() only builds a name in it; the file need not
// exist.
class ProjectFile : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    CurrentDrawingScope drawing;
    QTemporaryDir dir;
};

TEST(FileDateTime, DaysSinceTheEndOf1899)
{
    EXPECT_EQ(ToFileDateTime(QDateTime(QDate(1899, 12, 30), QTime(0, 0))), 0.0);
    // Two days after 30 December 1899, and noon adds one half.
    EXPECT_EQ(ToFileDateTime(QDateTime(QDate(1900, 1, 1), QTime(12, 0))), 2.5);
    // Before day zero the whole part counts days back, but the fraction still counts forward from
    // midnight: -1 is 29 December and .25 is 6:00. Plain subtraction would give -0.75.
    EXPECT_EQ(ToFileDateTime(QDateTime(QDate(1899, 12, 29), QTime(6, 0))), -1.25);

    EXPECT_EQ(FromFileDateTime(2.5), QDateTime(QDate(1900, 1, 1), QTime(12, 0)));
    EXPECT_EQ(FromFileDateTime(-1.25), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
    // The quarter second checks that milliseconds survive the way through a double and back.
    const QDateTime t(QDate(2024, 3, 1), QTime(14, 5, 9, 250));
    EXPECT_EQ(FromFileDateTime(ToFileDateTime(t)), t);
    // Values that are no number or lie too far out give an invalid time instead of a wrong date.
    EXPECT_FALSE(FromFileDateTime(std::nan("")).isValid());
    EXPECT_FALSE(FromFileDateTime(1e300).isValid());
    EXPECT_FALSE(FromFileDateTime(-1e9).isValid());
}

TEST(ProjectFileBasics, NewProjectIsEmpty)
{
    OL_VEKFile p;
    EXPECT_TRUE(p.FileName().isEmpty());
    EXPECT_FALSE(p.Changed);
    // Belongs to the class and not to p, so this holds as long as no earlier test in the same run
    // has changed it.
    EXPECT_TRUE(OL_VEKFile::KeepLists);
    EXPECT_EQ(p.DrawingStream().size(), 0);
    EXPECT_EQ(p.EstimateStream().size(), 0);
    EXPECT_EQ(p.Trace().header.calcCount, 0);
}

TEST_F(ProjectFile, RoundTripWithNoAndNinetyTraceRecords)
{
    // The two ends of the accepted range; a count of 91 is refused in the damage cases below.
    for (int n : {0, 90}) {
        SCOPED_TRACE(n);
        OL_VEKFile p;
        fill(p, n);
        const QString file = path(QStringLiteral("round%1.vek").arg(n));
        // One second of slack here and one in the upper check, so that rounding in the stored time
        // cannot fail the test.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        QString reason;
        ASSERT_TRUE(p.SaveAs(file, &reason)) << reason.toStdString();
        EXPECT_EQ(p.FileName(), file);

        const QByteArray b = readFile(file);
        // With 0 records the drawing size is at 113, the estimate size at 5117 and the file has
        // 5929 bytes. With 90 they are 10913, 15917 and 16729.
        const qint64 drawingAt = 113 + 120 * n;
        const qint64 estimateAt = drawingAt + 4 + 5000;
        ASSERT_EQ(b.size(), estimateAt + 4 + 777 + 31);
        // A text field is one length byte and room for 30 characters; "VEK Format" has 10.
        EXPECT_EQ(uint8_t(b[0]), 10);
        EXPECT_EQ(fieldText(b, 0), "VEK Format");
        EXPECT_EQ(fieldText(b, 31), "4.x");
        double saved;
        // Copied out because offset 62 need not be aligned for a double.
        std::memcpy(&saved, b.constData() + 62, 8);
        const QDateTime savedAt = FromFileDateTime(saved);
        EXPECT_GE(savedAt, before);
        EXPECT_LE(savedAt, QDateTime::currentDateTime().addSecs(1));
        EXPECT_EQ(fieldText(b, 70), "Green & Sons Landscaping Ltd, ");  // cut to 30
        EXPECT_EQ(i32At(b, 101), n);
        EXPECT_EQ(fieldText(b, 105), n ? "CL" : "");
        EXPECT_EQ(i32At(b, 109), 0x01020304);
        for (int i = 0; i < n; ++i)
            ASSERT_EQ(b.mid(113 + 120 * i, 120),
                      QByteArray(reinterpret_cast<const char*>(p.Trace().records[size_t(i)].bytes().data()), 120));
        EXPECT_EQ(i32At(b, drawingAt), 5000);
        EXPECT_EQ(b.mid(drawingAt + 4, 5000), pattern(5000, 7));
        EXPECT_EQ(i32At(b, estimateAt), 777);
        EXPECT_EQ(b.mid(estimateAt + 4, 777), pattern(777, 3));
        EXPECT_EQ(b.right(31), b.left(31));

        OL_VEKFile q;
        q.SetFileName(file);
        // Starts as an error, so the check for None shows that Load has set it.
        VekLoadError err = VekLoadError::BadMagic;
        ASSERT_TRUE(q.Load(&err));
        EXPECT_EQ(err, VekLoadError::None);
        EXPECT_EQ(q.DrawingStream().bytes(), p.DrawingStream().bytes());
        EXPECT_EQ(q.EstimateStream().bytes(), p.EstimateStream().bytes());
        EXPECT_EQ(q.Trace().header, p.Trace().header);
        // Only the first n records are in the file, so the ones behind them are not compared.
        for (int i = 0; i < n; ++i)
            EXPECT_EQ(q.Trace().records[size_t(i)], p.Trace().records[size_t(i)]);
        EXPECT_EQ(q.StoredVersion(), "4.x");
        EXPECT_EQ(q.StoredOwner(), "Green & Sons Landscaping Ltd, ");
        EXPECT_EQ(q.StoredSaveTime(), saved);
        // The owner is never taken from the file.
        EXPECT_TRUE(q.OwnerName().isEmpty());
    }
}

TEST_F(ProjectFile, SavingTwiceDiffersOnlyInTheSaveTime)
{
    OL_VEKFile p;
    fill(p, 4);
    ASSERT_TRUE(p.SaveAs(path("a.vek")));
    ASSERT_TRUE(p.SaveAs(path("b.vek")));
    QByteArray a = readFile(path("a.vek"));
    QByteArray b = readFile(path("b.vek"));
    ASSERT_EQ(a.size(), b.size());
    // The 8 bytes at 62 are the save time, the one field in which two saves of the same project
    // may differ.
    a.replace(62, 8, QByteArray(8, '\0'));
    b.replace(62, 8, QByteArray(8, '\0'));
    EXPECT_EQ(a, b);

    // Loading and saving again gives the same file too.
    OL_VEKFile q;
    q.SetFileName(path("a.vek"));
    ASSERT_TRUE(q.Load());
    // Loading does not set the owner, so it is given again; otherwise the field at 70 would
    // differ.
    q.SetOwnerName(p.OwnerName());
    ASSERT_TRUE(q.SaveAs(path("c.vek")));
    QByteArray c = readFile(path("c.vek"));
    c.replace(62, 8, QByteArray(8, '\0'));
    EXPECT_EQ(c, a);
}

TEST_F(ProjectFile, AFileWithAnotherOwnerLoads)
{
    OL_VEKFile p;
    fill(p, 1);
    p.SetOwnerName(QStringLiteral("Someone else"));
    ASSERT_TRUE(p.SaveAs(path("x.vek")));
    OL_VEKFile q;
    q.SetOwnerName(QStringLiteral("Us"));
    q.SetFileName(path("x.vek"));
    EXPECT_TRUE(q.Load());
    EXPECT_EQ(q.OwnerName(), "Us");
}

TEST_F(ProjectFile, EmptyFileNameWritesAndReadsNothing)
{
    OL_VEKFile p;
    QString reason;
    EXPECT_FALSE(p.Save(&reason));
    EXPECT_FALSE(reason.isEmpty());
    VekLoadError err = VekLoadError::None;
    EXPECT_FALSE(p.Load(&err));
    EXPECT_EQ(err, VekLoadError::NoFileName);
}

TEST_F(ProjectFile, MissingFilesDirectoriesAndPipesAreRejected)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.vek"));
    // Opening a pipe normally waits for a writer, so a Load that simply opened it would hang here
    // instead of failing.
    ASSERT_EQ(mkfifo(path("pipe.vek").toLocal8Bit().constData(), 0600), 0);
    for (const char* name : {"none.vek", "folder.vek", "pipe.vek"}) {
        SCOPED_TRACE(name);
        OL_VEKFile p;
        p.SetFileName(path(name));
        VekLoadError err = VekLoadError::None;
        EXPECT_FALSE(p.Load(&err));
        EXPECT_EQ(err, VekLoadError::CannotOpen);
    }
}

// Each damaged file is rejected with its reason and leaves the project that
// tried to load it exactly as it was.
TEST_F(ProjectFile, DamagedFilesAreRejectedAndLeaveTheProjectUnchanged)
{
    OL_VEKFile source;
    fill(source, 2);
    // The image is the whole file in memory; each case damages a copy of it. With two records the
    // drawing size is at 353, the estimate size at 5357, and the image has 6169 bytes.
    const QByteArray good = source.FileImage(QDateTime::currentDateTime());
    const qint64 drawingAt = 113 + 240;
    const qint64 estimateAt = drawingAt + 4 + 5000;

    struct Case {
        const char* name;
        std::function<void(QByteArray&)> damage;
        VekLoadError expected;
    };
    auto setField = [](QByteArray& b, qint64 off, const QByteArray& text) {
        // The whole field is cleared first, so that nothing of the old text stays behind a shorter
        // one.
        b.replace(off, 31, QByteArray(31, '\0'));
        b[off] = char(text.size());
        b.replace(off + 1, text.size(), text);
    };
    // The sizes "past the end" are too large by one: 5812 bytes follow the drawing size and 5813
    // is stored, 808 follow the estimate size and 809 is stored. In the last case a drawing of
    // 5004 bytes swallows the estimate size. The first estimate bytes, 3, 34, 65 and 96, are then
    // read as that size, which is far more than is left, so the error is reported for the
    // estimate.
    const std::vector<Case> cases = {
        {"magic text", [](QByteArray& b) { b[1] = 'v'; }, VekLoadError::BadMagic},
        {"magic length", [](QByteArray& b) { b[0] = 9; }, VekLoadError::BadMagic},
        {"version 4.y", [&](QByteArray& b) { setField(b, 31, "4.y"); }, VekLoadError::BadVersion},
        {"version 5.0", [&](QByteArray& b) { setField(b, 31, "5.0"); }, VekLoadError::BadVersion},
        {"version 4.x with more", [&](QByteArray& b) { setField(b, 31, "4.x "); }, VekLoadError::BadVersion},
        {"version empty", [&](QByteArray& b) { setField(b, 31, ""); }, VekLoadError::BadVersion},
        {"trace count -1", [](QByteArray& b) { putI32(b, 101, -1); }, VekLoadError::BadTraceCount},
        {"trace count 91", [](QByteArray& b) { putI32(b, 101, 91); }, VekLoadError::BadTraceCount},
        {"drawing size negative", [&](QByteArray& b) { putI32(b, drawingAt, -5); }, VekLoadError::BadDrawingSize},
        {"drawing size past the end", [&](QByteArray& b) { putI32(b, drawingAt, int32_t(b.size() - drawingAt - 3)); },
         VekLoadError::BadDrawingSize},
        {"drawing size huge", [&](QByteArray& b) { putI32(b, drawingAt, INT32_MAX); }, VekLoadError::BadDrawingSize},
        {"estimate size negative", [&](QByteArray& b) { putI32(b, estimateAt, INT32_MIN); },
         VekLoadError::BadEstimateSize},
        {"estimate size past the end", [&](QByteArray& b) { putI32(b, estimateAt, 777 + 32); },
         VekLoadError::BadEstimateSize},
        {"closing magic damaged", [](QByteArray& b) { b[b.size() - 31 + 5] = 'X'; }, VekLoadError::MissingEndMagic},
        {"closing magic missing", [](QByteArray& b) { b.chop(31); }, VekLoadError::MissingEndMagic},
        {"closing magic cut", [](QByteArray& b) { b.chop(5); }, VekLoadError::MissingEndMagic},
        {"drawing grown into the estimate", [&](QByteArray& b) { putI32(b, drawingAt, 5000 + 4); },
         VekLoadError::BadEstimateSize},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bytes = good;
        c.damage(bytes);
        ASSERT_TRUE(writeFile(path("bad.vek"), bytes));

        OL_VEKFile p;
        fill(p, 3);
        // The held drawing and the three trace records differ from what the file has, so anything
        // taken over before the error was found would show.
        p.SetDrawingStream(std::make_unique<MemoryStream>(QByteArray("held drawing")));
        const QByteArray drawingBefore = p.DrawingStream().bytes();
        const QByteArray estimateBefore = p.EstimateStream().bytes();
        const TraceBlock traceBefore = p.Trace();

        p.SetFileName(path("bad.vek"));
        VekLoadError err = VekLoadError::None;
        EXPECT_FALSE(p.Load(&err));
        EXPECT_EQ(err, c.expected) << VekLoadErrorText(err).toStdString();
        EXPECT_EQ(p.DrawingStream().bytes(), drawingBefore);
        EXPECT_EQ(p.EstimateStream().bytes(), estimateBefore);
        EXPECT_EQ(p.Trace(), traceBefore);
    }
}

TEST_F(ProjectFile, TruncatedFilesAreRejected)
{
    OL_VEKFile source;
    fill(source, 2);
    const QByteArray good = source.FileImage(QDateTime::currentDateTime());
    const qint64 drawingAt = 113 + 240;
    // Cuts on the borders and inside the parts: 31 and 62 end the text fields, 263 is inside the
    // second record, 355 and 5359 split the two sizes, 6138 drops the closing field and 6168 just
    // its last byte.
    for (qint64 cut : {qint64(0), qint64(1), qint64(30), qint64(31), qint64(50), qint64(62), qint64(66),
                       qint64(70), qint64(101), qint64(105), qint64(113), qint64(113 + 150), drawingAt,
                       drawingAt + 2, drawingAt + 4 + 2500, drawingAt + 4 + 5000 + 2,
                       drawingAt + 4 + 5000 + 4 + 100, good.size() - 31, good.size() - 1}) {
        SCOPED_TRACE(cut);
        ASSERT_TRUE(writeFile(path("cut.vek"), good.left(cut)));
        OL_VEKFile p;
        p.SetFileName(path("cut.vek"));
        VekLoadError err = VekLoadError::None;
        EXPECT_FALSE(p.Load(&err));
        // The exact reason depends on the part that was cut, so any error will do.
        EXPECT_NE(err, VekLoadError::None);
        EXPECT_EQ(p.DrawingStream().size(), 0);
    }
    // The uncut image loads, so the failures above come from the cuts alone.
    ASSERT_TRUE(writeFile(path("whole.vek"), good));
    OL_VEKFile p;
    p.SetFileName(path("whole.vek"));
    EXPECT_TRUE(p.Load());
}

TEST_F(ProjectFile, SaveIntoAMissingDirectoryFailsWithAReason)
{
    OL_VEKFile p;
    fill(p, 0);
    QString reason;
    EXPECT_FALSE(p.SaveAs(path("no/such/dir/x.vek"), &reason));
    EXPECT_TRUE(reason.contains("x.vek")) << reason.toStdString();
    EXPECT_FALSE(QFile::exists(path("no/such/dir/x.vek")));
}

// A write that fails half-way (here: the file size limit is hit) leaves the
// old project file as it was and no temporary file behind.
TEST_F(ProjectFile, FailedSaveLeavesTheOldFileAsItWas)
{
    OL_VEKFile p;
    fill(p, 1);
    const QString file = path("keep.vek");
    ASSERT_TRUE(p.SaveAs(file));
    const QByteArray old = readFile(file);

    // 4 MiB against the limit of 1 MiB set below, so the write starts and fails on the way. The
    // first save was far below the limit.
    p.SetDrawingStream(std::make_unique<MemoryStream>(pattern(4 << 20, 9)));

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default this signal ends the process. Ignored, it leaves the write to fail with an
    // ordinary error that Save can report.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    // Only the soft limit is lowered, so it can be raised again afterwards.
    limited.rlim_cur = 1 << 20;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    QString reason;
    // The result is kept and checked later, so that the limit and the handler are restored before
    // a check can leave the test.
    const bool ok = p.Save(&reason);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(ok);
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_EQ(readFile(file), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"keep.vek"});
}

TEST(ProjectFileBasics, ResetAsNewHoldsANewEmptyDrawing)
{
    // Declared here because this test does not use the fixture that has one.
    CurrentDrawingScope drawing;
    OL_VEKFile p;
    // Gives the project content in each part and a set Changed flag, so the checks below see a
    // real reset.
    fill(p, 5);
    p.Changed = true;
    ASSERT_TRUE(p.ResetAsNew());
    EXPECT_FALSE(p.Changed);
    EXPECT_EQ(p.EstimateStream().size(), 0);
    EXPECT_EQ(p.Trace().header.calcCount, 0);
    EXPECT_TRUE(p.Trace().header.lastLabelText().isEmpty());
    MemoryStream& d = p.DrawingStream();
    // The three reads below each go on where the one before stopped, so they check the order in
    // the stream as well.
    d.seek(0);
    EXPECT_EQ(d.readText(50), "drwVer6.04");
    EXPECT_EQ(d.readU8(), 1);
    EXPECT_EQ(d.readU8(), 5);
}

} // namespace
