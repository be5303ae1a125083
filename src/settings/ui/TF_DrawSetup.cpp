/*
 * Lets the user edit the drawing directories and the default groups, and runs the draw setup read
 * that can show this dialog. DrawSetupRead loads the record, fits its colour format to the screen,
 * passes it in with setRecord and takes it back with record() once runModal returns. In between,
 * showEvent fills the controls from record_ and done checks them and copies them back, so the
 * record has to be set before the dialog is shown. The groups file is written by done, the setup
 * file by DrawSetupRead.
 */
#include "settings/ui/TF_DrawSetup.h"

#include "platform/Ui.h"
#include "settings/GroupsFile.h"
#include "settings/SettingsFile.h"
#include "settings/ui/DialogPlacement.h"
#include "settings/ui/ShowSettingsMessages.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

QLineEdit* namedEdit(QWidget* parent, const char* name)
{
    // The parent widget owns the edit and deletes it.
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    return e;
}

} // namespace

TF_DrawSetup::TF_DrawSetup(QWidget* parent)
    : QDialog(parent)
{
    setObjectName("TF_DrawSetup");
    setWindowTitle("Draw Setup");

    ED_CADirPrimary = namedEdit(this, "ED_CADirPrimary");
    ED_CADirSecondary = namedEdit(this, "ED_CADirSecondary");
    ED_PCADir = namedEdit(this, "ED_PCADir");
    ED_IdoDir = namedEdit(this, "ED_IdoDir");
    ED_SetupDir = namedEdit(this, "ED_SetupDir");
    ED_DrawingDir = namedEdit(this, "ED_DrawingDir");
    MEM_Groups = new QPlainTextEdit(this);
    MEM_Groups->setObjectName("MEM_Groups");
    MEM_Groups->setLineWrapMode(QPlainTextEdit::NoWrap);
    MEM_Groups->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    CB_ColourMode = new QComboBox(this);
    CB_ColourMode->setObjectName("CB_ColourMode");
    // The order counts: showEvent and done take index 0 as the 8-bit format and index 1 as the
    // 16-bit one.
    CB_ColourMode->addItems({"256 Colour    (8 Bit)", "High Colour   (16 Bit)"});
    // The user neither sees nor changes this box, but its index still carries the colour format
    // from showEvent to done.
    CB_ColourMode->setEnabled(false);
    CB_ColourMode->setVisible(false);
    BitBtn1 = new QPushButton("Save", this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setDefault(true);

    auto* form = new QFormLayout;
    form->addRow("ClipArt Directory (Primary) :", ED_CADirPrimary);
    form->addRow("ClipArt Directory (Secondary) :", ED_CADirSecondary);
    form->addRow("Personal ClipArt Directory:", ED_PCADir);
    form->addRow("Ido Directory :", ED_IdoDir);
    form->addRow("Setup Directory:", ED_SetupDir);
    form->addRow("Drawing Directory:", ED_DrawingDir);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    auto* top = new QVBoxLayout(this);
    top->addLayout(form);
    top->addWidget(new QLabel("Default Drawing Groups :", this));
    top->addWidget(MEM_Groups, 1);
    top->addWidget(CB_ColourMode);
    top->addLayout(buttons);

    // accept() calls done(), where the entries are checked, so a click on Save does not close the
    // dialog for certain.
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

    // Has to follow the layout set up above, because it switches off that layout's size
    // constraint.
    settingsui::placeFixedDialog(*this, 460, 405);
}

void TF_DrawSetup::showEvent(QShowEvent* event)
{
    ED_CADirPrimary->setText(record_.clipArtPrimary);
    ED_CADirSecondary->setText(record_.clipArtSecondary);
    ED_PCADir->setText(record_.personalClipArt);
    ED_DrawingDir->setText(record_.drawingDir);
    ED_IdoDir->setText(record_.objectFileDir);
    ED_SetupDir->setText(record_.drawConfigDir);
    CB_ColourMode->setCurrentIndex(record_.colourFormat == DrawSetup::Colour8Bit ? 0 : 1);
    MEM_Groups->clear();
    if (QFileInfo::exists(GroupsFilePath(record_.drawConfigDir))) {
        // Empty lines are shown too, so that done writes them back instead of losing them.
        MEM_Groups->setPlainText(ReadGroupsFileLines(record_.drawConfigDir).join('\n'));
    }
    QDialog::showEvent(event);
}

// QDialog sends both accept() and reject() through here, so Escape checks and saves the entries
// just as the Save button does.
void TF_DrawSetup::done(int result)
{
    struct Dir {
        QLineEdit* edit;
        QString label;
        QString* field;
        QString text;
    };
    // The entries go into a copy. record_ is replaced only after all the directories have passed,
    // so a refused one leaves it as it was.
    DrawSetup r = record_;
    // Ties each edit to its label for the message and to the field of r it fills; the entries are
    // checked in this order, and the first bad one gets the focus.
    Dir dirs[] = {{ED_CADirPrimary, "\"ClipArt Directory (Primary)\"", &r.clipArtPrimary, {}},
                  {ED_CADirSecondary, "\"ClipArt Directory (Secondary)\"", &r.clipArtSecondary, {}},
                  {ED_PCADir, "\"Personal ClipArt Directory\"", &r.personalClipArt, {}},
                  {ED_IdoDir, "\"Ido Directory\"", &r.objectFileDir, {}},
                  {ED_SetupDir, "\"Setup Directory\"", &r.drawConfigDir, {}},
                  {ED_DrawingDir, "\"Drawing Directory\"", &r.drawingDir, {}}};
    for (Dir& d : dirs) {
        d.text = settingsfile::normaliseDirText(d.edit->text());
        if (const auto problem = settingsfile::dirTextProblem(d.label, d.text)) {
            // The dialog stays open until the directory fits.
            Ui::current().message(*problem, MsgIcon::Error, MsgButtons::Ok, this);
            d.edit->setFocus();
            return;
        }
        *d.field = d.text;
    }
    r.colourFormat = CB_ColourMode->currentIndex() == 0 ? DrawSetup::Colour8Bit : DrawSetup::Colour16Bit;
    record_ = r;

    QString groups = MEM_Groups->toPlainText();
    QStringList lines = groups.split('\n');
    // "A\nB\n" splits into "A", "B" and an empty piece, which would otherwise be saved as an extra
    // empty line.
    if (groups.endsWith('\n'))
        lines.removeLast();  // the line break after the last line starts no new line
    // Splitting an empty text still gives one empty string; without this the file would hold one
    // empty line instead of none.
    if (groups.isEmpty())
        lines.clear();
    // record_ is already the new one, so the groups go to the Setup Directory just entered. A
    // failed write is shown, but the dialog closes all the same.
    ShowSettingsMessages(WriteGroupsFile(record_.drawConfigDir, lines), this);
    QDialog::done(result);
}

bool DrawSetupRead(QWidget* owner, const QString& programDir, bool show)
{
    // The primary screen is only the fallback; with several monitors the depth of the one the
    // owner window is on counts.
    std::optional<int> depth = ScreenColourDepth();
    if (owner && owner->screen())
        depth = owner->screen()->depth();
    return DrawSetupRead(owner, programDir, show, depth);
}

bool DrawSetupRead(QWidget* owner, const QString& programDir, bool show, std::optional<int> screenDepth)
{
    DrawSetup setup = LoadDrawSetupOrDefaults(programDir);
    const bool ok = ShowSettingsMessages(ApplyScreenDepth(setup, screenDepth), owner);
    // An unsupported depth has shown its message by now and skips the dialog, so the loaded
    // directories go on unedited.
    if (ok && show) {
        TF_DrawSetup dialog(owner);
        dialog.setRecord(setup);
        Ui::current().runModal(dialog);
        setup = dialog.record();
    }
    // Saving and making the values program-wide happen whatever ok says. A failed save is shown
    // but does not change the return value, which tells only whether the depth was accepted.
    ShowSettingsMessages(SaveDrawSetupFile(programDir, setup), owner);
    DrawSetup::current() = setup;
    return ok;
}
