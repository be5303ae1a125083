/*
 * Runs the clip-art panel as a cascade: filling the set list leads to the categories, those to the
 * items, and the chosen item to the preview and the image list's work image. Each handler empties
 * its lower list, refills it, selects the first row and calls the next handler itself. Placement
 * rests on two shared values, LastRect and FreshSize: choosing a picture makes its own size count,
 * and RememberRect lets the size of a placed copy take over while "Repeat Size" is down.
 */
#include "clipart/ui/TFS_ClipArt.h"

#include "drawing/model/ImageList.h"
#include "platform/Ui.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstdlib>

const QString TFS_ClipArt::PersonalEntry = QStringLiteral("Personal Clip-Art");

namespace {

const QColor Silver(0xC0, 0xC0, 0xC0);
constexpr int PreviewFrame = 73;
constexpr int PreviewSide = 66;

QComboBox* silverList(QWidget* parent, const char* name)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    QPalette pal = box->palette();
    pal.setColor(QPalette::Button, Silver);
    pal.setColor(QPalette::Base, Silver);
    box->setPalette(pal);
    // Keeps the box at a width for about 18 characters, so a long clip-art name cannot widen the
    // panel.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(18);
    return box;
}

QToolButton* toggle(QWidget* parent, const char* name, const QString& text)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setCheckable(true);
    button->setAutoRaise(true);
    return button;
}

} // namespace

// PreviewBitmap starts as an empty bitmap rather than null, since Picture() and the placement code
// dereference it unchecked.
TFS_ClipArt::TFS_ClipArt(QWidget* parent)
    : QWidget(parent), ClipArt(std::make_unique<O_ClipArtFile>()), PreviewBitmap(std::make_unique<Bitmap>())
{
    setObjectName("TFS_ClipArt");

    Label1 = new QLabel("Set", this);
    Label1->setObjectName("Label1");
    Label2 = new QLabel("Category", this);
    Label2->setObjectName("Label2");
    Label3 = new QLabel("Item", this);
    Label3->setObjectName("Label3");
    CB_Set = silverList(this, "CB_Set");
    CB_Category = silverList(this, "CB_Category");
    CB_Item = silverList(this, "CB_Item");

    SBUT_RepeatSize = toggle(this, "SBUT_RepeatSize", "Repeat Size");
    SBUT_FinalSize = toggle(this, "SBUT_FinalSize", "Final Size");
    BitBtn1 = new QPushButton(this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    BitBtn1->setToolTip("Refresh");

    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setFixedSize(PreviewFrame, PreviewFrame);
    Panel1->setAutoFillBackground(true);
    QPalette framePal = Panel1->palette();
    framePal.setColor(QPalette::Window, Silver);
    Panel1->setPalette(framePal);
    IM_Data = new QLabel(Panel1);
    IM_Data->setObjectName("IM_Data");
    IM_Data->setFixedSize(PreviewSide, PreviewSide);
    IM_Data->setAlignment(Qt::AlignCenter);
    auto* frameLayout = new QVBoxLayout(Panel1);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->addWidget(IM_Data, 0, Qt::AlignCenter);

    auto* lists = new QGridLayout;
    lists->setContentsMargins(0, 0, 0, 0);
    lists->setVerticalSpacing(2);
    lists->addWidget(Label1, 0, 0);
    lists->addWidget(CB_Set, 0, 1);
    lists->addWidget(Label2, 1, 0);
    lists->addWidget(CB_Category, 1, 1);
    lists->addWidget(Label3, 2, 0);
    lists->addWidget(CB_Item, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addWidget(SBUT_RepeatSize);
    buttons->addWidget(SBUT_FinalSize);
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    auto* left = new QVBoxLayout;
    left->setContentsMargins(0, 0, 0, 0);
    left->addLayout(lists);
    left->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(left);
    layout->addWidget(Panel1, 0, Qt::AlignTop);

    // activated comes only from a choice by the user, not from setCurrentIndex, so refilling the
    // lists in code does not run a handler a second time.
    connect(CB_Set, &QComboBox::activated, this, &TFS_ClipArt::CB_SetChange);
    connect(CB_Category, &QComboBox::activated, this, &TFS_ClipArt::CB_CategoryChange);
    connect(CB_Item, &QComboBox::activated, this, &TFS_ClipArt::CB_ItemChange);
    connect(BitBtn1, &QPushButton::clicked, this, &TFS_ClipArt::BitBtn1Click);
}

TFS_ClipArt::~TFS_ClipArt() = default;

void TFS_ClipArt::SetDirectories(const QString& primary, const QString& secondary, const QString& personal)
{
    ClipArt->SetDirectories(primary, secondary, personal);
}

void TFS_ClipArt::tell(const QString& message) { Ui::current().message(message, MsgIcon::Error, MsgButtons::Ok, this); }

// Goes by position, not by text, so a set that happens to bear the same name is not mistaken for
// the personal entry. LoadSets must keep adding that entry last.
bool TFS_ClipArt::personalChosen() const
{
    return CB_Set->count() > 0 && CB_Set->currentIndex() == CB_Set->count() - 1;
}

void TFS_ClipArt::LoadSets()
{
    // Later calls return here and keep the user's selection until "Refresh" sets the flag again.
    if (!NeedsLoad)
        return;
    NeedsLoad = false;
    QStringList sets;
    QStringList damaged;
    for (const ClipArtSetEntry& entry : ClipArt->ListSetEntries()) {
        if (const QString problem = ClipArt->CheckSet(entry.name); problem.isEmpty())
            sets << entry.name;
        else
            damaged << problem;
    }
    CB_Set->clear();
    CB_Set->addItems(sets);
    CB_Set->addItem(PersonalEntry);
    // The damaged sets are reported in one message, after the list has been filled with the usable
    // ones.
    if (!damaged.isEmpty())
        tell(damaged.join('\n'));
    // Row 0 exists even when no set is usable, because the personal entry is then the only row.
    CB_Set->setCurrentIndex(0);
    CB_SetChange();
}

void TFS_ClipArt::BitBtn1Click()
{
    NeedsLoad = true;
    LoadSets();
}

void TFS_ClipArt::CB_SetChange()
{
    CB_Category->clear();
    Categories.clear();
    if (personalChosen()) {
        CB_Category->addItem(PersonalEntry);
    } else if (CB_Set->currentIndex() >= 0) {
        ClipArtRead<TCategory> read = ClipArt->ReadCategories(CB_Set->currentText());
        if (!read)
            tell(read.error);
        // After a failed read the message is shown and the cascade still goes on with whatever
        // records came back.
        Categories = std::move(read.records);
        CB_Category->addItems(O_ClipArtFile::CategoryNames(Categories));
    }
    // With no category the index is -1, and the call below still runs so that the item list of the
    // former set is emptied.
    CB_Category->setCurrentIndex(CB_Category->count() > 0 ? 0 : -1);
    CB_CategoryChange();
}

void TFS_ClipArt::CB_CategoryChange()
{
    CB_Item->clear();
    Items.clear();
    if (personalChosen()) {
        // Personal pictures are listed by name; a set keeps its file order.
        CB_Item->addItems(ClipArt->ListPersonal());
    } else if (const int c = CB_Category->currentIndex(); c >= 0 && c < int(Categories.size())) {
        ClipArtRead<TItem> read = ClipArt->ReadItems(CB_Set->currentText(), Categories[size_t(c)]);
        if (!read)
            tell(read.error);
        // CB_ItemChange uses the row in the box as an index into Items, so the titles must stay in
        // the order of the records.
        Items = std::move(read.records);
        CB_Item->addItems(O_ClipArtFile::ItemTitles(Items));
    }
    CB_Item->setCurrentIndex(CB_Item->count() > 0 ? 0 : -1);
    CB_ItemChange();
}

void TFS_ClipArt::CB_ItemChange()
{
    const int i = CB_Item->currentIndex();
    // Without a chosen item the preview, the work image and FreshSize all stay as they were.
    if (i < 0)
        return;
    QString setName;
    QString refName;
    if (personalChosen()) {
        const QString text = CB_Item->currentText();
        // Personal pictures have no item record: they go by a fixed set name, with the listed name
        // as the reference.
        setName = clipartformat::PersonalSetName;
        refName = text;
        showPicture(text.isEmpty() ? MissingItemPicture() : ClipArt->LoadPicture(setName, text));
    } else if (i < int(Items.size())) {
        const TItem& item = Items[size_t(i)];
        setName = CB_Set->currentText();
        refName = item.RefName;
        showPicture(ClipArt->LoadItemPicture(setName, item));
    } else {
        return;
    }
    // The work image is replaced only when the picture could be loaded and the editor has supplied
    // both the image list and the pixel size. Otherwise the list keeps its former work image,
    // though the preview has already changed.
    if (!PreviewBitmap->isEmpty() && ImageList && PixelBytes >= 0) {
        ImageList->SetWorkImageFromClipArt(*PreviewBitmap, setName, PixelBytes, refName);
        LastRect = {0, 0, PreviewBitmap->width(), PreviewBitmap->height()};
        emit PictureChosen();
    }
    FreshSize = true;
}

void TFS_ClipArt::showPicture(std::unique_ptr<Bitmap> picture)
{
    // A null picture becomes an empty bitmap, which keeps PreviewBitmap non-null and clears the
    // preview.
    PreviewBitmap = picture ? std::move(picture) : std::make_unique<Bitmap>();
    if (PreviewBitmap->isEmpty()) {
        IM_Data->clear();
        return;
    }
    // Stretched to the preview, keeping its proportions.
    const QPixmap pixmap = QPixmap::fromImage(PreviewBitmap->toImage32());
    // Small pictures are enlarged too: 100 x 50 becomes 66 x 33, and 33 x 33 becomes 66 x 66.
    IM_Data->setPixmap(pixmap.scaled(IM_Data->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TFS_ClipArt::UseListPicture()
{
    if (!ImageList || PixelBytes < 0 || !ImageList->HasWorkImage())
        return;
    // The panel gets a Bitmap object of its own, so the list's work image stays with the list.
    showPicture(std::make_unique<Bitmap>(*ImageList->WorkImage()));
    LastRect = {0, 0, PreviewBitmap->width(), PreviewBitmap->height()};
    // Clearing the row matters beyond the display: when the panel is shown again, CB_ItemChange
    // finds no item and does not put the earlier choice back over this work image.
    CB_Item->setCurrentIndex(-1);
    FreshSize = true;
}

DestEdges TFS_ClipArt::PlacementRect(int x, int y) const
{
    const bool known = ImageList && !PreviewBitmap->isEmpty();
    int64_t w = known ? PreviewBitmap->width() : 0;
    int64_t h = known ? PreviewBitmap->height() : 0;
    // The remembered size counts only after RememberRect has been called for the current picture.
    // Its edges may be in reverse order, hence the absolute values.
    if (!FreshSize && SBUT_RepeatSize->isChecked()) {
        w = std::abs(LastRect.right - LastRect.left);
        h = std::abs(LastRect.bottom - LastRect.top);
    }
    // Halving drops the remainder, but the full width is added back: a press at x = 100 with width
    // 45 gives left 78 and right 123.
    const int64_t left = x - w / 2;
    const int64_t top = y - h / 2;
    return {left, top, left + w, top + h};
}

QRect TFS_ClipArt::PlacementEdges(int x, int y) const
{
    const DestEdges r = PlacementRect(x, y);
    // The corner constructor keeps right() and bottom() equal to the given edges. QRect counts
    // both edges in, so its width() is one more than right minus left: 46 for the edges 78 and
    // 123.
    return QRect(QPoint(int(r.left), int(r.top)), QPoint(int(r.right), int(r.bottom)));
}

// Keeps the edges as given and ends the fresh state, which lasts until a picture is chosen or the
// panel is shown again.
void TFS_ClipArt::RememberRect(const DestEdges& rect)
{
    LastRect = rect;
    FreshSize = false;
}

bool TFS_ClipArt::FinalSizeDown() const { return SBUT_FinalSize->isChecked(); }

void TFS_ClipArt::showEvent(QShowEvent* event)
{
    // Spontaneous events come from the window system, for example when a minimized window is
    // restored, and leave the remembered size in force.
    QWidget::showEvent(event);
    // Shown again in the option area: the picture's own size applies anew.
    if (!event->spontaneous()) {
        // Set here as well because CB_ItemChange returns early when no item is chosen. With one
        // chosen, the call loads it again and makes it the work image once more.
        FreshSize = true;
        CB_ItemChange();
    }
}
