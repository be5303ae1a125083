#pragma once
// The clip-art browser: the option panel of the editor's "VEK Clip Art"
// tool. The user picks a set, a category and an item; the picture is shown
// in the preview and becomes the drawing's work image, stored by set and
// reference name. The insert tool asks the panel where a copy goes
// (PlacementRect) and tells it the size the user gave a placed copy
// (RememberRect).
//
// The editor, when the tool is chosen: shows the panel, then
// SetDirectories (the drawing settings' three clip-art directories),
// SetImageList, SetPixelBytes, LoadSets. Before the image list goes away it
// calls SetImageList(nullptr).

#include "clipart/ClipArtFile.h"
#include "drawing/items/StretchTransparent.h"

#include <QRect>
#include <QWidget>
#include <memory>
#include <vector>

class O_ImageList;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QToolButton;

class TFS_ClipArt : public QWidget {
    Q_OBJECT
public:
    // The last entry of CB_Set and the single category of the personal pictures.
    static const QString PersonalEntry;  // "Personal Clip-Art"

    explicit TFS_ClipArt(QWidget* parent = nullptr);
    ~TFS_ClipArt() override;

    // What the editor gives the panel.
    void SetDirectories(const QString& primary, const QString& secondary, const QString& personal);
    // Borrowed; none until the editor sets it.
    void SetImageList(O_ImageList* list) { ImageList = list; }
    // Bytes per pixel of the plan (1 to 4); -1 until the editor sets it.
    void SetPixelBytes(int bytes) { PixelBytes = bytes; }

    // Reads the set list when it is due (after creation and "Refresh") and
    // cascades down to the first item.
    void LoadSets();
    // Shows the image list's work image (chosen elsewhere while the tool is
    // active) as the picture to place, at its own size.
    void UseListPicture();
    // Where a copy placed with a press at (x, y) goes: centred on the press,
    // at the picture's size or, with "Repeat Size" down, at the size the
    // last placed copy was given. Right and bottom are left + width and
    // top + height.
    DestEdges PlacementRect(int x, int y) const;
    // The same as a QRect whose left(), top(), right() and bottom() are the
    // rectangle's edges.
    QRect PlacementEdges(int x, int y) const;
    // The size the user gave a placed copy (after moving or resizing it).
    void RememberRect(const DestEdges& rect);
    // "Final Size" down: a placed copy is final after its first move or resize.
    bool FinalSizeDown() const;

    // The handlers of the controls, run by them and by the cascade.
    void CB_SetChange();
    void CB_CategoryChange();
    void CB_ItemChange();
    void BitBtn1Click();

    // The picture shown in the preview; empty before the first one.
    const Bitmap& Picture() const { return *PreviewBitmap; }
    const O_ClipArtFile& Library() const { return *ClipArt; }
    bool SizeIsFresh() const { return FreshSize != 0; }
    const DestEdges& LastPlacedRect() const { return LastRect; }

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QComboBox* CB_Set;
    QComboBox* CB_Category;
    QComboBox* CB_Item;
    QToolButton* SBUT_RepeatSize;
    QToolButton* SBUT_FinalSize;
    QPushButton* BitBtn1;
    QFrame* Panel1;
    QLabel* IM_Data;

signals:
    // The image list's work image is now the chosen picture.
    void PictureChosen();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool personalChosen() const;
    void showPicture(std::unique_ptr<Bitmap> picture);
    void tell(const QString& message);

    std::unique_ptr<O_ClipArtFile> ClipArt;
    std::vector<TCategory> Categories;
    std::vector<TItem> Items;
    std::unique_ptr<Bitmap> PreviewBitmap;
    O_ImageList* ImageList = nullptr;
    int PixelBytes = -1;
    bool NeedsLoad = true;
    bool FreshSize = true;
    DestEdges LastRect;
};
