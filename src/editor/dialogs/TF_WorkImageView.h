#pragma once
// "Work Image Viewer": the work image at its own size in a scroll box,
// beside the editor and on top of it. It follows the work image while it is
// attached to an image list; the editor replaces it each time it is opened.

#include "drawing/model/ImageList.h"

#include <QDialog>

class QLabel;
class QScrollArea;

class TF_WorkImageView : public QDialog, public ImageViewer {
    Q_OBJECT
public:
    static constexpr int MaxWidth = 640;
    static constexpr int MaxHeight = 480;
    static constexpr int MinSide = 160;

    explicit TF_WorkImageView(QWidget* parent = nullptr);
    // Leaves the list it follows.
    ~TF_WorkImageView() override;

    // Follows the list's work image from now on (none: stops following and
    // keeps the picture it shows). The list must outlive the attachment.
    void Attach(O_ImageList* images);
    // ImageViewer: a copy of the picture, or an empty view.
    void ShowImage(const Bitmap* image) override;
    bool HasPicture() const;
    // The window takes the picture's size, within a bounded window; larger
    // pictures scroll.
    void FitToPicture();

    QScrollArea* SB_Image = nullptr;
    QLabel* IM_Image = nullptr;

private:
    O_ImageList* images_ = nullptr;
};
