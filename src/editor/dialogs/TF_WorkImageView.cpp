/*
 * Shows the picture an image list sends it, unscaled, in a scroll box. Attach keeps both ends of
 * the link in step, images_ here and the viewer pointer in the list, and ShowImage receives the
 * pictures. FitToPicture measures the label, so it belongs after ShowImage.
 */
#include "editor/dialogs/TF_WorkImageView.h"

#include "platform/Bitmap.h"

#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

TF_WorkImageView::TF_WorkImageView(QWidget* parent) : QDialog(parent)
{
    setObjectName("TF_WorkImageView");
    setWindowTitle("Work Image Viewer");
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    setModal(false);

    SB_Image = new QScrollArea(this);
    SB_Image->setObjectName("SB_Image");
    IM_Image = new QLabel;
    IM_Image->setObjectName("IM_Image");
    // Auto-sized: the picture is as large as the image, the box scrolls.
    SB_Image->setWidget(IM_Image);
    SB_Image->setWidgetResizable(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(SB_Image);
    resize(400, 300);
}

// Detaching here keeps the list from holding a pointer to a destroyed view.
TF_WorkImageView::~TF_WorkImageView() { Attach(nullptr); }

void TF_WorkImageView::Attach(O_ImageList* images)
{
    // The old list is released first, so attaching the same list again still ends with this view
    // set.
    if (images_)
        images_->SetViewer(nullptr);
    images_ = images;
    if (images_)
        images_->SetViewer(this);
}

void TF_WorkImageView::ShowImage(const Bitmap* image)
{
    if (!image || image->isEmpty()) {
        IM_Image->clear();
        IM_Image->resize(0, 0);
        return;
    }
    IM_Image->setPixmap(QPixmap::fromImage(image->toImage32()));
    // The scroll area does not resize its widget here, so the label must be sized by hand.
    IM_Image->resize(image->width(), image->height());
}

bool TF_WorkImageView::HasPicture() const { return !IM_Image->pixmap().isNull(); }

void TF_WorkImageView::FitToPicture()
{
    // The frame takes room on both sides. With a frame 1 wide, a 1000 x 100 picture gives 1002 x
    // 102, clamped to 640 x 160.
    const int frame = 2 * SB_Image->frameWidth();
    const int w = std::clamp(IM_Image->width() + frame, MinSide, MaxWidth);
    const int h = std::clamp(IM_Image->height() + frame, MinSide, MaxHeight);
    resize(w, h);
}
