// Every reader meets its corpus and a fixed set of damaged copies of it. For
// each input: no crash and no sanitizer report (the sanitizer build runs this
// same test), the reader accepts it and the program's writer writes a result
// that reads back the same, or rejects it with a message; and no single
// allocation beyond the limit.
#include "AllocationWatch.h"
#include "Mutations.h"
#include "Readers.h"

#include "platform/Bitmap.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// The largest plan at 4 bytes per pixel, with 16 MiB to spare. The
// sanitizer build sets the same limit as ASAN_OPTIONS=max_allocation_size_mb.
constexpr std::size_t kAllocationLimit =
    std::size_t(planlimit::MaxPlanSide) * planlimit::MaxPlanSide * 4 + (std::size_t(16) << 20);
// Damaged copies per reader.
constexpr int kMutations = 3000;
constexpr uint64_t kSeed = 20261215;

QList<QByteArray> corpusOf(const fuzzing::Reader& reader)
{
    QList<QByteArray> inputs = reader.seeds();
    QStringList files;
    QDirIterator it(QStringLiteral(HORTIPLAN_FUZZ_CORPUS) + QLatin1Char('/') + QLatin1String(reader.name),
                    QDir::Files);
    while (it.hasNext())
        files << it.next();
    files.sort();
    for (const QString& name : files) {
        QFile f(name);
        // The checked-in seeds are the writers' output when they were made;
        // what the writers make today comes first, without repeats.
        if (f.open(QIODevice::ReadOnly))
            if (const QByteArray bytes = f.readAll(); !inputs.contains(bytes))
                inputs << bytes;
    }
    return inputs;
}

// Keeps a failing input where it can be minimised and added to the corpus.
QString keep(const fuzzing::Reader& reader, int index, const QByteArray& input)
{
    const QString dir = QDir::temp().filePath(QStringLiteral("hortiplan-replay-faults"));
    QDir().mkpath(dir);
    const QString path = QDir(dir).filePath(QStringLiteral("%1-%2.bin").arg(QLatin1String(reader.name)).arg(index));
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(input);
    return path;
}

class Replay : public ::testing::TestWithParam<const char*> {
protected:
    static void SetUpTestSuite() { fuzzing::PrepareReaders(); }
};

TEST_P(Replay, EveryInputIsAcceptedAndReadsBackOrRejectedWithAMessage)
{
    const fuzzing::Reader* reader = fuzzing::FindReader(QLatin1String(GetParam()));
    ASSERT_NE(reader, nullptr);
    const QList<QByteArray> corpus = corpusOf(*reader);
    // What the writers make today must read; a checked-in input that once
    // found a fault may be one the reader now refuses.
    const qsizetype written = reader->seeds().size();
    ASSERT_FALSE(corpus.isEmpty());
    const QList<QByteArray> inputs = corpus + fuzzing::Mutations(corpus, kMutations, kSeed);

    int accepted = 0, reported = 0;
    for (int i = 0; i < inputs.size(); ++i) {
        allocwatch::Reset();
        fuzzing::Outcome o;
        try {
            o = reader->read(inputs[i]);
        } catch (const std::exception& e) {
            o.fault = QStringLiteral("threw: ") + QString::fromUtf8(e.what());
        }
        QString problem = o.fault;
        if (problem.isEmpty() && allocwatch::Available() && allocwatch::Largest() > kAllocationLimit)
            problem = QStringLiteral("allocated %1 bytes at once").arg(allocwatch::Largest());
        if (i < written && !o.accepted && problem.isEmpty())
            problem = QStringLiteral("a corpus input written by the program is rejected: ") + o.message;
        if (!problem.isEmpty() && reported++ < 10)
            ADD_FAILURE() << reader->name << " input " << i << ": " << problem.toStdString() << " (kept as "
                          << keep(*reader, i, inputs[i]).toStdString() << ")";
        accepted += o.accepted;
    }
    EXPECT_EQ(reported, 0);
    // The damaged copies reach both ends: some still read, most are refused.
    EXPECT_GT(accepted, corpus.size()) << "no damaged input was accepted";
    if (reader->refuses) {
        EXPECT_LT(accepted, inputs.size()) << "no damaged input was refused";
    }
    RecordProperty("inputs", int(inputs.size()));
    RecordProperty("accepted", accepted);
    std::printf("%s: %lld inputs, %d accepted, %lld rejected\n", reader->name, qlonglong(inputs.size()), accepted,
                qlonglong(inputs.size() - accepted));
}

INSTANTIATE_TEST_SUITE_P(Readers, Replay,
                         ::testing::Values("project", "drawing", "imagelist", "bmp", "estimate", "setup", "drawsetup",
                                           "groups", "constants", "clipart", "object", "pricecsv", "palette",
                                           "customcolours", "gps", "plantprices", "dxf"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
