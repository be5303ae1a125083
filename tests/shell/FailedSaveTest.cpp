// Every writer of the program on a disk that refuses the file: the old file
// stays byte for byte, the writer says so in one message, and no temporary
// file is left beside it. The same writers on a good disk save, so none of
// the failures below is a writer that never wrote anything.

#include "clipart/ClipArtSetWriter.h"
#include "drawing/items/Shapes.h"
#include "drawing/model/BlockFiles.h"
#include "drawing/model/CurrentDrawing.h"
#include "drawing/model/DrawItemList.h"
#include "drawing/model/DrawingData.h"
#include "drawing/model/ImageList.h"
#include "drawing/model/ObjectFile.h"
#include "drawing/model/Scale.h"
#include "estimate/EstimateConstants.h"
#include "estimate/EstimateDatabase.h"
#include "estimate/PriceCsv.h"
#include "estimate/PriceDatabaseSettings.h"
#include "platform/Bitmap.h"
#include "platform/RtfBuilder.h"
#include "platform/ui/PdfPrint.h"
#include "project/VEKFile.h"
#include "settings/DataHomeSeed.h"
#include "settings/DrawSetup.h"
#include "settings/GroupsFile.h"
#include "settings/Palette.h"
#include "settings/SetupData.h"
#include "shell/HelpTexts.h"

#include "FailingDisk.h"
#include "TestFiles.h"
#include "TestHome.h"

#include <QDirIterator>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace {

using Messages = QStringList;
using SaveAction = std::function<Messages()>;

// One row of the table below. The split between arrange and the action it returns lets a test
// prepare everything while writing still works and then let the save alone meet the failing disk.
struct Writer {
    const char* name;
    // The files the writer makes in the folder.
    std::function<QStringList(const QString& dir)> files;
    // True when it writes over a file that is there; false for the copies
    // that only fill in what is missing.
    bool replaces;
    // Sets up what the writer needs (outside the failing disk) and returns
    // the save itself.
    std::function<SaveAction(const QString& dir)> arrange;
};

// These overloads bring the writers' different results to one form: an empty list for success,
// otherwise the messages. A test can then compare the number of messages without knowing the
// writer.
Messages of(const QString& message) { return message.isEmpty() ? Messages{} : Messages{message}; }
Messages of(const SettingsResult& r) { return r.ok ? Messages{} : r.messages; }
Messages of(const SaveResult& r) { return of(r.message); }

// The name is joined with a plain slash, the form QDirIterator also returns, because the tests
// compare these paths with the listing as text.
QString in(const QString& dir, const char* name) { return dir + QLatin1Char('/') + QLatin1String(name); }

std::unique_ptr<OL_Rectangle> bed()
{
    auto item = std::make_unique<OL_Rectangle>();
    item->X1 = 10;
    item->Y1 = 10;
    item->X2 = 60;
    item->Y2 = 40;
    item->SetBounds(10, 10, 60, 40);
    item->Visible = 1;
    return item;
}

// A drawing with one bed on a small plan, written as a draw file.
struct SmallDrawing {
    // The data object is given the addresses of the four members before it, so they must live as
    // long as it does. Members are destroyed in reverse order, and data, declared last, goes
    // first. A copy of this struct would still point into the original.
    OL_DrawItemList objects;
    O_ImageList images;
    Bitmap plan{120, 90, pixfmt::Bits24};
    O_Scale scale{96};
    OL_DrawingData data;
    SmallDrawing()
    {
        data.SetParts(&objects, &images, &plan, &scale);
        objects.Add(bed(), false);
    }
};

RtfBuilder report()
{
    RtfBuilder b;
    b.SetFontName(QStringLiteral("Arial"));
    for (int i = 0; i < 40; ++i)
        b.AddLine(QStringLiteral("Oak\t%1\t12.50").arg(i));
    return b;
}

Bitmap picture()
{
    Bitmap b(32, 24, pixfmt::Bits24);
    b.canvas().setPixel(3, 4, 0x00AA00);
    return b;
}

// Every test of the suite runs once for each row, so a new writer needs a row here and no new
// test. The returned actions capture the folder by value, because they run after arrange has
// returned and its reference parameter may be gone.
const Writer kWriters[] = {
    {"Project", [](const QString& d) { return QStringList{in(d, "job.vek")}; }, true,
     [](const QString& d) -> SaveAction {
         return [d] {
             OL_VEKFile project;
             QString why;
             return project.SaveAs(in(d, "job.vek"), &why) ? Messages{} : Messages{why};
         };
     }},
    {"DrawFile", [](const QString& d) { return QStringList{in(d, "plan.drw")}; }, true,
     [](const QString& d) -> SaveAction {
         return [d] {
             SmallDrawing drawing;
             const DrawingResult r = drawing.data.WriteDrawFile(in(d, "plan.drw"));
             return r ? Messages{} : Messages{r.OneLine()};
         };
     }},
    {"ObjectFile", [](const QString& d) { return QStringList{in(d, "bed.ido")}; }, true,
     [](const QString& d) -> SaveAction { return [d] { return of(objectfile::Write(in(d, "bed.ido"), *bed())); }; }},
    {"BlockFiles",
     [](const QString& d) {
         // The list comes from the writer's own names, so a block file added there is expected
         // here without a change to this row.
         QStringList files;
         for (const QString& name : blockfiles::Names())
             files << d + QLatin1Char('/') + name;
         return files;
     },
     false, [](const QString& d) -> SaveAction { return [d] { return blockfiles::WriteMissing(d); }; }},
    {"SetupFile", [](const QString& d) { return QStringList{O_SetupData::DefaultFileName(d)}; }, true,
     [](const QString& d) -> SaveAction {
         // The folder is made while the disk still accepts it, so the later refusal concerns the
         // file and not a missing folder. An empty folder does not disturb the comparisons, since
         // allFiles lists files and no folders.
         QDir().mkpath(d + QStringLiteral("/Setup"));
         return [d] { return of(O_SetupData(d).Save()); };
     }},
    {"DrawSetupFile", [](const QString& d) { return QStringList{DrawSetupFilePath(d)}; }, true,
     [](const QString& d) -> SaveAction {
         QDir().mkpath(QFileInfo(DrawSetupFilePath(d)).absolutePath());
         return [d] { return of(SaveDrawSetupFile(d, DrawSetup())); };
     }},
    {"GroupsFile", [](const QString& d) { return QStringList{GroupsFilePath(d)}; }, true,
     [](const QString& d) -> SaveAction {
         return [d] { return of(WriteGroupsFile(d, {QStringLiteral("Trees"), QStringLiteral("Shrubs")})); };
     }},
    {"PaletteFile", [](const QString& d) { return QStringList{PaletteFilePath(d)}; }, true,
     [](const QString& d) -> SaveAction { return [d] { return of(Palette::Starter().Save(d)); }; }},
    {"ConstantsFile", [](const QString& d) { return QStringList{ConstantsFilePath(d)}; }, true,
     [](const QString& d) -> SaveAction {
         return [d] {
             const ConstantsFileResult r = SaveConstantsFile(ConstantsFilePath(d), EstimateConstants());
             return r.ok ? Messages{} : Messages{r.message};
         };
     }},
    {"ClipArtSet",
     [](const QString& d) {
         // One save makes all four files, yet a refusal must give a single message and leave all
         // four old versions as they were. A writer that replaced the first file and failed at the
         // second would be caught.
         return QStringList{in(d, "Trees.dat"), in(d, "Trees.itm"), in(d, "Trees.ref"), in(d, "Trees.cat")};
     },
     true,
     [](const QString& d) -> SaveAction {
         return [d] {
             const std::vector<ClipArtSetCategory> set = {
                 {QStringLiteral("Deciduous"), {{QStringLiteral("Oak"), QStringLiteral("oak"), picture().toBmp()}}}};
             return of(WriteClipArtSet(d, QStringLiteral("Trees"), set));
         };
     }},
    {"Picture", [](const QString& d) { return QStringList{in(d, "plan.bmp")}; }, true,
     [](const QString& d) -> SaveAction { return [d] { return of(picture().saveFile(in(d, "plan.bmp"))); }; }},
    {"WorkImage", [](const QString& d) { return QStringList{in(d, "work.bmp")}; }, true,
     [](const QString& d) -> SaveAction {
         return [d] {
             O_ImageList images;
             // The work image is set inside the action, in memory, so the file written by
             // SaveWorkImage is the one thing the disk can refuse.
             images.SetWorkImage(picture(), 3);
             return of(images.SaveWorkImage(in(d, "work.bmp")));
         };
     }},
    {"RtfReport", [](const QString& d) { return QStringList{in(d, "report.rtf")}; }, true,
     [](const QString& d) -> SaveAction {
         return [d] {
             QString why;
             return report().SaveRtf(in(d, "report.rtf"), &why) ? Messages{} : Messages{why};
         };
     }},
    {"TextReport", [](const QString& d) { return QStringList{in(d, "report.txt")}; }, true,
     [](const QString& d) -> SaveAction {
         return [d] {
             QString why;
             return report().SaveText(in(d, "report.txt"), &why) ? Messages{} : Messages{why};
         };
     }},
    {"PdfReport", [](const QString& d) { return QStringList{in(d, "report.pdf")}; }, true,
     [](const QString& d) -> SaveAction {
         return [d] {
             QString why;
             return report().SavePdf(in(d, "report.pdf"), &why) ? Messages{} : Messages{why};
         };
     }},
    {"PriceExport", [](const QString& d) { return QStringList{in(d, "Type1.csv")}; }, true,
     [](const QString& d) -> SaveAction {
         // The database lives on a good disk; only the export is refused.
         auto where = std::make_shared<QTemporaryDir>();
         auto db = std::make_shared<EstimateDatabase>(where->path(), EstimateDatabase::Mode::ReadWrite);
         EXPECT_TRUE(db->Open()) << db->LastError().toStdString();
         EXPECT_TRUE(db->WriteSamplePriceList()) << db->LastError().toStdString();
         // The action holds shared pointers to both the folder and the database. Without the
         // folder's pointer the QTemporaryDir would delete the database's directory as soon as
         // arrange returned, before the export runs.
         return [d, where, db] {
             const PriceCsvResult r = ExportPriceTable(*db, *FindPriceTable(QStringLiteral("Type1")), in(d, "Type1.csv"));
             return r.ok ? Messages{} : Messages{r.message};
         };
     }},
    {"PriceDatabaseChoice", [](const QString& d) { return QStringList{in(d, "Hortiplan.ini")}; }, true,
     [](const QString& d) -> SaveAction {
         return [d] {
             PriceDatabaseSettings s;
             s.driver = PriceDatabaseSettings::Driver::PostgreSQL;
             s.host = QStringLiteral("pricesrv.local");
             s.database = QStringLiteral("hortiplan");
             return of(s.writeIni(in(d, "Hortiplan.ini")));
         };
     }},
    {"DataHomeSeed", [](const QString& d) { return QStringList{in(d, "Setup/site.cfg")}; }, false,
     [](const QString& d) -> SaveAction {
         auto seed = std::make_shared<QTemporaryDir>();
         QDir().mkpath(seed->filePath(QStringLiteral("Setup")));
         // The seed file is written during arrange, before a limit or a full disk applies, so the
         // copy is what fails. Its 4000 bytes are far above the 8 that the size limit test lets
         // through.
         EXPECT_TRUE(writeFile(seed->filePath(QStringLiteral("Setup/site.cfg")), QByteArray(4000, 's')));
         QDir().mkpath(d + QStringLiteral("/Setup"));
         // The captured seed pointer keeps the source folder on disk until the copy has run. Both
         // folders are passed with a closing slash.
         return [d, seed] { return of(SeedDataHome(seed->path() + QLatin1Char('/'), d + QLatin1Char('/'))); };
     }},
    {"HelpTexts",
     [](const QString& d) {
         QStringList files;
         // The expected names are read from the resources built into the program, one target file
         // for each entry. The iterator does not enter subfolders, so the file name alone is
         // enough for the target path.
         QDirIterator it(QStringLiteral(":/help"));
         while (it.hasNext()) {
             it.next();
             files << d + QLatin1Char('/') + it.fileName();
         }
         return files;
     },
     false, [](const QString& d) -> SaveAction { return [d] { return InstallHelpTexts(d + QLatin1Char('/')); }; }},
    {"PrintToPdfFile", [](const QString& d) { return QStringList{in(d, "printed.pdf")}; }, true,
     [](const QString& d) -> SaveAction {
         return [d] {
             QPrinter printer(QPrinter::HighResolution);
             printer.setOutputFormat(QPrinter::PdfFormat);
             printer.setOutputFileName(in(d, "printed.pdf"));
             // The callback draws on the device it is given, which need not be the printer itself,
             // and returns an empty text to report that drawing went well. The painter is
             // destroyed when the callback returns, which ends the painting before the file can be
             // completed.
             return of(PrintToPdfFile(printer, [](QPagedPaintDevice& device) {
                 QPainter p(&device);
                 p.drawLine(0, 0, 2000, 2000);
                 p.drawText(100, 100, QStringLiteral("Front garden"));
                 return QString();
             }));
         };
     }},
};

// Every file below the folder, so a temporary file anywhere is seen.
QStringList allFiles(const QString& dir)
{
    QStringList out;
    // Hidden and system files are listed too, since a temporary file often has a name starting
    // with a dot. QDirIterator promises no order, so the list is sorted to make two listings
    // comparable.
    QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << it.next();
    out.sort();
    return out;
}

// An old version each writer accepts to write over (the ini writer keeps the
// file's other groups, so its old version must be an ini file).
QByteArray oldContent(const QString& file)
{
    // The file's own path is part of the text, so two files of one writer have different old
    // contents and a mix-up between them is noticed. For an ini file the text becomes the value of
    // Note in the group [Other].
    const QByteArray text = "the previous version of " + file.toUtf8();
    return file.endsWith(QLatin1String(".ini")) ? "[Other]\nNote=" + text + "\n" : text;
}

class EveryWriter : public ::testing::TestWithParam<Writer> {
protected:
    TestHome home;  // the drawing and settings writers read the data home
    // The current drawing is shared by the whole process, so what an earlier test left in it is
    // cleared before a writer can read it. The data home already exists here, as members are built
    // before SetUp runs.
    void SetUp() override { CurrentDrawing::instance().reset(true, true, true); }

    // Puts the old versions in place; the files the folder holds then.
    QStringList putOldFiles(const QString& dir)
    {
        // For writers that only fill in missing files nothing is put in place and the returned
        // list is empty, unless the folder already held something.
        if (GetParam().replaces) {
            for (const QString& f : GetParam().files(dir)) {
                QDir().mkpath(QFileInfo(f).absolutePath());
                EXPECT_TRUE(writeFile(f, oldContent(f)));
            }
        }
        return allFiles(dir);
    }

    void expectRefused(const QString& dir, const QStringList& before, const Messages& messages, const char* cause)
    {
        // This has to be an ASSERT, as the next line takes messages[0]. It also refuses a second
        // message, so a writer of several files may not report each of them.
        ASSERT_EQ(messages.size(), 1) << messages.join(QLatin1Char('\n')).toStdString();
        const QString& m = messages[0];
        EXPECT_TRUE(m.contains(QLatin1String(cause))) << m.toStdString();
        EXPECT_TRUE(m.contains(QLatin1String(" was not saved"))) << m.toStdString();
        // The comparison works in both directions: a writer that replaces must say that the
        // previous version is unchanged, and one that fills in missing files must not claim a
        // previous version.
        EXPECT_EQ(m.endsWith(QLatin1String("; the previous version is unchanged.")), GetParam().replaces)
            << m.toStdString();
        if (GetParam().replaces) {
            for (const QString& f : GetParam().files(dir))
                EXPECT_EQ(readFile(f), oldContent(f)) << f.toStdString();
        }
        // Equal listings rule out a leftover temporary file, a partly written new file and a lost
        // old one. The list in before must come from allFiles, since the order counts.
        EXPECT_EQ(allFiles(dir), before) << "a file was left behind or removed";
    }
};

TEST_P(EveryWriter, SavesOnAGoodDisk)
{
    QTemporaryDir dir;
    const QString d = dir.path();
    putOldFiles(d);
    const SaveAction save = GetParam().arrange(d);
    const Messages messages = save();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    const QStringList files = GetParam().files(d);
    for (const QString& f : files) {
        EXPECT_TRUE(QFileInfo(f).size() > 0) << f.toStdString();
        // A writer that reported success but left the old file alone would fail here.
        EXPECT_NE(readFile(f), oldContent(f)) << f.toStdString();
    }
    QStringList expected = files;
    expected.sort();
    // The folder must hold the writer's files and nothing else, so a temporary file that stays
    // after a successful save is found as well.
    EXPECT_EQ(allFiles(d), expected);
}

TEST_P(EveryWriter, AFileSizeLimitKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString d = dir.path();
    // The old files and the arranged parts are written before the limit starts; under it they
    // would be refused themselves.
    const QStringList before = putOldFiles(d);
    const SaveAction save = GetParam().arrange(d);
    Messages messages;
    {
        // The limit covers the save alone. The inner block ends it before the checks, so that
        // reading, listing and reporting run under normal conditions.
        FileSizeLimit limit(8);  // a few bytes reach the disk, the rest are refused
        messages = save();
    }
    // No particular reason is asked for here, just the refusal; the full disk test also asks for
    // the reason.
    expectRefused(d, before, messages, "was not saved");
}

TEST_P(EveryWriter, AFullDiskKeepsTheOldFile)
{
    SmallDisk disk(512);
    if (!disk.isMounted())
        GTEST_SKIP() << "a small disk can be mounted only by root";
    const QString d = disk.path();
    putOldFiles(d);
    const SaveAction save = GetParam().arrange(d);
    // Filling comes last, after the old versions and the arranged parts have found their space.
    // The listing is taken after it, so anything fillUp puts into the folder counts as present
    // before the save.
    disk.fillUp();
    const QStringList before = allFiles(d);
    const Messages messages = save();
    expectRefused(d, before, messages, "The disk is full");
}

// GoogleTest finds this function through the namespace of Writer and prints the row's name in
// failure output, where it would otherwise print the bytes of the struct.
void PrintTo(const Writer& w, std::ostream* os) { *os << w.name; }

// The row's name becomes the end of the test's name, so names must be unique and hold just
// letters, digits and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Writers, EveryWriter, ::testing::ValuesIn(kWriters),
                         [](const ::testing::TestParamInfo<Writer>& info) { return std::string(info.param.name); });

} // namespace
