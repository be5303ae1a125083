/*
 * Edits a working copy of the current drawing's information. The constructor builds the fields and
 * fills them from the CurrentDrawing singleton, and loading or clearing a logo replaces only the
 * dialog's own logo_. The drawing is written in one place, accept, so Cancel leaves it as it was.
 */
#include "editor/dialogs/TF_DrawingInformation.h"

#include "editor/dialogs/DialogButtons.h"

#include "drawing/model/CurrentDrawing.h"
#include "platform/Ui.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Side in pixels of the bitmap that stands for a cleared logo; accept hands it to the drawing just
// as it does a loaded one.
constexpr int LogoBlankSide = 5;
}

TF_DrawingInformation::TF_DrawingInformation(QWidget* parent) : QDialog(parent)
{
    setObjectName("TF_DrawingInformation");
    setWindowTitle("Drawing Information");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    // Makes a named edit that stops taking text at the given length. The same constants cut the
    // text again in accept, so a field's two places must be changed together.
    auto edit = [this](const char* name, int length) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        e->setMaxLength(length);
        return e;
    };
    ED_DrawingTitle = edit("ED_DrawingTitle", DrawingInfo::kTitleChars);
    ED_Project = edit("ED_Project", DrawingInfo::kProjectChars);
    ED_Date = edit("ED_Date", DrawingInfo::kDateChars);
    // Day and month of two digits, a year of two or four.
    ED_Date->setInputMask(QStringLiteral("00/00/##99;_"));
    ED_DrawnBy = edit("ED_DrawnBy", DrawingInfo::kDrawnByChars);
    ED_Sheet = edit("ED_Sheet", DrawingInfo::kSheetChars);
    ED_SheetCount = edit("ED_SheetCount", DrawingInfo::kSheetChars);
    ED_DrawingNumber = edit("ED_DrawingNumber", DrawingInfo::kDrawingNumberChars);
    ED_NoticeOwner = edit("ED_NoticeOwner", DrawingInfo::kNoticeChars);
    ED_NoticePrice = edit("ED_NoticePrice", DrawingInfo::kNoticeChars);
    ED_NoticeHolder = edit("ED_NoticeHolder", DrawingInfo::kNoticeChars);

    auto* form = new QFormLayout;
    form->addRow("Drawing Title ", ED_DrawingTitle);
    form->addRow("Project ", ED_Project);
    form->addRow("Date ", ED_Date);
    form->addRow("Drawn By ", ED_DrawnBy);
    auto* sheet = new QHBoxLayout;
    sheet->addWidget(ED_Sheet);
    sheet->addWidget(new QLabel("of", this));
    sheet->addWidget(ED_SheetCount);
    form->addRow("Sheet", sheet);
    form->addRow("Drawing: ", ED_DrawingNumber);

    auto* notice = new QGroupBox(this);
    notice->setObjectName("PAN_Notice");
    auto* n = new QVBoxLayout(notice);
    // Adds one wrapped piece of the notice. Pieces and edits go into the same vertical layout in
    // turn, so the order of the calls below is the order in which the sentence reads. Adding an
    // edit to this layout also makes the group box its parent.
    auto text = [&](const char* t) {
        auto* l = new QLabel(QString::fromLatin1(t), notice);
        l->setWordWrap(true);
        n->addWidget(l);
    };
    text("This Plan Is The Sole Property Of ");
    n->addWidget(ED_NoticeOwner);
    text(".  The Client Or Property Owner May Purchase This Plan For A Fee Of $");
    n->addWidget(ED_NoticePrice);
    text("Plus GST.");
    text("Until Then ");
    n->addWidget(ED_NoticeHolder);
    text("Reserves All Rights To Its Use.  Any Attempt To Re-Distribute This Plan Is Unlawfull And Punishable By "
         "Law.");

    IM_Logo = new QLabel(this);
    IM_Logo->setObjectName("IM_Logo");
    IM_Logo->setFixedSize(120, 120);
    IM_Logo->setAlignment(Qt::AlignCenter);
    auto* load = new QPushButton("Load Logo", this);
    load->setObjectName("BBUT_LoadLogo");
    connect(load, &QPushButton::clicked, this, &TF_DrawingInformation::LoadLogo);
    auto* clear = new QPushButton("Clear Logo", this);
    clear->setObjectName("BBUT_ClearLogo");
    connect(clear, &QPushButton::clicked, this, &TF_DrawingInformation::ClearLogo);
    const DialogButtons buttons = MakeOkCancel(*this);
    BBUT_OK = buttons.ok;
    QPushButton* cancel = buttons.cancel;

    auto* side = new QVBoxLayout;
    side->addWidget(IM_Logo);
    side->addWidget(load);
    side->addWidget(clear);
    side->addStretch();
    side->addWidget(BBUT_OK);
    side->addWidget(cancel);

    auto* left = new QVBoxLayout;
    left->addLayout(form);
    left->addWidget(notice);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(side);

    // The values are read once, when the dialog is built. A change made to the drawing elsewhere
    // while it is open is not shown, and OK writes over it.
    CurrentDrawing& drawing = CurrentDrawing::instance();
    const DrawingInfo& info = drawing.info;
    ED_DrawingTitle->setText(info.title);
    ED_Project->setText(info.project);
    ED_Date->setText(info.date);
    ED_DrawnBy->setText(info.drawnBy);
    ED_Sheet->setText(info.sheetNumber);
    ED_SheetCount->setText(info.sheetCount);
    ED_DrawingNumber->setText(info.drawingNumber);
    ED_NoticeOwner->setText(info.noticeOwner);
    ED_NoticePrice->setText(info.noticePrice);
    ED_NoticeHolder->setText(info.noticeHolder);
    logo_ = drawing.logo();
    showLogo();
}

// Brings the label in line with logo_, so it must be called after each change of logo_. The
// picture is fitted into the 120 x 120 label with its proportions kept: a 240 x 60 logo shows as
// 120 x 30. Only the shown pixmap is scaled; logo_ keeps its own size.
void TF_DrawingInformation::showLogo()
{
    if (logo_.isEmpty()) {
        IM_Logo->clear();
        return;
    }
    IM_Logo->setPixmap(QPixmap::fromImage(logo_.toImage32())
                           .scaled(IM_Logo->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TF_DrawingInformation::LoadLogo()
{
    const auto file = Ui::current().openFile(
        {.parent = this, .title = QStringLiteral("Load Logo"), .filter = QStringLiteral("Bitmaps (*.bmp)")});
    if (!file)
        return;
    // Loaded into a separate bitmap first, so that a file which fails to load leaves the present
    // logo in place.
    Bitmap loaded;
    if (!loaded.loadFile(*file)) {
        Ui::current().message(QStringLiteral("The file \"%1\" is not a bitmap that can be loaded.").arg(*file),
                              MsgIcon::Error, MsgButtons::Ok, this);
        return;
    }
    logo_ = loaded;
    showLogo();
}

void TF_DrawingInformation::ClearLogo()
{
    logo_ = Bitmap(LogoBlankSide, LogoBlankSide);
    showLogo();
}

// Reached from the OK button through the virtual slot. Text is stored as it stands apart from the
// cut to length, so an empty field empties the drawing's value.
void TF_DrawingInformation::accept()
{
    CurrentDrawing& drawing = CurrentDrawing::instance();
    DrawingInfo& info = drawing.info;
    info.title = ED_DrawingTitle->text().left(DrawingInfo::kTitleChars);
    info.project = ED_Project->text().left(DrawingInfo::kProjectChars);
    info.date = ED_Date->text().left(DrawingInfo::kDateChars);
    info.drawnBy = ED_DrawnBy->text().left(DrawingInfo::kDrawnByChars);
    info.sheetNumber = ED_Sheet->text().left(DrawingInfo::kSheetChars);
    info.sheetCount = ED_SheetCount->text().left(DrawingInfo::kSheetChars);
    info.drawingNumber = ED_DrawingNumber->text().left(DrawingInfo::kDrawingNumberChars);
    info.noticeOwner = ED_NoticeOwner->text().left(DrawingInfo::kNoticeChars);
    info.noticePrice = ED_NoticePrice->text().left(DrawingInfo::kNoticeChars);
    info.noticeHolder = ED_NoticeHolder->text().left(DrawingInfo::kNoticeChars);
    // The base call comes last because it ends the dialog: a caller that sees it accepted finds
    // the drawing already updated.
    drawing.setLogo(logo_);
    QDialog::accept();
}
