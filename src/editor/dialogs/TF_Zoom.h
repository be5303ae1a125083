#pragma once
// The Zoom tool's window: the magnified square of the plan, in which the
// left button sets single pixels, and the up-down that chooses the square's
// size. It lives while a zoom is in progress; the editor model does the work.

#include <QDialog>
#include <QImage>

#include <functional>

class EditorState;
class QSpinBox;
class ZoomSession;
struct EditorResult;

// The 300 x 300 picture: a left press, and every move with only the left
// button held, edit at the point.
class ZoomPicture : public QWidget {
public:
    ZoomPicture(std::function<void(QPoint)> edit, QWidget* parent);
    void SetImage(QImage image);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    std::function<void(QPoint)> edit_;
    QImage image_;
};

class TF_Zoom : public QDialog {
    Q_OBJECT
public:
    // shown repaints what an edit changed on the plan.
    TF_Zoom(EditorState& editor, std::function<void(const EditorResult&)> shown, QWidget* parent = nullptr);

    // The picture and the up-down follow the magnifier.
    void ShowZoom(const ZoomSession& zoom);

    QSpinBox* UD_Zoom = nullptr;
    ZoomPicture* IM_Zoom = nullptr;

    // Escape or the window manager's close: the zoom ends as with the
    // tool's right press, keeping what was set.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void edit(QPoint p);

    EditorState& editor_;
    std::function<void(const EditorResult&)> shown_;
};
