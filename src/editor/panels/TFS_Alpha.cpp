/*
 * Runs the text panel, where the text is either typed or linked to a system text of the drawing.
 * The link lives in three ToolOptions fields (flag, kind and label index), which applyChoice and
 * unlink set together. Choosing an entry goes through applyChoice to showSystemText, which writes
 * the evaluated text into the edit box; the box's textChanged signal then stores it and emits
 * textEdited. Typing goes the other way and calls unlink, which keeps the text but drops the link.
 */
#include "editor/panels/TFS_Alpha.h"

#include "drawing/items/Text.h"
#include "drawing/model/CurrentDrawing.h"
#include "editor/ToolOptions.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

#include <iterator>

namespace {

// The position in this table is also the index in the combo box, so both follow from one list. The
// kinds have gaps and cannot be computed from the index.
struct SystemTextItem {
    const char* caption;
    uint8_t kind;
};

// The choices of the system text box, in order, with the kind each links to.
constexpr SystemTextItem kItems[] = {
    {"<None>", 0},
    {"Title", 1},
    {"Project", 2},
    {"Date", 3},
    {"Drawn By", 4},
    {"Sheet Number", 7},
    {"Drawing Code", 8},
    {"Scale", 12},
    {"Label List (Label)", 14},
    {"Label List (Description)", 15},
    {"Copyright (Horizontal) - Line1", 16},
    {"Copyright (Horizontal) - Line2", 17},
    {"Copyright (Vertical) - Line1", 18},
    {"Copyright (Vertical) - Line2", 19},
    {"Copyright (Vertical) - Line3", 20},
    {"Copyright (Vertical) - Line4", 21},
    {"Copyright (Vertical) - Line5", 22},
    {"Copyright (Vertical) - Line6", 23},
};
constexpr int kItemCount = int(std::size(kItems));

// A text object holds at most this many characters.
constexpr int kMaxTextLength = 200;

} // namespace

uint8_t TFS_Alpha::KindOfItem(int index)
{
    // Index 5 gives kind 7 and index 7 gives kind 12. An index outside the table, such as the
    // combo box's -1 for no selection, counts as "<None>".
    return index >= 0 && index < kItemCount ? kItems[index].kind : 0;
}

bool TFS_Alpha::IsLabelKind(int kind) { return kind == 14 || kind == 15; }

TFS_Alpha::TFS_Alpha(ToolOptions& options, QWidget* parent)
    : OptionPanel("TFS_Alpha", options, parent)
{
    // The start text is cut to the limit here, and setMaxLength holds later input to the same
    // limit.
    ED_Text = panelcontrols::edit("ED_Text", options.Text.left(kMaxTextLength), this);
    ED_Text->setMaxLength(kMaxTextLength);
    CB_SystemText = new QComboBox(this);
    CB_SystemText->setObjectName("CB_SystemText");
    CB_SystemText->setMaxVisibleItems(20);
    for (const SystemTextItem& item : kItems)
        CB_SystemText->addItem(QString::fromLatin1(item.caption));
    SE_SystemLabelIndex = new QSpinBox(this);
    SE_SystemLabelIndex->setObjectName("SE_SystemLabelIndex");
    SE_SystemLabelIndex->setRange(1, 90);
    SE_SystemLabelIndex->setValue(1);
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName("SpeedButton1");
    SpeedButton1->setIcon(style()->standardIcon(QStyle::SP_DialogResetButton));
    SpeedButton1->setToolTip(QStringLiteral("Typed Text"));
    SpeedButton1->setAutoRaise(true);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setVerticalSpacing(2);
    grid->addWidget(new QLabel(QStringLiteral("Label"), this), 0, 0);
    grid->addWidget(ED_Text, 0, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("System Text"), this), 1, 0);
    grid->addWidget(CB_SystemText, 1, 1);
    grid->addWidget(SE_SystemLabelIndex, 1, 2);
    grid->addWidget(SpeedButton1, 1, 3);
    grid->setColumnStretch(1, 1);
    setFixedSize(340, 69);

    CB_SystemText->setCurrentIndex(0);
    // The panel starts unlinked whatever the options held: the three link fields are reset, while
    // the text is kept.
    unlink();

    // textChanged fires for typed and for program-set text alike, so both reach the option and the
    // editor.
    connect(ED_Text, &QLineEdit::textChanged, this, [this](const QString& text) {
        this->options().Text = text;
        emit textEdited(text);
    });
    // Only what the user types counts; a system text written by the panel
    // keeps the link.
    connect(ED_Text, &QLineEdit::textEdited, this, [this] { unlink(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { unlink(); });
    connect(CB_SystemText, &QComboBox::currentIndexChanged, this, [this] { applyChoice(); });
    connect(SE_SystemLabelIndex, &QSpinBox::valueChanged, this, [this](int value) {
        // The label index matters only while a label list text is linked; otherwise a new value
        // must not overwrite the -1 stored for "no entry".
        if (!IsLabelKind(SystemTextKind()) || !IsSystemText())
            return;
        this->options().SystemLabelIndex = value;
        showSystemText();
    });
}

bool TFS_Alpha::IsSystemText() const { return options().IsSystemText; }
uint8_t TFS_Alpha::SystemTextKind() const { return options().SystemTextKind; }
int32_t TFS_Alpha::SystemLabelIndex() const { return options().SystemLabelIndex; }

void TFS_Alpha::ApplyTo(OL_Alpha& text) const
{
    text.IsSystemText = IsSystemText() ? 1 : 0;
    text.SystemTextKind = SystemTextKind();
    text.SystemLabelIndex = SystemLabelIndex();
}

// With "<None>" chosen this ends in unlink, which leaves the edit box alone, so a typed text
// survives.
void TFS_Alpha::Refresh() { applyChoice(); }

void TFS_Alpha::showEvent(QShowEvent* event)
{
    // A combo box without a selection is put back to "<None>" before the panel appears.
    if (CB_SystemText->currentIndex() < 0)
        CB_SystemText->setCurrentIndex(0);
    OptionPanel::showEvent(event);
}

void TFS_Alpha::applyChoice()
{
    // Disabled first and enabled again only for the two label list kinds, so every other path
    // leaves it off.
    SE_SystemLabelIndex->setEnabled(false);
    const uint8_t kind = KindOfItem(CB_SystemText->currentIndex());
    if (kind == 0) {
        unlink();
        return;
    }
    ToolOptions& o = options();
    o.IsSystemText = true;
    o.SystemTextKind = kind;
    if (IsLabelKind(kind)) {
        SE_SystemLabelIndex->setEnabled(true);
        // Takes up the number the spin box already shows; it keeps it while another kind is
        // chosen.
        o.SystemLabelIndex = SE_SystemLabelIndex->value();
    } else {
        // The other kinds name no label list entry.
        o.SystemLabelIndex = -1;
    }
    // Must come last, since it evaluates the text from the kind and index just stored.
    showSystemText();
}

void TFS_Alpha::unlink()
{
    ToolOptions& o = options();
    o.IsSystemText = false;
    o.SystemTextKind = 0;
    o.SystemLabelIndex = -1;
    SE_SystemLabelIndex->setEnabled(false);
    if (CB_SystemText->currentIndex() != 0) {
        // Without the blocker, resetting the box would signal applyChoice, which would call unlink
        // a second time.
        const QSignalBlocker block(CB_SystemText);
        CB_SystemText->setCurrentIndex(0);
    }
}

void TFS_Alpha::showSystemText()
{
    // setText does not emit the line edit's own textEdited signal, so the handler that unlinks on
    // typing is not run and the link stays.
    ED_Text->setText(CurrentDrawing::instance().systemLabelText(SystemTextKind(), SystemLabelIndex()));
}
