// hortiplan-cli on hostile files: the plan a tiny file may declare, texts
// from a file that hold control characters, and a stderr that holds only the
// tool's own one-line message.
#include "drawing/model/CurrentDrawing.h"
#include "drawing/model/DrawingData.h"
#include "drawing/model/DrawingStream.h"
#include "platform/Bitmap.h"
#include "platform/Stream.h"

#include <QBuffer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include "CliRun.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

namespace {

class HostileCli : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        plain = BuildNewDrawingStream(320, 240, 5, {})->bytes();
    }

    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    // The offset of the plan's width in a drawing stream without labels.
    static qint64 widthOffset(const QByteArray& drawing)
    {
        MemoryStream s(drawing);
        s.seek(drawingstream::LogoSizeOffset);
        const qint64 logo = s.readI32();
        return drawingstream::LogoSizeOffset + 4 + logo + 4;
    }

    static QByteArray withPlan(QByteArray drawing, int32_t width, int32_t height)
    {
        MemoryStream s(drawing);
        s.seek(widthOffset(drawing));
        s.writeI32(width);
        s.writeI32(height);
        return s.takeBytes();
    }

    // The drawing with another logo slot.
    static QByteArray withLogo(const QByteArray& drawing, const QByteArray& logo)
    {
        MemoryStream s(drawing.mid(drawingstream::LogoSizeOffset, 4));
        const qint64 oldSize = s.readI32();
        QByteArray out = drawing.left(drawingstream::LogoSizeOffset);
        MemoryStream size;
        size.writeI32(int32_t(logo.size()));
        return out + size.bytes() + logo + drawing.mid(drawingstream::LogoSizeOffset + 4 + oldSize);
    }

    // Runs the tool without a desktop login's runtime directory, within an
    // address space of that many bytes when one is given.
    CliRun run(const QStringList& args, qint64 addressSpace = 0)
    {
        QProcess p;
        if (addressSpace > 0)
            p.setChildProcessModifier([addressSpace] {
                const rlimit limit{rlim_t(addressSpace), rlim_t(addressSpace)};
                setrlimit(RLIMIT_AS, &limit);
            });
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HORTIPLAN_HOME", home.path());
        env.remove("XDG_RUNTIME_DIR");
        env.remove("QT_QPA_PLATFORM");
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(HORTIPLAN_CLI), args);
        // A run that never ends is a fault like any other.
        if (!p.waitForFinished(120000)) {
            ADD_FAILURE() << args.join(' ').toStdString() << " did not end";
            p.kill();
            p.waitForFinished();
        }
        CliRun r;
        r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.out = p.readAllStandardOutput();
        r.err = p.readAllStandardError();
        return r;
    }

    // A refusal is exactly one line that names the file and the message.
    static void expectOneLineRefusal(const CliRun& r, const char* message)
    {
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.err.startsWith("hortiplan-cli: ")) << r.err.toStdString();
        EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
        EXPECT_TRUE(r.err.endsWith('\n'));
        EXPECT_TRUE(r.err.contains(message)) << r.err.toStdString();
        for (const char raw : {'\x1b', '\r', '\0', '\x07'})
            EXPECT_FALSE(r.err.contains(raw)) << r.err.toStdString();
    }

    CurrentDrawingScope drawing;
    QTemporaryDir home;
    QTemporaryDir dir;
    QByteArray plain;
};

TEST_F(HostileCli, APlanLargerThanAnyPaperLayoutIsAnInvalidFile)
{
    const QString huge = write("huge.drw", withPlan(plain, 16384, 16384));
    expectOneLineRefusal(run({"info", huge}), "Invalid File Format");
    expectOneLineRefusal(run({"render", huge, "-o", dir.filePath("huge.bmp")}), "Invalid File Format");
    expectOneLineRefusal(run({"resave", huge, dir.filePath("again.drw")}), "Invalid File Format");
    EXPECT_FALSE(QFile::exists(dir.filePath("huge.bmp")));
    EXPECT_FALSE(QFile::exists(dir.filePath("again.drw")));
    const QString wide = write("wide.drw", withPlan(plain, planlimit::MaxPlanSide + 1, 10));
    expectOneLineRefusal(run({"info", wide}), "Invalid File Format");
}

TEST_F(HostileCli, InfoListsTheLargestPlanWithoutPaintingIt)
{
    const int side = planlimit::MaxPlanSide;
    const CliRun r = run({"info", write("largest.drw", withPlan(plain, side, side))});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    const QJsonObject d = QJsonDocument::fromJson(r.out).object()["drawing"].toObject();
    EXPECT_EQ(d["width"].toInt(), side);
    EXPECT_EQ(d["height"].toInt(), side);
}

TEST_F(HostileCli, ControlCharactersFromAFileAreShownEscaped)
{
    // A version text holding a line break, an escape, a carriage return and
    // a NUL (which would cut the message) before its last word.
    QByteArray versioned = plain;
    const QByteArray version("drw\nVer\x1b[2J\r\x07", 13);
    QByteArray withNul = version + QByteArray(1, '\0') + "tail";
    versioned[0] = char(withNul.size());
    versioned.replace(1, withNul.size(), withNul);
    const CliRun r = run({"info", write("version.drw", versioned)});
    expectOneLineRefusal(r, "unknown drawing version");
    EXPECT_TRUE(r.err.contains("drw\\nVer\\x1b[2J\\r\\x07\\x00tail")) << r.err.toStdString();

    // A class name in the object list.
    MemoryStream s(plain);
    s.seek(plain.size() - drawingstream::TrailerBytes - 4);
    s.writeI32(1);
    s.writeText(QStringLiteral("OL_Line\nOL_Rect\x1b"), 101, 100);
    s.writeZeros(458 + drawingstream::TrailerBytes);
    const CliRun c = run({"info", write("class.drw", s.bytes())});
    expectOneLineRefusal(c, "OL_Line\\nOL_Rect\\x1b");

    // A file name is shown the same way.
    const CliRun n = run({"info", dir.filePath("no\nsuch\x1b.drw")});
    expectOneLineRefusal(n, "no\\nsuch\\x1b.drw");
}

TEST_F(HostileCli, StderrHoldsOnlyTheToolsOwnLine)
{
    // A logo whose pixel data would start past its end: the decoder is never
    // asked to seek there.
    QByteArray logo = plain;
    const qint64 logoAt = drawingstream::LogoSizeOffset + 4;
    MemoryStream s(logo);
    s.seek(logoAt + 10);
    s.writeU32(0x7FFFFFF0);
    const CliRun bad = run({"render", write("logo.drw", s.bytes()), "-o", dir.filePath("logo.png")});
    expectOneLineRefusal(bad, "Invalid File Format");
    EXPECT_FALSE(bad.err.contains("QBuffer")) << bad.err.toStdString();

    // Every command that works says nothing on stderr, with or without a
    // runtime directory.
    const QString good = write("good.drw", plain);
    for (const QStringList& args : {QStringList{"info", good}, QStringList{"render", good, "-o", dir.filePath("g.png")},
                                    QStringList{"resave", good, dir.filePath("g.drw")}}) {
        const CliRun r = run(args);
        EXPECT_EQ(r.exitCode, 0) << args.join(' ').toStdString();
        EXPECT_TRUE(r.err.isEmpty()) << args.join(' ').toStdString() << ": " << r.err.toStdString();
    }
}

// A logo slot holds a bitmap file. A PNG there, damaged or not, is a damaged
// slot: the tool says so in its one line, and nothing of the toolkit's
// picture readers reaches stderr.
TEST_F(HostileCli, APictureSlotHoldingAnotherFormatIsDamaged)
{
    QByteArray png;
    {
        QBuffer buf(&png);
        buf.open(QIODevice::WriteOnly);
        ASSERT_TRUE(Bitmap(4, 4, pixfmt::Bits24).image().save(&buf, "PNG"));
    }
    QByteArray damaged = png;
    damaged.replace(12, 4, QByteArray("\0\0(\0", 4));  // the first chunk's type
    for (const QByteArray& logo : {png, damaged}) {
        const QString file = write("png-logo.drw", withLogo(plain, logo));
        for (const QStringList& args : {QStringList{"info", file}, QStringList{"render", file, "-o", dir.filePath("p.png")},
                                        QStringList{"resave", file, dir.filePath("p.drw")}}) {
            SCOPED_TRACE(args.join(' ').toStdString());
            const CliRun r = run(args);
            expectOneLineRefusal(r, "Invalid File Format");
            EXPECT_FALSE(r.err.contains("libpng")) << r.err.toStdString();
        }
    }
}

// A bitmap of 34 bytes whose header claims a picture of 318 MiB. In a 1 GiB
// address space the toolkit could decode it but not start the threads its
// conversion waited for; refused before decoding, it is one line.
TEST_F(HostileCli, ATinyBitmapClaimingAHugePictureIsRefusedWithinAGibibyte)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's shadow memory needs more address space than the limit";
#endif
    const QByteArray tiny =
        QByteArray::fromHex("424d7e000000ff3b64010000000005000000424d7e1001001000230000cc00ffc0dc");
    const QString file = write("tiny-logo.drw", withLogo(plain, tiny));
    for (const QStringList& args : {QStringList{"info", file}, QStringList{"render", file, "-o", dir.filePath("t.png")}}) {
        SCOPED_TRACE(args.join(' ').toStdString());
        expectOneLineRefusal(run(args, qint64(1) << 30), "Invalid File Format");
    }
}

} // namespace
