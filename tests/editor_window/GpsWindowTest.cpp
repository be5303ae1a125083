// Insert > GPS Data: the "Plot GPS Data" dialog and the plotting it starts.
#include "EditorWindowSupport.h"

#include "drawing/items/GpsData.h"
#include "editor/dialogs/TF_PointData.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// Tests the dialog alone, without an editor: its start values, the rule behind OK, the Browse
// button and the settings read out of it.
TEST(PointDataDialog, ShowsItsDefaultsAndEnablesOkOnlyWithFileLongitudeAndLatitude)
{
    ScriptedUi ui;
    TF_PointData d;
    EXPECT_EQ(d.windowTitle(), "Plot GPS Data");
    EXPECT_EQ(d.ED_Longitude->text(), "75.4");
    EXPECT_EQ(d.ED_Latitude->text(), "111");
    EXPECT_EQ(d.ED_FileName->text(), "");
    EXPECT_TRUE(d.ED_FileName->isReadOnly());
    EXPECT_EQ(d.BitBtn3->text(), "Browse");
    EXPECT_EQ(d.CB_Rotate->text(), "Rotate Points 90 Degrees");
    EXPECT_FALSE(d.CB_Rotate->isChecked());
    EXPECT_EQ(d.CB_Dynamic->text(), "Scale Dynamicaly");
    EXPECT_TRUE(d.CB_Dynamic->isChecked());
    EXPECT_EQ(d.BBUT_Cancel->text(), "Cancel");
    QStringList labels;
    for (const QLabel* l : d.findChildren<QLabel*>())
        labels << l->text();
    for (const char* caption : {"km / Degree Logitude", "km / Degree Latitude", "Data File"})
        EXPECT_TRUE(labels.contains(QLatin1String(caption))) << caption;
    EXPECT_FALSE(d.BBUT_OK->isEnabled());

    // OK asks only that the three texts are not empty. The last case shows that they need not be
    // numbers: "x" and "y" are accepted.
    const struct {
        const char* file;
        const char* longitude;
        const char* latitude;
        bool ok;
    } cases[] = {{"f", "75.4", "111", true}, {"", "75.4", "111", false}, {"f", "", "111", false},
                 {"f", "75.4", "", false},  {"f", "x", "y", true}};
    for (const auto& c : cases)
        EXPECT_EQ(TF_PointData::CanPlot(c.file, c.longitude, c.latitude), c.ok)
            << c.file << "|" << c.longitude << "|" << c.latitude;

    // "Browse" fills the file box (no filter); cancelled, it keeps the file.
    ui.chooseFile(QStringLiteral("/data/points.txt"));
    d.BitBtn3->click();
    ASSERT_EQ(ui.fileDialogs.size(), 1u);
    EXPECT_FALSE(ui.fileDialogs[0].save);
    EXPECT_TRUE(ui.fileDialogs[0].dialog.filter.isEmpty());
    EXPECT_EQ(d.FileName(), "/data/points.txt");
    EXPECT_TRUE(d.BBUT_OK->isEnabled());
    ui.chooseFile(std::nullopt);
    d.BitBtn3->click();
    EXPECT_EQ(d.FileName(), "/data/points.txt");
    // The OK button follows each edit at once, whether the box is emptied or filled from code.
    d.ED_Latitude->clear();
    EXPECT_FALSE(d.BBUT_OK->isEnabled());
    d.ED_Latitude->setText("110.5");
    EXPECT_TRUE(d.BBUT_OK->isEnabled());

    d.ED_Longitude->setText("abc");  // not a number: 0
    d.CB_Rotate->setChecked(true);
    d.CB_Dynamic->setChecked(false);
    const GpsImportSettings s = d.Settings();
    EXPECT_EQ(s.KmPerDegreeX, 0);
    EXPECT_NEAR(double(s.KmPerDegreeY), 110.5, 1e-9);
    EXPECT_TRUE(s.Rotate);
    EXPECT_FALSE(s.Dynamic);
}

class GpsWindowTest : public EditorWindowTest {
public:
    // Every call writes to the same path and truncates it, so a second call replaces the first
    // file. The bytes go out as given, line ends included, and the file is closed when f goes out
    // of scope on return.
    QString file(const QByteArray& bytes)
    {
        const QString path = dir.filePath("points.txt");
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return path;
    }
    // The dialog answered with the file from "Browse", rotate as given.
    void answerDialog(const QString& path, bool rotate, int result = 1)
    {
        // Queued first, because the Browse click inside the dialog takes this answer.
        ui.chooseFile(path);
        // The returned value ends the dialog: 1 accepts, 0 cancels. Browse is clicked in both
        // cases, so the queued file is used up and the fixture's check for leftover answers holds
        // even for a cancelled dialog.
        ui.onModal([rotate, result](QWidget& w) {
            auto& d = dynamic_cast<TF_PointData&>(w);
            d.BitBtn3->click();
            EXPECT_TRUE(d.BBUT_OK->isEnabled());
            d.CB_Rotate->setChecked(rotate);
            return result;
        });
    }
    QTemporaryDir dir;
};

// The file holds two items and the user is asked about each. Item a is refused and item b taken,
// so one object must result, built from the second header's rows.
TEST_F(GpsWindowTest, InsertGpsDataAsksForEachItemAndPlotsTheAcceptedOnes)
{
    const QString path = file("header,a,1\r\ndata,0,0\r\ndata,0.002,0\r\ndata,0.002,0.002\r\n"
                              "header,b,2\r\ndata,0.003,0\r\ndata,0.004,0.001\r\n");
    answerDialog(path, true);
    // Answers are used in the order of the questions: No for item 1, Yes for item 2.
    ui.answer(MsgResult::No);
    ui.answer(MsgResult::Yes);
    trigger("M_GpsData");
    EXPECT_EQ(ui.modalWindows, std::vector<QString>({"TF_PointData"}));
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].text, "Include Item #1 ?");
    EXPECT_EQ(ui.messages[1].text, "Include Item #2 ?");
    EXPECT_EQ(ui.messages[0].icon, MsgIcon::Confirmation);
    EXPECT_EQ(ui.messages[0].buttons, MsgButtons::YesNo);
    // The busy state must have been entered at least once; that it was also left is checked when
    // the fixture is destroyed.
    EXPECT_GE(ui.maxBusyDepth, 1);
    ASSERT_EQ(objects().Count(), 1);
    const auto* o = dynamic_cast<const OL_GPSData*>(objects().Item(0));
    ASSERT_NE(o, nullptr);
    // Rotation is kept as a flag. The stored X is still the first number of the row, as the check
    // on GpsX shows.
    EXPECT_EQ(o->SwapXY, 1);
    EXPECT_EQ(o->PointCount, 3);
    // 0.003 is the first value of item b. Item a starts at 0, so this also proves that the refused
    // item was not the one plotted.
    EXPECT_NEAR(o->GpsX[0], 0.003, 1e-9);
}

TEST_F(GpsWindowTest, AFileThatCannotBeUsedIsReportedAndCancelDoesNothing)
{
    answerDialog(file("header,a,1\r\ndata,0,0\r\ndata,east,0\r\n"), false);
    trigger("M_GpsData");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].icon, MsgIcon::Error);
    EXPECT_TRUE(ui.messages[0].text.startsWith("GPS File Error\nLine 3: ")) << ui.messages[0].text.toStdString();
    EXPECT_EQ(objects().Count(), 0);

    // This file is usable but the dialog returns 0, so neither an object nor a question may
    // follow. The message count stays at 1, from the error above.
    answerDialog(file("header,a,1\r\ndata,0,0\r\n"), false, 0);
    trigger("M_GpsData");
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(objects().Count(), 0);
}

} // namespace
