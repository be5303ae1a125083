// The rotation panel's "Rotate": it turns the work image of the image list
// it was given by the panel's angle, and does nothing without one.

#include "PanelTestSupport.h"
#include "drawing/model/ImageList.h"
#include "editor/panels/TFS_Rotation.h"
#include "support/ScriptedUi.h"

#include <QImage>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

using paneltest::Panels;
using P = OL_SubFormControl;

namespace {

// A black picture of w x h pixels.
Bitmap blackPicture(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::black);
    Bitmap b(w, h);
    b.assign(image);
    return b;
}

class RotationPanelTest : public ::testing::Test {
protected:
    ScriptedUi ui;
    Panels panels;
    O_ImageList images;
    TFS_Rotation* panel = panels.control.RotationPanel();
    QPushButton* rotate = panels.find<QPushButton>(P::Rotation, "BitBtn1");
    QSpinBox* angle = panels.find<QSpinBox>(P::Rotation, "SE_Angle");
    int rotations = 0;

    void SetUp() override
    {
        ASSERT_TRUE(panel && rotate && angle);
        QObject::connect(panel, &TFS_Rotation::rotated, [this] { ++rotations; });
        panels.show(P::Rotation);
    }
};

TEST_F(RotationPanelTest, RotateTurnsTheWorkImageByTheAngle)
{
    EXPECT_EQ(rotate->text(), "Rotate");
    EXPECT_TRUE(paneltest::hasLabel(*panel, "Rotation Angle"));
    const Bitmap picture = blackPicture(6, 2);
    images.SetWorkImageCopy(picture);
    panel->SetImageList(&images);
    angle->setValue(90);
    paneltest::click(rotate);
    ASSERT_TRUE(images.HasWorkImage());
    // Turned upright (the turn crops to the picture's pixels).
    const auto expected = RotateBitmap(picture, 90);
    ASSERT_NE(expected, nullptr);
    EXPECT_EQ(images.WorkImage()->width(), expected->width());
    EXPECT_EQ(images.WorkImage()->height(), expected->height());
    EXPECT_LT(images.WorkImage()->width(), images.WorkImage()->height());
    EXPECT_EQ(rotations, 1);
    EXPECT_EQ(ui.busyDepth, 0);
    EXPECT_GE(ui.maxBusyDepth, 1);
    EXPECT_TRUE(ui.messages.empty());

    // A preset button's angle is the one used next: back to lying flat.
    paneltest::click(panel->PresetButtons[1]);  // 90
    paneltest::click(rotate);
    EXPECT_GT(images.WorkImage()->width(), images.WorkImage()->height());
    EXPECT_EQ(rotations, 2);
}

TEST_F(RotationPanelTest, NothingHappensWithoutAListOrAWorkImage)
{
    paneltest::click(rotate);
    EXPECT_FALSE(panel->Rotate());
    panel->SetImageList(&images);
    paneltest::click(rotate);
    EXPECT_FALSE(images.HasWorkImage());
    EXPECT_EQ(rotations, 0);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(RotationPanelTest, AResultTooLargeIsReportedAndLeavesTheWorkImage)
{
    // Its turning square would exceed the largest picture the program makes.
    images.SetWorkImageCopy(blackPicture(16385, 1));
    panel->SetImageList(&images);
    ui.answer(MsgResult::Ok);
    paneltest::click(rotate);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].icon, MsgIcon::Warning);
    EXPECT_EQ(images.WorkImage()->width(), 16385);
    EXPECT_EQ(images.WorkImage()->height(), 1);
    EXPECT_EQ(rotations, 0);
    EXPECT_EQ(ui.busyDepth, 0);
}

} // namespace
