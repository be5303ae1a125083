/*
 * Turns a sheet size, an orientation and four margins into a plan size in pixels. Choosing a list
 * row only switches the custom boxes on or off; the calculation waits for "OK", which runs
 * TryAccept. That method reads the margins, takes width and height from the preset or the boxes,
 * and hands everything to PlanSizeFor. A refused size leaves the dialog open, while a good one is
 * stored in planWidth_ and planHeight_ before accept.
 */
#include "editor/dialogs/TF_PaperSize.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
QString twoDecimals(double v) { return QString::number(v, 'f', 2); }
} // namespace

TF_PaperSize::TF_PaperSize(int ppi, QWidget* parent) : QDialog(parent), ppi_(ppi)
{
    setObjectName("TF_PaperSize");
    setWindowTitle("Paper Layout");
    // CustomizeWindowHint drops the default title bar buttons, leaving only the title.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Select Paper Size", this));
    LB_PaperSize = new QListWidget(this);
    LB_PaperSize->setObjectName("LB_PaperSize");
    // Rows follow the order of Presets, so a row number is also the index TryAccept looks up.
    for (const paper::Preset& p : paper::Presets)
        LB_PaperSize->addItem(QString::fromLatin1(p.name));
    // Selected before the signal is connected, because itemChosen uses boxes that are not made
    // yet.
    LB_PaperSize->setCurrentRow(0);
    connect(LB_PaperSize, &QListWidget::currentRowChanged, this, &TF_PaperSize::itemChosen);
    layout->addWidget(LB_PaperSize);

    auto* custom = new QGridLayout;
    LAB_Custom = new QLabel("Custom Size :", this);
    LAB_Custom->setObjectName("LAB_Custom");
    custom->addWidget(LAB_Custom, 0, 0, 1, 2);
    auto box = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        return e;
    };
    ED_Width = box("ED_Width");
    ED_Height = box("ED_Height");
    custom->addWidget(new QLabel("Width", this), 1, 0);
    custom->addWidget(ED_Width, 1, 1);
    custom->addWidget(new QLabel("Height", this), 2, 0);
    custom->addWidget(ED_Height, 2, 1);
    layout->addLayout(custom);

    auto* orientation = new QGroupBox("Paper Orientation", this);
    RG_Orientation = orientation;
    orientation->setObjectName("RG_Orientation");
    auto* radios = new QVBoxLayout(orientation);
    // Both radio buttons are children of the group box, which makes them exclude each other.
    RB_Portrait = new QRadioButton("Portrait", orientation);
    RB_Portrait->setObjectName("RB_Portrait");
    RB_Landscape = new QRadioButton("Landscape", orientation);
    RB_Landscape->setObjectName("RB_Landscape");
    RB_Portrait->setChecked(true);
    radios->addWidget(RB_Portrait);
    radios->addWidget(RB_Landscape);
    layout->addWidget(orientation);

    const paper::Margins defaults;
    // These boxes are hidden and in no layout; they hold the margins as text, which TryAccept
    // reads like any typed box.
    auto marginBox = [&](const char* name, double value, double limit) {
        QLineEdit* e = box(name);
        e->setText(twoDecimals(value));
        e->setVisible(false);
        // The box and its limit are captured by value because the connection outlives this call.
        connect(e, &QLineEdit::editingFinished, this, [this, e, limit] { margin(e, limit); });
        return e;
    };
    ED_LeftMargin = marginBox("ED_LeftMargin", defaults.left, paper::MarginLimits.left);
    ED_RightMargin = marginBox("ED_RightMargin", defaults.right, paper::MarginLimits.right);
    ED_TopMargin = marginBox("ED_TopMargin", defaults.top, paper::MarginLimits.top);
    ED_BottomMargin = marginBox("ED_BottomMargin", defaults.bottom, paper::MarginLimits.bottom);

    LAB_Message = new QLabel(this);
    LAB_Message->setObjectName("LAB_Message");
    LAB_Message->setWordWrap(true);
    layout->addWidget(LAB_Message);

    BBUT_OK = new QPushButton("OK", this);
    BBUT_OK->setObjectName("BBUT_OK");
    BBUT_OK->setDefault(true);
    connect(BBUT_OK, &QPushButton::clicked, this, &TF_PaperSize::TryAccept);
    layout->addWidget(BBUT_OK, 0, Qt::AlignHCenter);

    // Row 0 was selected before the connection, so the custom boxes get their first state here.
    itemChosen();
}

// Disabled boxes keep their text, so a custom size survives a look at another row.
void TF_PaperSize::itemChosen()
{
    const bool custom = LB_PaperSize->currentRow() == paper::CustomIndex;
    LAB_Custom->setEnabled(custom);
    ED_Width->setEnabled(custom);
    ED_Height->setEnabled(custom);
}

// With a limit of 0.25, both "0.1" and "abc" put "0.25" in the box and return 0.25. The box shows
// the limit rounded to two decimals, but the returned value is not rounded.
double TF_PaperSize::margin(QLineEdit* box, double limit)
{
    bool ok = false;
    const double v = box->text().trimmed().toDouble(&ok);
    if (!ok || v < limit) {
        box->setText(twoDecimals(limit));
        return limit;
    }
    return v;
}

// The margins are read through margin again, so the values used respect their limits even if no
// box ever finished editing.
void TF_PaperSize::TryAccept()
{
    paper::Margins m;
    m.left = margin(ED_LeftMargin, paper::MarginLimits.left);
    m.right = margin(ED_RightMargin, paper::MarginLimits.right);
    m.top = margin(ED_TopMargin, paper::MarginLimits.top);
    m.bottom = margin(ED_BottomMargin, paper::MarginLimits.bottom);

    const int row = LB_PaperSize->currentRow();
    double w = 0, h = 0;
    if (row == paper::CustomIndex) {
        bool okW = false, okH = false;
        w = ED_Width->text().trimmed().toDouble(&okW);
        h = ED_Height->text().trimmed().toDouble(&okH);
        // This tests only that both texts are numbers, which an empty box is not; whether the size
        // is usable is decided by PlanSizeFor's result.
        if (!okW || !okH) {
            LAB_Message->setText("Type the width and height in inches.");
            return;
        }
    } else if (row >= 0 && row < paper::CustomIndex) {
        w = paper::Presets[size_t(row)].width;
        h = paper::Presets[size_t(row)].height;
    } else {
        // The current row is -1 when nothing is selected; "OK" then does nothing.
        return;
    }
    const auto orientation = RB_Landscape->isChecked() ? paper::Orientation::Landscape : paper::Orientation::Portrait;
    const paper::PlanSize size = paper::PlanSizeFor(w, h, orientation, m, ppi_);
    // A refusal may come without a text of its own, and then the margins message is shown.
    if (!size.ok) {
        LAB_Message->setText(size.message.isEmpty() ? QStringLiteral("The paper is no larger than its margins.")
                                                    : size.message);
        return;
    }
    LAB_Message->clear();
    // Written only on success, so a refused attempt leaves the earlier sizes, 0 at first.
    planWidth_ = size.width;
    planHeight_ = size.height;
    accept();
}
