#pragma once
// "Loaded Images": the drawing's images five at a time; a double click on
// one closes the chooser with its image index, which the editor makes the
// work image. Which images a page shows is LoadedImagesPage's business.

#include "editor/LoadedImagesPage.h"

#include <QDialog>

#include <array>

class O_ImageList;
class QCheckBox;
class QLabel;
class QPushButton;
class QToolButton;

class TF_LoadedImages : public QDialog {
    Q_OBJECT
public:
    static constexpr int PictureSize = 105;

    // The list is borrowed for the dialog's life.
    explicit TF_LoadedImages(O_ImageList& images, QWidget* parent = nullptr);

    // The image index picked by a double click; -1 after "Cancel" or when
    // the chooser was closed any other way.
    int ChosenIndex() const { return chosen_; }
    // Picture k closes the chooser with its image (nothing when it is empty).
    void PickPicture(int k);
    const LoadedImagesPage& Page() const { return page_; }

    std::array<QLabel*, LoadedImagesPage::PictureCount> IM_Images{};
    QToolButton* SBUT_Left = nullptr;
    QToolButton* SBUT_Right = nullptr;
    QPushButton* BBUT_Cancel = nullptr;
    QCheckBox* CHB_ClipArt = nullptr;
    QCheckBox* CHB_External = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void showPage();

    O_ImageList& images_;
    LoadedImagesPage page_;
    int chosen_ = -1;
};
