// Drawing > Import DXF: the dialog over a hand-written DXF file and the
// placing it starts, one step of the history; Drawing > Export DXF with
// pixel-only objects: images beside the file, or lines only.
#include "EditorWindowSupport.h"

#include "drawing/items/Dots.h"
#include "drawing/items/FreeHand.h"
#include "drawing/items/Lines.h"
#include "drawing/items/RasterSupport.h"
#include "drawing/items/Shapes.h"
#include "drawing/model/DxfImport.h"
#include "drawing/model/Scale.h"
#include "editor/dialogs/TF_DxfImport.h"
#include "editor/ui/TF_Draw2.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

namespace {

// A bed of 4 x 2 m, a tree of 0.5 m radius and a path, each on its layer,
// and a dimension the plan cannot hold; in metres unless units is empty.
QByteArray gardenDxf(const QString& units = QStringLiteral("6"))
{
    // A DXF file is made of pairs of lines: a group code and then its value.
    QString s = QStringLiteral("0\nSECTION\n2\nHEADER\n");
    if (!units.isEmpty())
        s += QStringLiteral("9\n$INSUNITS\n70\n%1\n").arg(units);
    s += QStringLiteral("0\nENDSEC\n0\nSECTION\n2\nENTITIES\n");
    // A closed polyline (code 70 is 1) through (1, 1), (5, 1), (5, 3) and (1, 3), which gives the
    // 4 x 2 bed.
    s += QStringLiteral("0\nLWPOLYLINE\n8\nBeds\n90\n4\n70\n1\n10\n1\n20\n1\n10\n5\n20\n1\n10\n5\n20\n3\n10\n1\n20\n3\n");
    // Centre (7, 2) and radius 0.5, so the tree reaches from 6.5 to 7.5 across and from 1.5 to 2.5
    // up.
    s += QStringLiteral("0\nCIRCLE\n8\nTrees\n10\n7\n20\n2\n30\n0\n40\n0.5\n");
    // From (1, 0) to (8, 0). This one line widens the extents to x = 8 and y = 0, so leaving its
    // layer out changes both measures.
    s += QStringLiteral("0\nLINE\n8\nPaths\n10\n1\n20\n0\n30\n0\n11\n8\n21\n0\n31\n0\n");
    // The dimension reaches up to y = 4, above everything else, so extents that counted it would
    // come out higher than 3.
    s += QStringLiteral("0\nDIMENSION\n8\nBeds\n2\n*D1\n10\n1\n20\n4\n30\n0\n11\n3\n21\n4\n31\n0\n70\n1\n13\n1\n23\n3\n"
                        "33\n0\n14\n5\n24\n3\n34\n0\n");
    s += QStringLiteral("0\nENDSEC\n0\nEOF\n");
    return s.toUtf8();
}

class DxfWindow : public EditorWindowTest {
public:
    // Writes the bytes into the test's own folder and returns the full path, ready to be given to
    // the file dialog.
    QString file(const QByteArray& bytes, const QString& name = QStringLiteral("garden.dxf"))
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return path;
    }
    // An entry's text is the layer's name, a space and something more. The space is part of the
    // match, so a longer name with the same beginning is not taken for it. Returns null when no
    // entry fits.
    static QListWidgetItem* layer(TF_DxfImport& d, const QString& name)
    {
        for (int i = 0; i < d.LB_Layers->count(); ++i)
            if (d.LB_Layers->item(i)->text().startsWith(name + QLatin1Char(' ')))
                return d.LB_Layers->item(i);
        return nullptr;
    }
    // The folder and what was written into it are deleted together with the test.
    QTemporaryDir dir;
};

TEST_F(DxfWindow, TheDialogShowsExtentsAndSizeAndPlacesTheCheckedLayersAsOneStep)
{
    ASSERT_EQ(objects().Count(), 0);
    ui.chooseFile(file(gardenDxf()));
    // The handler must return a value, which rules out the ASSERT macros, as they return nothing.
    // Hence EXPECT is used, with a return by hand where a null item would follow.
    ui.onModal([](QWidget& w) -> int {
        auto& d = dynamic_cast<TF_DxfImport&>(w);
        EXPECT_EQ(d.windowTitle(), "Import DXF");
        EXPECT_EQ(d.LAB_File->text(), "garden.dxf");
        // The file names its units: nothing to ask.
        EXPECT_FALSE(d.CB_Units->isEnabled());
        EXPECT_EQ(d.CB_Units->currentText(), "Metres");
        // Four entities but three layers, as the dimension lies on "Beds" too.
        EXPECT_EQ(d.LB_Layers->count(), 3);
        for (const char* name : {"Beds", "Trees", "Paths"}) {
            QListWidgetItem* item = layer(d, QString::fromLatin1(name));
            EXPECT_NE(item, nullptr) << name;
            if (!item)
                return 0;
            EXPECT_EQ(item->checkState(), Qt::Checked) << name;
        }
        // Every layer: from (1, 0) to (8, 3) in metres.
        EXPECT_TRUE(d.LAB_Extents->text().startsWith("7.00 x 3.00 m")) << d.LAB_Extents->text().toStdString();
        EXPECT_TRUE(d.LAB_NotHeld->text().contains("dimension")) << d.LAB_NotHeld->text().toStdString();
        // Without the path: from (1, 1) to (7.5, 3).
        layer(d, QStringLiteral("Paths"))->setCheckState(Qt::Unchecked);
        // 7.5 - 1 = 6.5 across and 3 - 1 = 2 up. The text has to follow the check box at once,
        // while the dialog is open.
        EXPECT_TRUE(d.LAB_Extents->text().startsWith("6.50 x 2.00 m")) << d.LAB_Extents->text().toStdString();
        EXPECT_TRUE(d.LAB_SizeOnPlan->text().startsWith("6.50 x 2.00 m at 1 : ")) << d.LAB_SizeOnPlan->text().toStdString();
        EXPECT_FALSE(d.LAB_SizeOnPlan->text().contains("larger"));
        EXPECT_FALSE(d.CHB_ScaleToFit->isChecked());
        EXPECT_TRUE(d.RB_Centre->isChecked());
        EXPECT_FALSE(d.ED_AtX->isEnabled());
        d.RB_At->setChecked(true);
        // The position boxes wake up with their radio button, so it has to be chosen before they
        // are filled.
        EXPECT_TRUE(d.ED_AtX->isEnabled());
        d.ED_AtX->setText("1");
        d.ED_AtY->setText("0.5");
        EXPECT_TRUE(d.BBUT_OK->isEnabled());
        return 1;
    });
    trigger("M_ImportDxf");
    EXPECT_EQ(ui.modalWindows, std::vector<QString>({"TF_DxfImport"}));
    ASSERT_EQ(ui.fileDialogs.size(), 1u);
    EXPECT_EQ(ui.fileDialogs[0].dialog.filter, "DXF Files (*.dxf)");
    // The one message is the note on the dimension left out, and it informs without stopping the
    // import.
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].icon, MsgIcon::Information);
    EXPECT_TRUE(ui.messages[0].text.contains("dimension")) << ui.messages[0].text.toStdString();

    // The bed and the tree in groups of their layers' names; the path stays out.
    ASSERT_EQ(objects().Count(), 2);
    QStringList groups;
    for (const OL_Group& g : objects().Groups())
        groups << g.Name;
    EXPECT_TRUE(groups.contains("Beds"));
    EXPECT_TRUE(groups.contains("Trees"));
    EXPECT_FALSE(groups.contains("Paths"));
    const auto* tree = dynamic_cast<const OL_Circle*>(objects().Item(1));
    ASSERT_NE(tree, nullptr);
    // The extents' top-left corner (1, 3) at 1 m, 0.5 m from the plan's
    // top-left: the tree's centre (7, 2) is 6 m right of it and 1 m down.
    const double perMetre = editor->Scale().LengthToPixels(0, 100) / 100.0;
    // 1 m to the corner and 6 m on make 7 across; 0.5 m and 1 m make 1.5 down. DXF counts y
    // upwards and the plan downwards, so the tree at y = 2 lies below the corner at y = 3. The
    // tolerance covers rounding to whole pixels.
    EXPECT_NEAR(tree->CentreX, 7 * perMetre, 1.5);
    EXPECT_NEAR(tree->CentreY, 1.5 * perMetre, 1.5);
    EXPECT_NEAR(double(tree->RadiusDistance()), 0.5 * perMetre, 1.5);
    // The plan shows them.
    int drawn = 0;
    // The row through the tree's centre crosses the circle on its left and on its right, hence at
    // least two pixels that are not white.
    for (int x = 0; x < editor->PlanBitmap().width(); ++x)
        drawn += editor->PlanBitmap().canvas().pixel(x, tree->CentreY) != colour::White;
    EXPECT_GE(drawn, 2);

    // One undo takes the whole import back.
    EXPECT_EQ(editor->Editor().UndoName(), "Import DXF");
    // Both objects and their groups came in as one step, so a single undo has to empty the list.
    trigger("M_Undo");
    EXPECT_EQ(objects().Count(), 0);
}

TEST_F(DxfWindow, UnitsAreAskedWhenTheFileHasNoneAndALargeDrawingIsRefusedUnlessScaledToFit)
{
    // In metres at 1 : 20 the garden is larger than the plan.
    const QString path = file(gardenDxf(QString()));
    // Makes the handler for both runs, which differ just in the box for scaling to fit. The flag
    // is captured by value, as the handler is run later.
    auto answer = [](bool fit) {
        return [fit](QWidget& w) {
            auto& d = dynamic_cast<TF_DxfImport&>(w);
            EXPECT_TRUE(d.CB_Units->isEnabled());
            EXPECT_EQ(d.CB_Units->currentText(), "(choose)");
            // Without units the size is unknown, so OK stays off until one is chosen.
            EXPECT_FALSE(d.BBUT_OK->isEnabled());
            EXPECT_TRUE(d.LAB_SizeOnPlan->text().contains("Choose the units")) << d.LAB_SizeOnPlan->text().toStdString();
            d.CB_Units->setCurrentText("Metres");
            EXPECT_TRUE(d.BBUT_OK->isEnabled());
            EXPECT_TRUE(d.LAB_Extents->text().startsWith("7.00 x 3.00 m"));
            d.CHB_ScaleToFit->setChecked(fit);
            EXPECT_EQ(d.LAB_SizeOnPlan->text().contains("scaled to fit"), fit);
            return 1;
        };
    };
    // Set before the import, because the size on the plan is worked out from the editor's scale.
    editor->CB_Scale->setEditText("1 : 20");
    emit editor->CB_Scale->lineEdit()->editingFinished();
    ASSERT_EQ(editor->Scale().denominator(), 20);
    ui.chooseFile(path);
    ui.onModal(answer(false));
    trigger("M_ImportDxf");
    // The dialog accepts the size and the refusal comes after OK, with nothing placed.
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].icon, MsgIcon::Error);
    EXPECT_TRUE(ui.messages[0].text.contains("larger than the plan")) << ui.messages[0].text.toStdString();
    EXPECT_EQ(objects().Count(), 0);

    ui.chooseFile(path);
    ui.onModal(answer(true));
    trigger("M_ImportDxf");
    // All three layers are still checked here, so the path comes in together with the bed and the
    // tree.
    EXPECT_EQ(objects().Count(), 3);
    EXPECT_EQ(ui.messages.size(), 2u);

    // Cancelled: nothing.
    ui.chooseFile(path);
    ui.onModal([](QWidget&) { return 0; });
    trigger("M_ImportDxf");
    EXPECT_EQ(objects().Count(), 3);
}

TEST_F(DxfWindow, AFileThatIsNoDxfDrawingIsRefusedBeforeTheDialog)
{
    ui.chooseFile(file("this is no drawing", QStringLiteral("notes.dxf")));
    trigger("M_ImportDxf");
    // The file is read before the dialog is built, so a wrong one leads straight to the error.
    EXPECT_TRUE(ui.modalWindows.empty());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].icon, MsgIcon::Error);
    EXPECT_EQ(objects().Count(), 0);
}

TEST_F(DxfWindow, ExportAsksWhetherPixelObjectsGoAsImagesOrTheFileIsLinesOnly)
{
    Bitmap& plan = editor->PlanBitmap();
    Pen red;
    red.colour = 0x0000FF;
    plan.canvas().setPen(red);
    // The objects are made directly and not with the mouse. The list takes them over, so the
    // pointers must not be used after the move.
    auto line = std::make_unique<OL_Line>();
    line->StartAt(plan, 20, 20);
    line->DragTo(plan, 120, 20, true);
    objects().Add(std::move(line), false);
    // The spray scatters its dots by random numbers, and a fixed seed gives the same dots at each
    // run.
    prng::Seed(5);
    auto spray = std::make_unique<OL_Spray>();
    spray->StartSpray(plan, red, 200, 150);
    spray->SprayTo(plan, 200, 150);
    objects().Add(std::move(spray), false);
    // A file that cannot be opened reads as empty. That alone would satisfy a check that something
    // is absent, so each file is also checked for something it must contain.
    auto read = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };

    const QString lines = dir.filePath("lines.dxf");
    ui.chooseFile(lines);
    ui.chooseAnswer("Lines only");
    trigger("M_ExportDxf");
    ASSERT_EQ(ui.choices.size(), 1u);
    EXPECT_EQ(ui.choices[0].answers, (QStringList{"Images", "Lines only", "Cancel"}));
    // The count is 1, the spray; the line can be written as a DXF entity and is not counted.
    EXPECT_TRUE(ui.choices[0].text.contains("1 pictures or objects")) << ui.choices[0].text.toStdString();
    // The line breaks on both sides make this match a whole line of the file, so a name that
    // merely ends in LINE does not count.
    EXPECT_TRUE(read(lines).contains("\nLINE\n"));
    EXPECT_FALSE(read(lines).contains("\nIMAGE\n"));
    EXPECT_FALSE(QFile::exists(dir.filePath("lines_1.png")));
    // The note of what was left out, in the information box.
    EXPECT_TRUE(editor->ED_ToolInfo->text().contains("left out")) << editor->ED_ToolInfo->text().toStdString();

    const QString images = dir.filePath("with images.dxf");
    ui.chooseFile(images);
    ui.chooseAnswer("Images");
    trigger("M_ExportDxf");
    EXPECT_TRUE(read(images).contains("\nIMAGE\n"));
    // The image is named after the DXF file with a number added, and the space in the name becomes
    // an underscore. The DXF refers to it without a folder, as the two lie side by side.
    EXPECT_TRUE(read(images).contains("\nwith_images_1.png\n"));
    EXPECT_FALSE(QImage(dir.filePath("with_images_1.png")).isNull());

    const QString cancelled = dir.filePath("cancelled.dxf");
    ui.chooseFile(cancelled);
    ui.chooseAnswer("Cancel");
    trigger("M_ExportDxf");
    // Cancel comes after a file was chosen, yet not even an empty file may be left behind.
    EXPECT_FALSE(QFile::exists(cancelled));
    EXPECT_TRUE(ui.messages.empty());
}

} // namespace
