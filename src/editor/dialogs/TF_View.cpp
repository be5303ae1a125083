/*
 * Keeps its own copy of a picture and shows it in a label laid over a computed rectangle.
 * SetBitmap and each resize both end in place, which fits the image to AvailableArea and records
 * the result in placement_. The pixmap keeps its full size and only the label's geometry changes,
 * so repeated resizing loses no detail.
 */
#include "editor/dialogs/TF_View.h"

#include "editor/ViewerFit.h"
#include "platform/Bitmap.h"
#include "platform/Captions.h"

#include <QLabel>
#include <QMenuBar>
#include <QPixmap>
#include <QScrollArea>
#include <QVBoxLayout>

TF_View::TF_View(QWidget* parent) : QDialog(parent)
{
    setObjectName("TF_View");
    setWindowTitle(ComposeCaption(QStringLiteral("View")));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowState(Qt::WindowMaximized);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QMenuBar(this);
    QMenu* image = bar->addMenu("Image");
    QAction* exit = image->addAction("Exit From Viewing");
    exit->setObjectName("M_ExitFromViewing");
    connect(exit, &QAction::triggered, this, &QDialog::accept);
    layout->setMenuBar(bar);

    SB_Scroll = new QScrollArea(this);
    SB_Scroll->setObjectName("SB_Scroll");
    // The host has no layout, so place can position the label freely; the scroll area takes
    // ownership of it.
    auto* host = new QWidget;
    IM_Drawing = new QLabel(host);
    IM_Drawing->setObjectName("IM_Drawing");
    // Makes the label stretch the pixmap to whatever geometry place gives it.
    IM_Drawing->setScaledContents(true);
    SB_Scroll->setWidget(host);
    SB_Scroll->setWidgetResizable(true);
    layout->addWidget(SB_Scroll);
}

// A viewport smaller than the inset gives 1 instead of zero or a negative side.
QSize TF_View::AvailableArea() const
{
    const QSize s = SB_Scroll->viewport()->size();
    return QSize(std::max(s.width() - viewer::AreaInset, 1), std::max(s.height() - viewer::AreaInset, 1));
}

void TF_View::SetBitmap(const Bitmap& bitmap)
{
    image_ = bitmap.toImage32();
    IM_Drawing->setPixmap(QPixmap::fromImage(image_));
    place();
}

void TF_View::place()
{
    // Resize events can come before SetBitmap has supplied an image.
    if (image_.isNull())
        return;
    // Fitted again at every resize: the window is maximised only once shown.
    placement_ = viewer::Placement(image_.size(), AvailableArea());
    // QRect's right is left + width - 1, hence the + 1: left 10 and width 100 give 109, so the
    // host needs 110.
    IM_Drawing->parentWidget()->setMinimumSize(placement_.right() + 1, placement_.bottom() + 1);
    IM_Drawing->setGeometry(placement_);
}

void TF_View::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    place();
}
