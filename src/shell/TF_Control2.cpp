// The manager window: its controls, menus and title-block fields.
#include "shell/TF_Control2.h"

#include "platform/Captions.h"
#include "platform/Ui.h"
#include "shell/SampleOffer.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QGridLayout>
#include <cstdio>
#include <exception>

namespace {

// Shared by the title-block fields made in buildTitlePanel, so they keep one look.
const char* const kEditStyle = "QLineEdit { background: silver; }";

// Makes one of the left-hand buttons. The size is fixed, so the width of 201 goes with the fixed
// 222 of Panel1 in buildWindow, which also has to hold the margins; widening one means checking
// the other.
QPushButton* componentButton(const QString& caption, const char* name, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setFixedSize(201, 30);
    QFont f = b->font();
    f.setBold(true);
    b->setFont(f);
    b->setStyleSheet("QPushButton { color: blue; }");
    return b;
}

} // namespace

// Builds the widget tree from the outside in: the backdrop, the fixed left panel with fields and
// buttons, then the plan area. The member pointers set here and in the build functions it calls
// are used without null checks elsewhere, so this has to run before any other method that touches
// them.
void TF_Control2::buildWindow()
{
    resize(800, 630);
    setMinimumSize(500, 470);
    QFont font("MS Sans Serif");
    font.setPointSize(8);
    setFont(font);

    PAN_BackDrop = new QWidget(this);
    PAN_BackDrop->setObjectName("PAN_BackDrop");
    auto* backdrop = new QHBoxLayout(PAN_BackDrop);
    backdrop->setContentsMargins(0, 0, 0, 0);
    backdrop->setSpacing(0);

    auto* panel1 = new QFrame(PAN_BackDrop);
    panel1->setObjectName("Panel1");
    panel1->setFixedWidth(222);
    panel1->setFrameShape(QFrame::StyledPanel);
    auto* left = new QVBoxLayout(panel1);
    left->setContentsMargins(6, 6, 6, 6);
    left->addWidget(buildTitlePanel(panel1));
    left->addWidget(buildButtonPanel(panel1));
    left->addStretch();
    backdrop->addWidget(panel1);

    auto* panel3 = new QFrame(PAN_BackDrop);
    panel3->setObjectName("Panel3");
    auto* right = new QVBoxLayout(panel3);
    right->setContentsMargins(0, 0, 0, 0);
    ScrollBox1 = new QScrollArea(panel3);
    ScrollBox1->setObjectName("ScrollBox1");
    IM_Plan = new QLabel(ScrollBox1);
    IM_Plan->setObjectName("IM_Plan");
    IM_Plan->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ScrollBox1->setWidget(IM_Plan);
    // The label keeps its own size instead of being stretched to the viewport, and scroll bars
    // appear when it is larger. Code that changes the label's content must therefore see to its
    // size too.
    ScrollBox1->setWidgetResizable(false);
    right->addWidget(ScrollBox1);
    // Stretch 1 gives this panel the extra width when the window grows, as Panel1 is fixed.
    backdrop->addWidget(panel3, 1);

    setCentralWidget(PAN_BackDrop);
    // An explicitly hidden child stays hidden when its window is shown, so the panels appear only
    // after PAN_BackDrop itself is shown.
    PAN_BackDrop->hide();
    buildMenus();
    // Made last, so that the controls and menu actions already exist when it is handed the window.
    new SampleOffer(*this);
}

// Each field reports to titleFieldChanged through textChanged, which, unlike textEdited, also
// fires when code changes the text. Filling or clearing the fields from the program therefore
// reaches that slot just as typing does.
QWidget* TF_Control2::buildTitlePanel(QWidget* parent)
{
    auto* panel6 = new QFrame(parent);
    panel6->setObjectName("Panel6");
    panel6->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(panel6);

    auto edit = [&](const char* name) {
        auto* e = new QLineEdit(panel6);
        e->setObjectName(name);
        e->setStyleSheet(kEditStyle);
        connect(e, &QLineEdit::textChanged, this, &TF_Control2::titleFieldChanged);
        return e;
    };
    auto label = [&](const QString& text) {
        auto* l = new QLabel(text, panel6);
        l->setStyleSheet("QLabel { color: blue; }");
        return l;
    };

    // Qt's default tab order follows the order of creation, so reordering these lines changes how
    // Tab moves through the fields.
    ED_DrawingTitle = edit("ED_DrawingTitle");
    ED_Project = edit("ED_Project");
    ED_DrawnBy = edit("ED_DrawnBy");
    ED_Date = edit("ED_Date");
    // Day and month positions take digits, the last four positions are optional, and '_' marks a
    // blank. With the two slashes that makes 10 characters, and dateText relies on '_' being the
    // blank.
    ED_Date->setInputMask("99/99/##00;_");
    ED_Date->setMaxLength(10);
    QFont bold = ED_Date->font();
    bold.setBold(true);
    ED_Date->setFont(bold);
    ED_Drawing = edit("ED_Drawing");
    ED_SheetA = edit("ED_SheetA");
    ED_SheetB = edit("ED_SheetB");

    // Each pair uses two rows, caption above field, so the five pairs fill rows 0 to 9 and the
    // sheet line lands in row 10. They span four columns because that line needs four cells.
    int row = 0;
    for (auto [text, e] : {std::pair{"Drawing Title ", ED_DrawingTitle}, std::pair{"Project ", ED_Project},
                           std::pair{"Drawn By ", ED_DrawnBy}, std::pair{"Date ", ED_Date},
                           std::pair{"Drawing: ", ED_Drawing}}) {
        grid->addWidget(label(text), row++, 0, 1, 4);
        grid->addWidget(e, row++, 0, 1, 4);
    }
    grid->addWidget(label("Sheet"), row, 0);
    grid->addWidget(ED_SheetA, row, 1);
    grid->addWidget(label("of"), row, 2);
    grid->addWidget(ED_SheetB, row, 3);
    return panel6;
}

// Every click runs its command through guarded, because an exception must not escape from a slot
// into Qt's event loop.
QWidget* TF_Control2::buildButtonPanel(QWidget* parent)
{
    auto* panel5 = new QFrame(parent);
    panel5->setObjectName("Panel5");
    auto* col = new QVBoxLayout(panel5);
    col->setContentsMargins(4, 4, 4, 4);
    BitBtn1 = componentButton("Draw Component", "BitBtn1", panel5);
    BitBtn2 = componentButton("Trace Component", "BitBtn2", panel5);
    BitBtn3 = componentButton("Estimate Component", "BitBtn3", panel5);
    BitBtn6 = componentButton("Drawing Preview", "BitBtn6", panel5);
    BitBtn4 = componentButton("Output Drawing", "BitBtn4", panel5);
    BitBtn5 = componentButton("Output Estimate", "BitBtn5", panel5);
    // This list sets the order on screen, which is not the numeric one: BitBtn6 comes fourth.
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3, BitBtn6, BitBtn4, BitBtn5})
        col->addWidget(b);

    connect(BitBtn1, &QPushButton::clicked, this, [this] { guarded("Draw Component", [this] { RunDrawEditor(); }); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { guarded("Trace Component", [this] { RunTrace(); }); });
    connect(BitBtn3, &QPushButton::clicked, this,
            [this] { guarded("Estimate Component", [this] { RunEstimate(); }); });
    connect(BitBtn6, &QPushButton::clicked, this,
            [this] { guarded("Drawing Preview", [this] { RunDrawingPreview(); }); });
    connect(BitBtn4, &QPushButton::clicked, this,
            [this] { guarded("Output Drawing", [this] { RunOutputDrawing(); }); });
    connect(BitBtn5, &QPushButton::clicked, this,
            [this] { guarded("Output Estimate", [this] { RunOutputEstimate(); }); });
    return panel5;
}

void TF_Control2::buildMenus()
{
    // The menu text doubles as the command name in guarded's message. The connected lambda
    // outlives this call, so it copies slot and text; the inner one may capture by reference
    // because guarded runs it before returning.
    auto add = [this](QMenu* menu, const QString& text, const char* name, void (TF_Control2::*slot)()) {
        QAction* a = menu->addAction(text);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, [this, slot, text] { guarded(qPrintable(text), [&] { (this->*slot)(); }); });
        return a;
    };

    QMenu* drawing = menuBar()->addMenu("Drawing");
    drawing->setObjectName("Drawing1");
    New1 = add(drawing, "New", "New1", &TF_Control2::New);
    Open1 = add(drawing, "Open", "Open1", &TF_Control2::Open);
    Close1 = add(drawing, "Close", "Close1", &TF_Control2::Close);
    Save1 = add(drawing, "Save", "Save1", &TF_Control2::Save);
    Save1->setShortcut(QKeySequence("Ctrl+S"));
    SaveAs1 = add(drawing, "Save As", "SaveAs1", &TF_Control2::SaveAs);
    Delete1 = add(drawing, "Delete", "Delete1", &TF_Control2::Delete);
    Refresh1 = add(drawing, "Refresh", "Refresh1", &TF_Control2::RefreshPreview);
    Refresh1->setShortcut(QKeySequence(Qt::Key_F5));
    Exit1 = drawing->addAction("Exit");
    Exit1->setObjectName("Exit1");
    // Goes through close(), so the menu entry asks the same question in closeEvent as the window's
    // own close button.
    connect(Exit1, &QAction::triggered, this, &QWidget::close);

    QMenu* setup = menuBar()->addMenu("Setup");
    setup->setObjectName("Setup1");
    General1 = add(setup, "General", "General1", &TF_Control2::RunGeneralSetup);
    DrawComponent1 = add(setup, "Draw Component", "DrawComponent1", &TF_Control2::RunDrawSetup);
    SetRestoreDefaults1 =
        add(setup, "Set / Restore Defaults", "SetRestoreDefaults1", &TF_Control2::SetRestoreDefaults);
    VersionRelease1 = add(setup, "Version / Release", "VersionRelease1", &TF_Control2::ShowVersion);

    QMenu* data = menuBar()->addMenu("Data");
    data->setObjectName("Data1");
    EditEstimateConstants1 =
        add(data, "Edit Estimate Constants", "EditEstimateConstants1", &TF_Control2::EditEstimateConstants);
    EditEstimateDataBase1 =
        add(data, "Edit Estimate DataBase", "EditEstimateDataBase1", &TF_Control2::EditEstimateDataBase);

    // "Help" has no entries: clicking it opens the help window.
    Help1 = menuBar()->addAction("Help");
    Help1->setObjectName("Help1");
    connect(Help1, &QAction::triggered, this, [this] { guarded("Help", [this] { ShowHelp(1); }); });

    // Has to follow the creation of the actions, as it dereferences four of them.
    DisableProjectCommands();
}

// Runs the command at once on the caller's stack and turns an exception into a message. A command
// "Save" that throws "disk full" gives "Save failed: disk full". The caller is not told of the
// failure, so one that needs to know must keep a flag, as closeEvent does.
void TF_Control2::guarded(const char* what, const std::function<void()>& command)
{
    try {
        command();
    } catch (const std::exception& e) {
        Ui::current().message(QString("%1 failed: %2").arg(what, QString::fromLocal8Bit(e.what())),
                              MsgIcon::Error, MsgButtons::Ok, this);
    } catch (...) {
        Ui::current().message(QString("%1 failed.").arg(what), MsgIcon::Error, MsgButtons::Ok, this);
    }
}

// Must list the same actions as DisableProjectCommands, or one would stay stuck in its state.
void TF_Control2::EnableProjectCommands()
{
    for (QAction* a : {Save1, SaveAs1, Delete1, Refresh1})
        a->setEnabled(true);
}

// Disabling an action also silences its shortcut, so Ctrl+S and F5 do nothing meanwhile.
void TF_Control2::DisableProjectCommands()
{
    for (QAction* a : {Save1, SaveAs1, Delete1, Refresh1})
        a->setEnabled(false);
}

// Copies the two fields into the shared caption state before composing this window's title.
void TF_Control2::UpdateCaption()
{
    CaptionState& s = CaptionState::current();
    s.title = ED_DrawingTitle->text();
    s.project = ED_Project->text();
    setWindowTitle(ComposeCaption("VEK Manager"));
}

// With only the day 01 typed, "01/__/____" becomes "01/  /    ", still 10 characters. The mask
// admits no typed underscore, so the replacement touches blanks only.
QString TF_Control2::dateText() const
{
    // The masked edit shows blanks as '_'; the stored date has blanks, as
    // typed ("  /  /    " when empty).
    QString t = ED_Date->displayText();
    t.replace('_', ' ');
    return t;
}

// The caption is refreshed once all fields are empty, so it cannot keep the old title or project.
void TF_Control2::ClearTitleFields()
{
    for (QLineEdit* e : {ED_DrawingTitle, ED_Project, ED_DrawnBy, ED_Date, ED_Drawing, ED_SheetA, ED_SheetB})
        e->clear();
    UpdateCaption();
}

void TF_Control2::closeEvent(QCloseEvent* e)
{
    // Stays false when the user answers No, when CloseProject returns false or when something
    // throws, and the window then stays open. The return inside the lambda leaves only the lambda,
    // so the event is still accepted or ignored below.
    bool close = false;
    guarded("Exit", [&] {
        if (Ui::current().message("Are you sure you want to exit?", MsgIcon::Confirmation, MsgButtons::YesNo,
                                  this) != MsgResult::Yes)
            return;
        close = CloseProject();
    });
    if (close)
        e->accept();
    else
        e->ignore();
}
