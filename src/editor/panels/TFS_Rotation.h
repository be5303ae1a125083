#pragma once
// Variable rotation of the work image: the angle, buttons for the usual
// angles, and "Rotate", which turns the work image of the drawing's image
// list by the angle.

#include "editor/panels/PanelControls.h"

#include <array>

class O_ImageList;
class QLabel;
class QPushButton;
class QToolButton;

class TFS_Rotation : public OptionPanel {
    Q_OBJECT
public:
    TFS_Rotation(ToolOptions& options, QWidget* parent);

    // 45, 90, ... 315 degrees, left to right.
    std::array<QToolButton*, 7> PresetButtons{};
    ArrowSpinBox* SE_Angle = nullptr;  // 0 to 360
    QPushButton* BitBtn1 = nullptr;    // "Rotate"

    // The image list whose work image "Rotate" turns (borrowed; the editor
    // owns it and clears it here before it goes). None: "Rotate" does nothing.
    void SetImageList(O_ImageList* images) { images_ = images; }
    O_ImageList* ImageList() const { return images_; }

    // Turns the work image by the angle; true when it was turned. Nothing
    // happens without an image list or a work image; a result too large for
    // a picture is reported to the user and leaves the work image as it was.
    bool Rotate();

signals:
    // The work image was turned.
    void rotated();

private:
    O_ImageList* images_ = nullptr;
};
