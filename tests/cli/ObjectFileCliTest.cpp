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

// Fills in the corner fields and the bounds from the same four numbers, because the item is never
// drawn here and so gets neither from a mouse drag. The caller owns the result.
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
    // Both boxes are handed over by unique_ptr, so the combined object owns them from here on.
    OL_Combine combined(box(10, 10, 40, 30), box(30, 20, 60, 50));
    combined.ItemName = QStringLiteral("Beds");
    const QString file = dir.filePath("beds.ido");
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
    // Index 2 is the right edge. The second box was made from 30, 20, 60, 50 and the first would
    // give 40, so this also proves the order of the components.
    EXPECT_EQ(components[1].toObject()["bounds"].toArray()[2].toInt(), 60);

    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const QByteArray bytes = f.readAll();
    // Drops the last 10 bytes, so the start of the file is still that of a valid object. ReadWrite
    // is needed because QFile cannot resize a file opened for reading only, and closing makes sure
    // the tool sees the new length.
    f.resize(bytes.size() - 10);
    f.close();
    const CliRun bad = runCli({"info", file}, dir.path());
    EXPECT_NE(bad.exitCode, 0);
    EXPECT_TRUE(bad.err.contains("Error in IDO file")) << bad.err.toStdString();
}

TEST(ObjectFileCli, InfoReadsEachInstalledBlockFile)
{
    QTemporaryDir dir;
    // An empty result counts as success, as with objectfile::Write above.
    ASSERT_TRUE(blockfiles::WriteMissing(dir.filePath("Ido")).isEmpty());
    for (const QString& name : blockfiles::Names()) {
        const CliRun r = runCli({"info", QDir(dir.filePath("Ido")).filePath(name)}, dir.path());
        ASSERT_EQ(r.exitCode, 0) << name.toStdString() << r.err.toStdString();
        const QJsonObject o = QJsonDocument::fromJson(r.out).object();
        EXPECT_EQ(o["file"].toString(), QStringLiteral("object"));
        EXPECT_EQ(o["object"].toObject()["class"].toString(), QStringLiteral("OL_Combine"));
        // Only a lower limit is set, so blocks may differ in their number of parts; the name in
        // the message tells which one failed.
        EXPECT_GE(o["object"].toObject()["components"].toArray().size(), 2) << name.toStdString();
    }
}

} // namespace
