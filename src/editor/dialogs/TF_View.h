#pragma once
// The image viewer: a bitmap shown whole, shrunk to the window, with
// "Image" > "Exit From Viewing". The editor's "View" and the manager's
// "Drawing Preview" show their plan in it.

#include <QDialog>
#include <QImage>

class Bitmap;
class QLabel;
class QScrollArea;

class TF_View : public QDialog {
    Q_OBJECT
public:
    explicit TF_View(QWidget* parent = nullptr);

    // Shows a copy of the bitmap, fitted to the area the viewer has now.
    void SetBitmap(const Bitmap& bitmap);
    QRect PicturePlacement() const { return placement_; }
    QSize AvailableArea() const;

    QScrollArea* SB_Scroll = nullptr;
    QLabel* IM_Drawing = nullptr;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void place();

    QImage image_;
    QRect placement_;
};
