// The editor's object commands that need no dialog of their own.
#include "editor/EditorState.h"

#include "drawing/items/Insert.h"
#include "drawing/model/DrawItemList.h"
#include "drawing/model/DrawItemTypes.h"
#include "drawing/model/ImageList.h"
#include "platform/Bitmap.h"
#include "platform/Ui.h"

#include <QImageReader>

#include <stdexcept>
#include <utility>

namespace {

// The logo's place on the drawing.
constexpr int LogoLeft = 20;
constexpr int LogoTop = 20;

EditorResult refused(const QString& message)
{
    EditorResult result;
    result.Ok = false;
    result.Error = message;
    return result;
}

// Reads the file for import into bitmap; the reason it cannot be, else empty.
QString readImport(const QString& file, Bitmap& bitmap)
{
    // The size is checked before the pixels are decoded, so that a huge
    // picture is named as such rather than as unreadable.
    const QSize size = QImageReader(file).size();
    // The picture becomes the plan: a plan larger than a drawing may hold
    // would be saved and then refused when the project is opened again.
    if (size.isValid() && !planlimit::PlanAccepted(size.width(), size.height()))
        return QStringLiteral("The bitmap is too large for a drawing: it may be at most %1 pixels wide and high.")
            .arg(planlimit::MaxPlanSide);
    if (!bitmap.loadFile(file, planlimit::MaxPixels) || bitmap.isEmpty())
        return QStringLiteral("The file is not a bitmap this program can read.");
    if (!planlimit::PlanAccepted(bitmap.width(), bitmap.height()))
        return QStringLiteral("The bitmap is too large for a drawing: it may be at most %1 pixels wide and high.")
            .arg(planlimit::MaxPlanSide);
    return QString();
}

} // namespace

EditorResult EditorState::Clear(Ui& ui, const QString& drawConfigDir)
{
    if (ui.message(QStringLiteral("Erase Image?"), MsgIcon::Confirmation, MsgButtons::YesNo) != MsgResult::Yes) {
        EditorResult declined;
        declined.Declined = true;
        return declined;
    }
    return guarded([&] {
        finish(true, false);
        list_->Clear();
        if (!drawConfigDir.isEmpty())
            list_->LoadDefaultGroups(drawConfigDir);
        if (images_)
            images_->Clear();
        list_->RenderAll(plan_);
        CurrentTool = ToolCode::None;
        ReturnTool = ToolCode::None;
        SelectedIndex = -1;
        touchAll();
        if (listener_)
            listener_->objectListChanged(false);
    }, QStringLiteral("Clear"));
}

EditorResult EditorState::RemoveTopObject()
{
    return guarded([&] {
        finish(true, false);
        setInfoText(QString());
        const int top = list_->Count() - 1;
        if (top < 0)
            return;
        touch(list_->Item(top));
        list_->RemoveToUndelete(plan_, top);
        if (listener_)
            listener_->objectListChanged(false);
    }, QStringLiteral("Remove Top Object"));
}

EditorResult EditorState::UndeleteLastObject()
{
    return guarded([&] {
        finish(true, false);
        setInfoText(QString());
        const OL_DrawItem* back = list_->UndeleteObject();
        if (!back)
            return;
        list_->Undelete(plan_);
        touch(back);
        if (listener_)
            listener_->objectListChanged(false);
    }, QStringLiteral("Undelete Last Object"));
}

EditorResult EditorState::Refresh(bool redraw)
{
    return guarded([&] {
        finish(true, false);
        if (redraw) {
            list_->RenderAll(plan_);
            touchAll();
        }
    }, QStringLiteral("Refresh"));
}

EditorResult EditorState::PlaceLogo()
{
    return guarded([&] {
        finish(true, false);
        std::unique_ptr<OL_DrawItem> item = factory_.Create(QStringLiteral("OL_Insert"));
        auto* logo = dynamic_cast<OL_Insert*>(item.get());
        if (!logo)
            return;
        ReturnTool = CurrentTool;
        logo->ImageIndex = OL_Insert::LogoIndex;
        logo->SetImageList(images_);
        logo->OwnSize = 0;
        logo->Visible = 1;
        logo->ItemName = QStringLiteral("Logo");
        const Bitmap* image = logo->CurrentImage();
        const int w = image ? image->width() : 0, h = image ? image->height() : 0;
        current_ = std::move(item);
        InProgress = true;
        // Added as placed: the current tool's own end (a frame around a
        // paste, a zoom or sample that keeps nothing) is not the logo's.
        placedByCommand_ = true;
        logo->PlaceAt(plan_, DestEdges{LogoLeft, LogoTop, LogoLeft + w, LogoTop + h});
        touch(logo);
        finish(true, false);
    }, QStringLiteral("Logo"));
}

QString EditorState::BitmapImportProblem(const QString& file)
{
    Bitmap bitmap;
    return readImport(file, bitmap);
}

EditorResult EditorState::ImportBitmapImage(const QString& file, int bytes)
{
    if (!images_)
        return refused(QStringLiteral("The drawing has no image list to take the bitmap."));
    Bitmap loaded;
    const QString problem = readImport(file, loaded);
    if (!problem.isEmpty())
        return refused(problem);
    return guarded([&] {
        finish(true, false);
        list_->Clear();
        images_->Clear();
        SelectedIndex = -1;
        ReturnTool = ToolCode::None;
        CurrentTool = ToolCode::Insert;
        images_->SetWorkImage(loaded, bytes);
        const int index = images_->CommitWorkImage();
        const Bitmap* image = images_->ImageByIndex(index);
        if (!image)
            throw std::runtime_error("the imported bitmap did not reach the image list");
        plan_.setSize(image->width(), image->height());
        list_->RenderAll(plan_);
        touchAll();
        auto insert = std::make_unique<OL_Insert>();
        insert->GroupNo = 1;
        insert->ImageIndex = index;
        insert->SetImageList(images_);
        insert->SetImage(image);
        insert->OwnSize = 1;
        OL_Insert& placed = *insert;
        current_ = std::move(insert);
        InProgress = true;
        placed.PlaceAt(plan_, DestEdges{0, 0, image->width(), image->height()});
        // Taken in Move / Resize as every insertion is; being locked it stays
        // put, and the right press that ends the move does not insert again.
        followInsert_ = true;
        finish(false, true);
        touchAll();
    }, QStringLiteral("Import Bitmap"));
}

void EditorState::SetObjectList(OL_DrawItemList& list)
{
    closeZoom();
    if (std::exchange(zoomMoved_, false) && listener_)
        listener_->zoomChanged();
    current_.reset();
    reshape_.reset();
    InProgress = false;
    list_ = &list;
    historyStale_ = true;
}
