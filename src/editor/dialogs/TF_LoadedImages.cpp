/*
 * Shows one page of pictures in a fixed row of labels and reports which one the user double
 * clicked. The page object maps each place in the row to an image index, and showPage turns those
 * indexes into pixmaps. The arrows and check boxes change page_ first and then call showPage, so
 * the row is drawn from the page's current state. Double clicks arrive through an event filter on
 * the labels, and the picked index stays in chosen_ to be read once the dialog has closed.
 */
#include "editor/dialogs/TF_LoadedImages.h"

#include "drawing/model/ImageList.h"
#include "platform/Bitmap.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

// page_ is built on the same list as images_, so an index from ImageAt can be looked up directly
// with ImageByIndex.
TF_LoadedImages::TF_LoadedImages(O_ImageList& images, QWidget* parent)
    : QDialog(parent), images_(images), page_(images)
{
    setObjectName("TF_LoadedImages");
    setWindowTitle("Loaded Images");

    auto* pictures = new QHBoxLayout;
    for (int k = 0; k < LoadedImagesPage::PictureCount; ++k) {
        auto* picture = new QLabel(this);
        // Places count from 0 but the object names from 1: place 0 is IM_Image1.
        picture->setObjectName(QStringLiteral("IM_Image%1").arg(k + 1));
        picture->setFixedSize(PictureSize, PictureSize);
        picture->setAlignment(Qt::AlignCenter);
        picture->setFrameShape(QFrame::Box);
        // QLabel has no double click signal, so the dialog watches the label's events itself.
        picture->installEventFilter(this);
        // An empty picture keeps its place, so the row does not jump.
        QSizePolicy policy = picture->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        picture->setSizePolicy(policy);
        pictures->addWidget(picture);
        IM_Images[size_t(k)] = picture;
    }

    auto* hint = new QLabel("Double click on an image to load it into the current working image.", this);
    hint->setObjectName("LAB_Hint");

    auto arrow = [this](const char* name, Qt::ArrowType type) {
        auto* b = new QToolButton(this);
        b->setObjectName(name);
        b->setArrowType(type);
        return b;
    };
    SBUT_Left = arrow("SBUT_Left", Qt::LeftArrow);
    SBUT_Right = arrow("SBUT_Right", Qt::RightArrow);
    connect(SBUT_Left, &QToolButton::clicked, this, [this] {
        page_.Previous();
        showPage();
    });
    connect(SBUT_Right, &QToolButton::clicked, this, [this] {
        page_.Next();
        showPage();
    });

    BBUT_Cancel = new QPushButton("Cancel", this);
    BBUT_Cancel->setObjectName("BBUT_Cancel");
    // Push buttons in a dialog are auto-default, so without this Enter could press "Cancel".
    BBUT_Cancel->setAutoDefault(false);
    connect(BBUT_Cancel, &QPushButton::clicked, this, [this] {
        chosen_ = -1;
        reject();
    });

    CHB_ClipArt = new QCheckBox("Display Clip-Art", this);
    CHB_ClipArt->setObjectName("CHB_ClipArt");
    CHB_ClipArt->setChecked(true);
    CHB_External = new QCheckBox("Display External Images", this);
    CHB_External->setObjectName("CHB_External");
    CHB_External->setChecked(true);
    connect(CHB_ClipArt, &QCheckBox::toggled, this, [this](bool on) {
        page_.SetShowClipArt(on);
        showPage();
    });
    connect(CHB_External, &QCheckBox::toggled, this, [this](bool on) {
        page_.SetShowExternal(on);
        showPage();
    });

    auto* controls = new QHBoxLayout;
    controls->addWidget(SBUT_Left);
    controls->addWidget(SBUT_Right);
    controls->addSpacing(12);
    controls->addWidget(CHB_ClipArt);
    controls->addWidget(CHB_External);
    controls->addStretch();
    controls->addWidget(BBUT_Cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(pictures);
    layout->addWidget(hint);
    layout->addLayout(controls);
    // Runs last because it writes to the labels and to SBUT_Right, which must exist by now.
    showPage();
}

void TF_LoadedImages::showPage()
{
    for (int k = 0; k < LoadedImagesPage::PictureCount; ++k) {
        QLabel* picture = IM_Images[size_t(k)];
        const Bitmap* image = images_.ImageByIndex(page_.ImageAt(k));
        // A missing image and an empty bitmap are treated alike. The label is cleared as well as
        // hidden, so nothing from the previous page stays in it.
        if (!image || image->isEmpty()) {
            picture->clear();
            picture->hide();
            continue;
        }
        // Shrunk or grown to the square, keeping its proportions, centred.
        const QPixmap pixmap = QPixmap::fromImage(image->toImage32());
        // A 210 x 70 image becomes 105 x 35 here.
        picture->setPixmap(pixmap.scaled(PictureSize, PictureSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        picture->show();
    }
    SBUT_Right->setEnabled(page_.CanGoNext());
}

// An empty place has a negative index and leaves the dialog open with chosen_ unchanged.
void TF_LoadedImages::PickPicture(int k)
{
    const int index = page_.ImageAt(k);
    if (index < 0)
        return;
    // Stored before accept, whose signals may already lead a listener to ChosenIndex.
    chosen_ = index;
    accept();
}

bool TF_LoadedImages::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonDblClick)
        for (int k = 0; k < LoadedImagesPage::PictureCount; ++k)
            if (watched == IM_Images[size_t(k)]) {
                PickPicture(k);
                // The double click is used up here; other events go on to the base class.
                return true;
            }
    return QDialog::eventFilter(watched, e);
}
