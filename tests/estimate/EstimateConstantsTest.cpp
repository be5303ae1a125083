/*
 * Pins down the fixed 355-byte block that holds the estimate constants, and how a file with that
 * block is created, loaded and saved. The file tests take a path from ConstantsFilePath inside a
 * temporary directory, write an object or plain bytes there, and compare what comes back. A load
 * either takes the whole block or leaves the target object as it was. The last test turns to the
 * constants in force, a shared state that ScopedEstimateConstants replaces for a block of code and
 * puts back at its end.
 */
#include "estimate/EstimateConstants.h"

#include "platform/Real6.h"
#include "platform/Stream.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

QByteArray defaultBlock()
{
    MemoryStream s;
    EstimateConstants().SaveToStream(s);
    return s.bytes();
}

// The caller keeps offset + 5 inside the array: the last real of the block starts at 349 and ends
// on byte 354, the final one.
long double realAt(const QByteArray& bytes, int offset)
{
    real6::Bytes b{};
    for (int i = 0; i < 6; ++i)
        b[i] = uint8_t(bytes[offset + i]);
    return real6::decode(b);
}

TEST(EstimateConstantsFile, DefaultBlockLayout)
{
    const QByteArray b = defaultBlock();
    ASSERT_EQ(b.size(), 355);
    EXPECT_EQ(b.left(6).toHex(' '), QByteArray("85 00 00 00 00 20"));  // 20

    struct Real {
        int offset;
        long double value;
    } reals[] = {
        {0, 20},     {6, 7},      {12, 8},      {18, 19},     {24, 32},    {30, 13},
        {36, 0.04L}, {48, 1.25L}, {60, 35},     {69, 0.09L},  {81, 2.25L}, {114, 28},
        {120, 60},   {135, 6},    {141, 0.04L}, {147, 7},     {153, 3},    {164, 0.2L},
        {182, 70},   {200, 1.4L}, {218, 0.04L}, {227, 1.4L},  {245, 0.04L}, {255, 0.04L},
        {261, 2},    {267, 1},    {275, 180},   {281, 20},    {287, 0.085L}, {293, 35},
        {300, 0.04L}, {312, 1.25L}, {337, 1.4L}, {343, 11},   {349, 0.04L},
    };
    // The six-byte format cannot hold 0.04 or 0.09 exactly, so the expected value is rounded to
    // that format first; the bare long double would compare unequal.
    for (const auto& r : reals)
        EXPECT_EQ(realAt(b, r.offset), real6::round(r.value)) << "offset " << r.offset;

    // Flags take one byte between the six-byte reals, so offsets are not multiples of six: the
    // real at 60 ends with byte 65, flags follow at 66, 67 and 68, and the next real starts at 69.
    struct Flag {
        int offset;
        char value;
    } flags[] = {
        {66, 1},  {67, 0},  {68, 1},  {99, 1},  {100, 0}, {134, 1}, {159, 1}, {163, 1},
        {195, 0}, {197, 1}, {199, 1}, {224, 1}, {254, 1}, {273, 1}, {274, 1}, {299, 0},
        {331, 0}, {333, 0}, {334, 1}, {336, 1},
    };
    for (const auto& f : flags)
        EXPECT_EQ(b[f.offset], f.value) << "offset " << f.offset;
}

TEST(EstimateConstantsFile, FieldTableMatchesTheBlock)
{
    // The running offset repeats the stored layout: 53 reals of 6 bytes make 318, and 37 flags of
    // 1 byte bring it to 355. A field added to the table without a change of the file size fails
    // here.
    int offset = 0, reals = 0, flags = 0;
    EstimateConstants c;
    for (const auto& f : ConstantFields()) {
        if (f.isFlag()) {
            ++flags;
            offset += 1;
        } else {
            ++reals;
            offset += 6;
        }
        // Comparing addresses asks for the table's own entry, so two entries with the same control
        // name would fail: the lookup can return only one of them.
        EXPECT_EQ(FindConstantField(f.control), &f);
    }
    EXPECT_EQ(reals, 53);
    EXPECT_EQ(flags, 37);
    EXPECT_EQ(offset, EstimateConstants::kFileSize);
    EXPECT_EQ(FindConstantField("ED_Nothing"), nullptr);

    // Named access and the table reach the same value.
    c.T9.SoilPerRoll = 0.5L;
    EXPECT_EQ(FindConstantField("ED_T9SoilRequired")->real(c), 0.5L);
    c.T13.GranularOn = true;
    EXPECT_TRUE(FindConstantField("CHB_T13GranularDefault")->flag(c));
}

TEST(EstimateConstantsFile, SaveAndLoadRoundTrip)
{
    QTemporaryDir dir;
    const QString path = ConstantsFilePath(dir.path());
    EXPECT_TRUE(path.endsWith("/VEK_Estimate.CFG"));

    EstimateConstants c;
    c.MarkupDefault = 25;
    c.T4.GranularOn = false;
    c.T10.DeliveryPerItemOn = true;
    // Only values that fit the stored precision compare equal after the reload. 25 does as it is;
    // fractions go through real6::round first.
    c.T13.GranularPerSqFt = real6::round(0.125L);
    ASSERT_TRUE(SaveConstantsFile(path, c).ok);  // a missing file is created
    EXPECT_EQ(readFile(path).size(), 355);

    EstimateConstants back;
    ASSERT_TRUE(LoadConstantsFile(path, back).ok);
    EXPECT_TRUE(back == c);
    EXPECT_FALSE(back == EstimateConstants());
}

TEST(EstimateConstantsFile, MissingOrShortFileLeavesTheValuesInForce)
{
    QTemporaryDir dir;
    const QString path = ConstantsFilePath(dir.path());

    EstimateConstants c;
    ConstantsFileResult r = LoadConstantsFile(path, c);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.contains(path));
    EXPECT_TRUE(c == EstimateConstants());

    // A short file is not half-applied: even its complete leading values are
    // not taken.
    EstimateConstants other;
    other.MarkupDefault = 50;
    MemoryStream s;
    other.SaveToStream(s);
    // One byte short. The changed markup of 50 lies complete in the 354 bytes, so c keeping 20
    // shows that the length is settled before any value reaches it.
    ASSERT_TRUE(writeFile(path, s.bytes().left(354)));
    r = LoadConstantsFile(path, c);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.contains("354 of 355 bytes")) << r.message.toStdString();
    EXPECT_EQ(c.MarkupDefault, 20);

    ASSERT_TRUE(writeFile(path, QByteArray()));
    EXPECT_FALSE(LoadConstantsFile(path, c).ok);
    EXPECT_TRUE(c == EstimateConstants());

    // A directory of that name cannot be read as the file.
    QDir(dir.path()).mkdir("sub");
    const QString dirPath = ConstantsFilePath(dir.filePath("sub"));
    QDir().mkpath(dirPath);
    EXPECT_FALSE(LoadConstantsFile(dirPath, c).ok);
    EXPECT_TRUE(c == EstimateConstants());
}

TEST(EstimateConstantsFile, LongerFileKeepsItsTailAndIsReadFromTheStart)
{
    QTemporaryDir dir;
    const QString path = ConstantsFilePath(dir.path());
    QByteArray bytes = defaultBlock();
    bytes[66] = 0;  // T1.SoilOn off
    const QByteArray tail("extra bytes after the block");
    ASSERT_TRUE(writeFile(path, bytes + tail));

    EstimateConstants c;
    ASSERT_TRUE(LoadConstantsFile(path, c).ok);
    EXPECT_FALSE(c.T1.SoilOn);

    // Saving over a longer file rewrites just the first 355 bytes: the 27 bytes of tail stay in
    // place, for a size of 382.
    c.GstDefault = 5;
    ASSERT_TRUE(SaveConstantsFile(path, c).ok);
    const QByteArray saved = readFile(path);
    ASSERT_EQ(saved.size(), 355 + tail.size());
    EXPECT_EQ(saved.mid(355), tail);
    EXPECT_EQ(realAt(saved, 6), 5);
}

TEST(EstimateConstantsFile, LongPathIsNotCut)
{
    QTemporaryDir dir;
    QString deep = dir.path();
    while (deep.size() < 200)
        deep += "/a_rather_long_directory_name";
    ASSERT_TRUE(QDir().mkpath(deep));
    const QString path = ConstantsFilePath(deep);
    // With a shorter path, left(117) would return the whole path, and the check for a file of the
    // cut name would find the real one.
    ASSERT_GT(path.size(), 117);

    EstimateConstants c;
    c.SalesTaxDefault = 13;
    ASSERT_TRUE(SaveConstantsFile(path, c).ok);
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_FALSE(QFile::exists(path.left(117)));
    EstimateConstants back;
    ASSERT_TRUE(LoadConstantsFile(path, back).ok);
    EXPECT_EQ(back.SalesTaxDefault, 13);
}

TEST(EstimateConstantsFile, FailedSaveLeavesNoFileBehind)
{
    QTemporaryDir dir;
    const QString path = ConstantsFilePath(dir.filePath("missing-directory"));
    const ConstantsFileResult r = SaveConstantsFile(path, EstimateConstants());
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.contains(path));
    EXPECT_FALSE(QFile::exists(path));
}

TEST(EstimateConstantsFile, DefaultFileIsWrittenOnlyWhenMissing)
{
    QTemporaryDir dir;
    const QString path = ConstantsFilePath(dir.filePath("Setup"));
    ASSERT_TRUE(EnsureDefaultConstantsFile(path).ok);  // creates the directory too
    EXPECT_EQ(readFile(path), defaultBlock());

    EstimateConstants c;
    c.MarkupDefault = 33;
    ASSERT_TRUE(SaveConstantsFile(path, c).ok);
    // The file is there by now, so this call succeeds without writing; a rewrite would bring the
    // markup back to 20.
    ASSERT_TRUE(EnsureDefaultConstantsFile(path).ok);
    EstimateConstants back;
    ASSERT_TRUE(LoadConstantsFile(path, back).ok);
    EXPECT_EQ(back.MarkupDefault, 33);
}

TEST(EstimateConstantsFile, BuiltInValuesAreHeldAtStoredPrecision)
{
    // A value read from the default file is the value in force without a file.
    MemoryStream s(defaultBlock());
    EstimateConstants read;
    // Moves one value off its default, so the comparison holds only if the load really sets it.
    read.MarkupDefault = 1;
    read.LoadFromStream(s);
    EXPECT_TRUE(read == EstimateConstants());
    EXPECT_EQ(EstimateConstants().T9.SoilPerRoll, real6::round(0.085L));
}

TEST(EstimateConstantsInForce, ScopesSetAndPutBackTheConstants)
{
    EstimateConstants outer;
    outer.MarkupDefault = 11;
    {
        ScopedEstimateConstants first(outer);
        EXPECT_EQ(EstimateConstants::current().MarkupDefault, 11);
        EstimateConstants::current().T1.SoilOn = false;  // a change made inside the scope
        {
            // Without an argument the scope puts the built-in values in force. At its end the
            // state from its start returns, including the change to SoilOn made after outer was
            // taken.
            ScopedEstimateConstants builtIn;
            EXPECT_TRUE(EstimateConstants::current() == EstimateConstants());
        }
        EXPECT_EQ(EstimateConstants::current().MarkupDefault, 11);
        EXPECT_FALSE(EstimateConstants::current().T1.SoilOn);
    }
    // Whatever was in force before the first scope is back.
    EXPECT_NE(EstimateConstants::current().MarkupDefault, 11);
}

} // namespace
