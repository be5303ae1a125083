/*
 * Passes mouse edits and magnification changes to the editor and shows what comes back. A press or
 * drag in ZoomPicture calls its callback, which leads to TF_Zoom::edit, then to ZoomEdit, to
 * shown_ for the plan, and finally to a fresh picture. The window holds no zoom state of its own,
 * and closing it asks the editor to finish the zoom.
 */
#include "editor/dialogs/TF_Zoom.h"

#include "editor/EditorState.h"
#include "editor/ZoomSession.h"
#include "platform/Bitmap.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

ZoomPicture::ZoomPicture(std::function<void(QPoint)> edit, QWidget* parent) : QWidget(parent), edit_(std::move(edit))
{
    // The image is painted unscaled at 0, 0, so a mouse position in the widget is also a position
    // in the picture.
    setFixedSize(ZoomSession::PictureSize, ZoomSession::PictureSize);
    setCursor(Qt::CrossCursor);
}

void ZoomPicture::SetImage(QImage image)
{
    image_ = std::move(image);
    update();
}

void ZoomPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, image_);
}

void ZoomPicture::mousePressEvent(QMouseEvent* e)
{
    // A press names its button in button(); a move has none there, so mouseMoveEvent looks at the
    // held buttons instead.
    if (e->button() == Qt::LeftButton)
        edit_(e->position().toPoint());
}

void ZoomPicture::mouseMoveEvent(QMouseEvent* e)
{
    // Only a plain left drag paints; with another button or key it is no edit.
    if (e->buttons() == Qt::LeftButton && e->modifiers() == Qt::NoModifier)
        edit_(e->position().toPoint());
}

TF_Zoom::TF_Zoom(EditorState& editor, std::function<void(const EditorResult&)> shown, QWidget* parent)
    : QDialog(parent), editor_(editor), shown_(std::move(shown))
{
    setObjectName("TF_Zoom");
    setWindowTitle("Zoom");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);

    UD_Zoom = new QSpinBox(this);
    UD_Zoom->setObjectName("UD_Zoom");
    UD_Zoom->setRange(ZoomSession::FirstPosition, ZoomSession::LastPosition);
    // Set before the connection, so building the window does not call the editor.
    UD_Zoom->setValue(ZoomSession::StartPosition);
    UD_Zoom->setToolTip("Magnification");
    connect(UD_Zoom, &QSpinBox::valueChanged, this, [this](int position) {
        shown_(editor_.SetZoomPosition(position));
    });
    auto* strip = new QHBoxLayout;
    strip->addWidget(UD_Zoom);
    strip->addStretch(1);

    IM_Zoom = new ZoomPicture([this](QPoint p) { edit(p); }, this);
    IM_Zoom->setObjectName("IM_Zoom");

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(strip);
    layout->addWidget(IM_Zoom);
    // Ties the window to the size of its contents, so it cannot be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TF_Zoom::ShowZoom(const ZoomSession& zoom)
{
    // Without the blocker setValue would emit valueChanged and send the position straight back to
    // the editor.
    const QSignalBlocker quiet(UD_Zoom);
    UD_Zoom->setValue(zoom.Position());
    IM_Zoom->SetImage(zoom.Picture().toImage32());
}

// The base reject is not called, so the window is not hidden here; that is left to the editor's
// side.
void TF_Zoom::reject() { shown_(editor_.FinishCurrent(true, false)); }

void TF_Zoom::closeEvent(QCloseEvent* e)
{
    // The editor frees the window when the zoom ends.
    e->ignore();
    reject();
}

void TF_Zoom::edit(QPoint p)
{
    const EditorResult result = editor_.ZoomEdit(p.x(), p.y());
    shown_(result);
    // The zoom is looked up again after shown_; if none is in progress, the old picture stays.
    if (const ZoomSession* zoom = editor_.Zoom())
        IM_Zoom->SetImage(zoom->Picture().toImage32());
}
