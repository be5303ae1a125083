// hortiplan-cli info on object files: the object with its components, and a
// file that is no object refused.
#include "drawing/items/Shapes.h"
#include "drawing/model/BlockFiles.h"
#include "drawing/model/Combine.h"
#include "drawing/model/ObjectFile.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include "CliRun.h"

#include <gtest/gtest.h>

namespace {

// Sets the corner fields and the bounds to the same values, so a test can expect exactly the
// numbers it passed. The caller owns the item until it is moved into a combination.
std::unique_ptr<OL_Rectangle> box(int l, int t, int r, int b)
{
    auto item = std::make_unique<OL_Rectangle>();
    item->X1 = l;
    item->Y1 = t;
    item->X2 = r;
    item->Y2 = b;
    item->SetBounds(l, t, r, b);
    item->Visible = 1;
    return item;
}

TEST(ObjectFileCli, InfoShowsTheObjectWithItsComponentsAndRefusesADamagedFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The second box has its right edge at 60, the number looked for below as entry 2 of its
    // bounds.
    OL_Combine combined(box(10, 10, 40, 30), box(30, 20, 60, 50));
    combined.ItemName = QStringLiteral("Beds");
    const QString file = dir.filePath("beds.ido");
    // Write returns a message, and an empty one means success.
    ASSERT_TRUE(objectfile::Write(file, combined).isEmpty());

    const CliRun r = runCli({"info", file}, dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonObject o = QJsonDocument::fromJson(r.out).object();
    EXPECT_EQ(o["file"].toString(), QStringLiteral("object"));
    const QJsonObject object = o["object"].toObject();
    EXPECT_EQ(object["class"].toString(), QStringLiteral("OL_Combine"));
    EXPECT_EQ(object["item_name"].toString(), QStringLiteral("Beds"));
    const QJsonArray components = object["components"].toArray();
    ASSERT_EQ(components.size(), 2);
    EXPECT_EQ(components[0].toObject()["class"].toString(), QStringLiteral("OL_Rectangle"));
    EXPECT_EQ(components[1].toObject()["bounds"].toArray()[2].toInt(), 60);

    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const QByteArray bytes = f.readAll();
    // Only the last 10 bytes go, so the file still starts like a proper object and the damage
    // shows only when reading runs out of data.
    f.resize(bytes.size() - 10);
    // Closed before the tool starts, so that it opens the shortened file.
    f.close();
    const CliRun bad = runCli({"info", file}, dir.path());
    EXPECT_NE(bad.exitCode, 0);
    EXPECT_TRUE(bad.err.contains("Error in IDO file")) << bad.err.toStdString();
}

// A combination of combinations is listed as stored: each combination with
// its own two components, not the leaves under the top one.
TEST(ObjectFileCli, InfoListsNestedCombinationsAsTheyAreStored)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto left = std::make_unique<OL_Combine>(box(10, 10, 20, 20), box(30, 10, 40, 20));
    left->ItemName = QStringLiteral("Left");
    auto right = std::make_unique<OL_Combine>(box(50, 10, 60, 20), box(70, 10, 80, 20));
    right->ItemName = QStringLiteral("Right");
    OL_Combine top(std::move(left), std::move(right));
    const QString file = dir.filePath("labels.ido");
    ASSERT_TRUE(objectfile::Write(file, top).isEmpty());

    const CliRun r = runCli({"info", file}, dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonArray components = QJsonDocument::fromJson(r.out).object()["object"].toObject()["components"].toArray();
    ASSERT_EQ(components.size(), 2);
    const char* names[] = {"Left", "Right"};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const QJsonObject part = components[i].toObject();
        EXPECT_EQ(part["class"].toString(), QStringLiteral("OL_Combine"));
        EXPECT_EQ(part["item_name"].toString(), QString::fromLatin1(names[i]));
        const QJsonArray leaves = part["components"].toArray();
        ASSERT_EQ(leaves.size(), 2);
        EXPECT_EQ(leaves[0].toObject()["class"].toString(), QStringLiteral("OL_Rectangle"));
        // The second leaf starts at 30 in Left and at 70 in Right, which is 30 + 40 * i. Swapped
        // or flattened combinations would give other numbers.
        EXPECT_EQ(leaves[1].toObject()["bounds"].toArray()[0].toInt(), 30 + 40 * i);
        // A plain object has no "components" key at all, not an empty list. The loop in the next
        // test relies on this to find where the listing ends.
        EXPECT_FALSE(leaves[0].toObject().contains("components"));
    }
}

// Objects combined one by one nest as deep as they are many: the listing
// stops at a depth and says how many objects lie below.
TEST(ObjectFileCli, InfoCapsTheDepthOfNestedCombinationsWithANote)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    constexpr int objects = 60;
    // Held by the base type, because the chain starts as a rectangle and is a combination from the
    // first pass on.
    std::unique_ptr<OL_DrawItem> chain = box(0, 0, 5, 5);
    for (int i = 1; i < objects; ++i)
        chain = std::make_unique<OL_Combine>(std::move(chain), box(i, 0, i + 5, 5));
    // 60 objects make 59 combinations, one inside the other. The outermost holds the box of i = 59
    // as its second component and the other 58 combinations under its first.
    const QString file = dir.filePath("chain.ido");
    ASSERT_TRUE(objectfile::Write(file, *chain).isEmpty());

    const CliRun r = runCli({"info", file}, dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    QJsonObject level = QJsonDocument::fromJson(r.out).object()["object"].toObject();
    int depth = 0;
    int listedLeaves = 0;
    // Walks down the first components, from the newest combination to older ones. Each level
    // listed adds one leaf, so depth and listedLeaves grow together, and the walk stops at the
    // first object without a component list.
    while (level.contains("components")) {
        const QJsonArray parts = level["components"].toArray();
        ASSERT_EQ(parts.size(), 2) << depth;
        // The newest object is the second component, a leaf.
        EXPECT_EQ(parts[1].toObject()["class"].toString(), QStringLiteral("OL_Rectangle"));
        ++listedLeaves;
        level = parts[0].toObject();
        ++depth;
    }
    EXPECT_GT(depth, 8);
    // A complete listing would go through all 59 combinations; ending earlier shows that the cap
    // took effect.
    EXPECT_LT(depth, objects - 1);
    // The walk ended on a combination, not on the innermost rectangle, so components were left out
    // here and the note has to say so.
    EXPECT_EQ(level["class"].toString(), QStringLiteral("OL_Combine"));
    EXPECT_FALSE(level["note"].toString().isEmpty());
    // Nothing may be lost from the count: with 10 levels listed, 10 leaves are seen and the note
    // must report the other 50, together 60. The check holds for whatever depth the cap is set to.
    EXPECT_EQ(level["objects_not_listed"].toInt() + listedLeaves, objects);
}

TEST(ObjectFileCli, InfoReadsEachInstalledBlockFile)
{
    QTemporaryDir dir;
    // The directory is new, so no block file is there yet and each one has to be written.
    ASSERT_TRUE(blockfiles::WriteMissing(dir.filePath("Ido")).isEmpty());
    // The loop follows Names(), so a block file added to that list is checked here without a
    // change to the test.
    for (const QString& name : blockfiles::Names()) {
        const CliRun r = runCli({"info", QDir(dir.filePath("Ido")).filePath(name)}, dir.path());
        ASSERT_EQ(r.exitCode, 0) << name.toStdString() << r.err.toStdString();
        const QJsonObject o = QJsonDocument::fromJson(r.out).object();
        EXPECT_EQ(o["file"].toString(), QStringLiteral("object"));
        EXPECT_EQ(o["object"].toObject()["class"].toString(), QStringLiteral("OL_Combine"));
        EXPECT_GE(o["object"].toObject()["components"].toArray().size(), 2) << name.toStdString();
    }
}

} // namespace
