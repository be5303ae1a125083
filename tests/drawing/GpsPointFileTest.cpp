// GPS point files: records read line by line, every fault reported with its
// line before anything is made of the file.
#include "drawing/model/GpsPointFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using gpsfile::ReadPoints;
using gpsfile::RecordKind;

// The records as "H1 D2(1,2)": kind, line, and a data record's point.
QString describe(const std::vector<gpsfile::Record>& records)
{
    QStringList parts;
    for (const gpsfile::Record& r : records) {
        // A data record's numbers go through QString::arg, whose default notation drops trailing
        // zeros: 2e1 shows as 20, and the expected texts are written that way.
        if (r.Kind == RecordKind::Header)
            parts << QStringLiteral("H%1").arg(r.Line);
        else
            parts << QStringLiteral("D%1(%2,%3)").arg(r.Line).arg(r.X).arg(r.Y);
    }
    return parts.join(QLatin1Char(' '));
}

// Joins first and the numbers 1 to n - 1 with commas, which makes n fields. fields(30, "data") is
// data,1,2,...,29: a data line at the limit, whose point is (1,2). With n = 31 the line is one
// field over.
QByteArray fields(int n, const QByteArray& first)
{
    QByteArray line = first;
    for (int i = 1; i < n; ++i)
        line += "," + QByteArray::number(i);
    return line;
}

// One text that must be accepted. The name becomes the test's suffix, so it has to be unique in
// the suite and free of blanks and punctuation; records is in the notation of describe.
struct Readable {
    const char* name;
    QByteArray text;
    const char* records;
};

class GpsPointFileReads : public ::testing::TestWithParam<Readable> {};

TEST_P(GpsPointFileReads, AsRecords)
{
    const gpsfile::ReadResult r = ReadPoints(GetParam().text);
    ASSERT_TRUE(r.Ok()) << r.Error.toStdString();
    EXPECT_EQ(describe(r.Records), QString::fromLatin1(GetParam().records));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, GpsPointFileReads,
    ::testing::Values(
        Readable{"CrLfLines", "header,a,b\r\ndata,1,2\r\ndata,3,4\r\n", "H1 D2(1,2) D3(3,4)"},
        Readable{"KindInAnyCase", "HEADER,a,b\rDaTa,1,2\rdAtA,-1.5,2e1\r", "H1 D2(1,2) D3(-1.5,20)"},
        Readable{"LastLineWithoutCarriageReturn", "header,a,b\rdata,1,2", "H1 D2(1,2)"},
        Readable{"ShortLinesDoNotCount", "header,a,b\rdata,7\rheader\rdata,1,2\r", "H1 D4(1,2)"},
        Readable{"HeaderFieldsAreIgnored", "header,,\rdata,1,2,x,y,z\r", "H1 D2(1,2)"},
        Readable{"NumbersWithBlanks", "header,a,b\rdata, 1.25 , -3 \r", "H1 D2(1.25,-3)"},
        Readable{"ThirtyFields", fields(30, "header") + "\r" + fields(30, "data") + "\r", "H1 D2(1,2)"},
        Readable{"FieldOfAHundredCharacters", "header," + QByteArray(100, 'h') + ",b\rdata,1,2\r", "H1 D2(1,2)"},
        Readable{"UnknownKindAtTheVeryEndEndsTheReading", "header,a,b\rdata,1,2\rEND", "H1 D2(1,2)"},
        Readable{"EndOfFileMarker", "header,a,b\r\ndata,1,2\r\n\x1a", "H1 D2(1,2)"},
        Readable{"PointsBeforeTheFirstHeaderAreKept", "data,5,6\rheader,a,b\rdata,1,2\r",
                 "D1(5,6) H2 D3(1,2)"}),
    [](const ::testing::TestParamInfo<Readable>& info) { return std::string(info.param.name); });

// One text that must be refused. line is expected both in ErrorLine and in the message, and says
// is a fragment of the message rather than its full wording.
struct Refused {
    const char* name;
    QByteArray text;
    int line;
    const char* says;
};

class GpsPointFileRefuses : public ::testing::TestWithParam<Refused> {};

TEST_P(GpsPointFileRefuses, WithTheLineAndWhatIsWrong)
{
    const gpsfile::ReadResult r = ReadPoints(GetParam().text);
    ASSERT_FALSE(r.Ok());
    EXPECT_TRUE(r.Records.empty());
    EXPECT_EQ(r.ErrorLine, GetParam().line);
    const QString expectedStart = QStringLiteral("GPS File Error\nLine %1").arg(GetParam().line);
    EXPECT_TRUE(r.Error.startsWith(expectedStart)) << r.Error.toStdString();
    EXPECT_TRUE(r.Error.contains(QString::fromLatin1(GetParam().says))) << r.Error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Texts, GpsPointFileRefuses,
    ::testing::Values(
        Refused{"ThirtyOneFields", "header,a,b\r" + fields(31, "data") + "\r", 2, "more than 30 fields"},
        Refused{"ThirtyOneFieldsOnTheLastLine", "header,a,b\r" + fields(31, "data"), 2, "more than 30 fields"},
        Refused{"FieldOfAHundredAndOneCharacters", "header,a,b\rdata,1," + QByteArray(101, '7') + "\r", 2,
                "field 3 is longer than 100 characters"},
        Refused{"XNotANumber", "header,a,b\rdata,1,2\rdata,12abc,2\r", 3, "x value \"12abc\" is not a number"},
        Refused{"YNotANumber", "header,a,b\rdata,1,north\r", 2, "y value \"north\" is not a number"},
        Refused{"EmptyCoordinate", "header,a,b\rdata,,2\r", 2, "x value is empty"},
        Refused{"Infinite", "header,a,b\rdata,inf,2\r", 2, "x value \"inf\" is not a finite number"},
        Refused{"NotANumber", "header,a,b\rdata,1,nan\r", 2, "y value \"nan\" is not a finite number"},
        Refused{"TooLargeForANumber", "header,a,b\rdata,1e9999,2\r", 2, "is not a finite number"},
        Refused{"UnknownKind", "header,a,b\rpoint,1,2\rdata,1,2\r", 2, "starts with \"point\""},
        Refused{"UnknownKindOnTheLastLineWithFields", "header,a,b\rdata,1,2\rpoint,1,2", 3,
                "starts with \"point\""},
        Refused{"EmptyLineInTheMiddle", "header,a,b\r\r\ndata,1,2\r", 2, "the line is empty"},
        Refused{"NoHeader", "data,1,2\r\ndata,3,4\r\n", 3, "no \"header\" line"},
        Refused{"NoPoints", "header,a,b\r\nheader,c,d\r\n", 3, "no item holds a point"},
        Refused{"PointsOnlyBeforeTheHeader", "data,1,2\rheader,a,b\r", 3, "no item holds a point"},
        Refused{"EmptyFile", "", 1, "no \"header\" line"},
        // Lines ended by line feeds alone run together into one line.
        Refused{"LineFeedsAlone", "header,a,b\ndata,1,2\ndata,3,4\n", 1, "carriage return"}),
    [](const ::testing::TestParamInfo<Refused>& info) { return std::string(info.param.name); });

TEST(GpsPointFile, ReadsTheFileAndRefusesOneItCannotReadOrThatIsTooLarge)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString good = dir.filePath("points.txt");
    {
        // The inner block closes the file, which flushes it before ReadPointFile opens the same
        // path.
        QFile f(good);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("header,a,b\r\ndata,1,2\r\n");
    }
    const gpsfile::ReadResult read = gpsfile::ReadPointFile(good);
    ASSERT_TRUE(read.Ok()) << read.Error.toStdString();
    EXPECT_EQ(describe(read.Records), "H1 D2(1,2)");

    const gpsfile::ReadResult missing = gpsfile::ReadPointFile(dir.filePath("none.txt"));
    EXPECT_TRUE(missing.Error.startsWith("GPS File Error\nThe file ")) << missing.Error.toStdString();
    EXPECT_EQ(missing.ErrorLine, 0);

    // Sparse: the size is checked before anything is read.
    const QString large = dir.filePath("large.txt");
    {
        QFile f(large);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // One byte over the limit, so the boundary itself is tested.
        ASSERT_TRUE(f.resize(gpsfile::MaxFileBytes + 1));
    }
    const gpsfile::ReadResult tooLarge = gpsfile::ReadPointFile(large);
    EXPECT_TRUE(tooLarge.Error.contains("larger than 64 MB")) << tooLarge.Error.toStdString();
    EXPECT_TRUE(tooLarge.Records.empty());
}

} // namespace
