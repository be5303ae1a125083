// The editor's files out on a disk that refuses them: the window shows the
// message why, the old file stays, the drawing stays as it was, and a save
// to a good place afterwards works.
#include "EditorWindowSupport.h"

#include "FailingDisk.h"
#include "TestFiles.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

struct Export {
    const char* name;
    const char* action;
    const char* file;
    bool needsSelection;
    bool prints = false;  // through the print dialog's PDF printer
};

const Export kExports[] = {
    {"DrawFile", "M_ExportDrawFile", "plan.drw", false},
    {"Bitmap", "M_ExportBitmap", "plan.bmp", false},
    {"WorkImage", "M_WorkToFile", "work.bmp", false},
    {"ObjectFile", "PM_SaveAsIdoFile", "bed.ido", true},
    {"PrintToPdf", "M_Print", "plan.pdf", false, true},
};

void PrintTo(const Export& e, std::ostream* os) { *os << e.name; }

const QByteArray kOld(25 * 1024, 'o');

class FailedExport : public EditorWindowTest, public ::testing::WithParamInterface<Export> {
protected:
    void SetUp() override
    {
        tool("SpeedButton7");
        drag({40, 40}, {160, 120});
        click({160, 120}, Qt::RightButton);
        ASSERT_EQ(objects().Count(), 1);
        Bitmap work(100, 60, pixfmt::Bits24);
        editor->Images().SetWorkImage(work, 2);
        if (GetParam().needsSelection) {
            tool("SpeedButton23");
            click({100, 80});
            ASSERT_TRUE(editor->Editor().HasSelection());
        }
        drawn = editor->PlanBitmap().toImage32();
    }

    // The export to `file`, answered through the scripted dialogs.
    void exportTo(const QString& file)
    {
        if (GetParam().prints)
            ui.printToPdf(file);
        else
            ui.chooseFile(file);
        trigger(GetParam().action);
    }

    void expectRefused(const QString& dir, const QStringList& before, const char* cause)
    {
        const QString file = dir + QLatin1Char('/') + QLatin1String(GetParam().file);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].icon, MsgIcon::Error);
        EXPECT_EQ(ui.messages[0].text,
                  QLatin1String(cause) + file + QStringLiteral(" was not saved; the previous version is unchanged."));
        EXPECT_EQ(readFile(file), kOld);
        EXPECT_EQ(filesIn(dir), before) << "a temporary file was left behind";
        // The drawing is untouched and saves to a good place.
        EXPECT_EQ(objects().Count(), 1);
        EXPECT_EQ(editor->PlanBitmap().toImage32(), drawn);
        const QString good = home.file(QLatin1String(GetParam().file));
        exportTo(good);
        EXPECT_EQ(ui.messages.size(), 1u) << ui.messages.back().text.toStdString();
        EXPECT_GT(QFileInfo(good).size(), 0);
    }

    QImage drawn;
};

TEST_P(FailedExport, AFileSizeLimitShowsWhyAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QLatin1String(GetParam().file));
    ASSERT_TRUE(writeFile(file, kOld));
    const QStringList before = filesIn(dir.path());
    {
        FileSizeLimit limit(16);  // a few bytes reach the disk, the rest are refused
        exportTo(file);
    }
    expectRefused(dir.path(), before, "The file is larger than this disk or this session allows: ");
}

TEST_P(FailedExport, AFullDiskShowsWhyAndKeepsTheOldFile)
{
    SmallDisk disk(200);
    if (!disk.isMounted())
        GTEST_SKIP() << "a small disk can be mounted only by root";
    const QString file = disk.path() + QLatin1Char('/') + QLatin1String(GetParam().file);
    ASSERT_TRUE(writeFile(file, kOld));
    disk.fillUp();
    const QStringList before = filesIn(disk.path());
    exportTo(file);
    expectRefused(disk.path(), before, "The disk is full: ");
}

INSTANTIATE_TEST_SUITE_P(Exports, FailedExport, ::testing::ValuesIn(kExports),
                         [](const ::testing::TestParamInfo<Export>& info) { return std::string(info.param.name); });

} // namespace
