// The tools that work with a window of the editor: the text placed through
// its floating label, the work image inserted (centred, or where the clip-art
// browser puts it), the colour sampler and the zoom.
#include "editor/EditorState.h"

#include "drawing/items/Dots.h"
#include "drawing/items/Insert.h"
#include "drawing/items/Shapes.h"
#include "drawing/items/Text.h"
#include "drawing/model/Combine.h"
#include "drawing/model/DrawItemTypes.h"
#include "drawing/model/ImageList.h"
#include "editor/Pick.h"
#include "editor/ZoomSession.h"
#include "platform/Bitmap.h"

// What a press means depends on InProgress: it opens an object when nothing is in progress, and
// for Text and Zoom it can also close the open one. Insert and ColourSelect ignore a press while
// something is in progress.
void EditorState::pressWindowTool(const ToolEntry& tool, MouseButton button, int x, int y)
{
    switch (tool.code) {
    case ToolCode::Text:
        // Once a text is open, a left press does nothing here and a right press finishes it.
        if (!InProgress) {
            ApplyPen();
            if (button == MouseButton::Left)
                startText(tool, x, y);
        } else if (button == MouseButton::Right) {
            finish(true, false);
        }
        break;
    case ToolCode::Insert:
        if (!InProgress)
            insertWorkImage(tool, x, y);
        break;
    case ToolCode::ColourSelect:
        if (!InProgress) {
            ApplyPen();
            pick_ = std::make_unique<O_Pick>(plan_);
            // Set before the first sample, so the press itself already picks a colour; moves then
            // sample again and the release finishes.
            InProgress = true;
            sample(x, y);
        }
        break;
    case ToolCode::SelectObject:
    case ToolCode::MoveResize:
    case ToolCode::Clip:
        pressSelectionTool(tool, button, x, y);
        break;
    case ToolCode::Zoom:
        if (button == MouseButton::Left) {
            // A new point ends the zoom there and opens the next one, with
            // the square the user chose.
            int position = ZoomSession::StartPosition;
            if (InProgress) {
                // Read before finish(), because closing a zoom drops its session and the position
                // with it. Without a session the start position stays.
                if (zoom_)
                    position = zoom_->Position();
                finish(true, false);
            }
            startZoom(tool, x, y, position);
        } else if (button == MouseButton::Right && InProgress) {
            finish(true, false);
        }
        break;
    default:
        break;
    }
}

void EditorState::moveWindowTool(const ToolEntry& tool, int x, int y)
{
    if (tool.code == ToolCode::ColourSelect && pick_)
        sample(x, y);
}

void EditorState::releaseWindowTool(const ToolEntry& tool)
{
    if (tool.code == ToolCode::ColourSelect)
        finish(true, false);
}

// Completes current_ for its tool and tells whether it holds an object.
bool EditorState::endWindowTool(const ToolEntry& tool)
{
    switch (tool.code) {
    case ToolCode::Text:
        if (auto* text = dynamic_cast<OL_Alpha*>(current_.get())) {
            // The last update reuses the stored text and label positions, so nothing moves; only
            // the final flag differs from the update in TextChanged().
            updateText(*text, text->TextLeft, text->TextTop, text->LabelLeft, text->LabelTop, true);
            touch(text);
            return true;
        }
        return false;
    case ToolCode::Insert:
        // frameInsert() replaces current_ with a combined object, so a pointer taken from current_
        // earlier no longer points to the whole.
        if (options_.PasteWithRectangle)
            frameInsert();
        return true;
    case ToolCode::Zoom: {
        // A zoom in which nothing was set is no object.
        const auto* zoom = dynamic_cast<const OL_Zoom*>(current_.get());
        return zoom && zoom->DotCount > 0;
    }
    default:
        return false;  // a colour sample or selection is no object
    }
}

// --- Text ---------------------------------------------------------------

void EditorState::startText(const ToolEntry& tool, int x, int y)
{
    std::unique_ptr<OL_DrawItem> item = factory_.Create(QLatin1String(tool.className));
    // The raw pointer stays valid after the move into current_, which only passes on ownership. If
    // the cast fails, current_ and InProgress are left as they were.
    auto* text = dynamic_cast<OL_Alpha*>(item.get());
    if (!text)
        return;  // the type table makes no text here
    plan_.canvas().setFont(options_.TextFont);
    applyTextLink(*text);
    current_ = std::move(item);
    InProgress = true;
    // The label lives in view coordinates: with a view offset of 200, plan x 250 puts it at 50.
    text->StartText(plan_, labelHost_, x, y, x - viewOffset_.x(), y - viewOffset_.y(), options_.Text);
}

// Returns null unless a text is open under the Text tool, which lets the callers below do nothing
// at other times.
OL_Alpha* EditorState::placingText() const
{
    if (!InProgress || CurrentTool != ToolCode::Text)
        return nullptr;
    return dynamic_cast<OL_Alpha*>(current_.get());
}

void EditorState::applyTextLink(OL_Alpha& text) const
{
    text.IsSystemText = options_.IsSystemText ? 1 : 0;
    text.SystemTextKind = options_.SystemTextKind;
    text.SystemLabelIndex = options_.SystemLabelIndex;
}

void EditorState::updateText(OL_Alpha& text, int x, int y, int labelLeft, int labelTop, bool final)
{
    // Link and font are set again on each update, so options changed since the text was started
    // take effect.
    applyTextLink(text);
    plan_.canvas().setFont(options_.TextFont);
    text.UpdateText(plan_, x, y, labelLeft, labelTop, final, options_.Text);
}

EditorResult EditorState::TextChanged()
{
    return guarded([&] {
        if (OL_Alpha* text = placingText())
            updateText(*text, text->TextLeft, text->TextTop, text->LabelLeft, text->LabelTop, false);
    });
}

EditorResult EditorState::DragText(int x, int y)
{
    return guarded([&] {
        // Text and label move together, the label again being the plan point less the view offset.
        if (OL_Alpha* text = placingText())
            updateText(*text, x, y, x - viewOffset_.x(), y - viewOffset_.y(), false);
    });
}

EditorResult EditorState::FontChanged()
{
    return guarded([&] {
        // The canvas gets the font even when no text is being placed.
        plan_.canvas().setFont(options_.TextFont);
        if (OL_Alpha* text = placingText())
            updateText(*text, text->TextLeft, text->TextTop, text->LabelLeft, text->LabelTop, false);
    });
}

// --- Insert -------------------------------------------------------------

void EditorState::insertWorkImage(const ToolEntry& tool, int x, int y)
{
    ApplyPen();
    if (!images_ || !images_->HasWorkImage())
        return;
    // The work image joins the image list the first time it is inserted.
    const int index = images_->HasWorkIndex() ? images_->WorkIndex() : images_->CommitWorkImage();
    const Bitmap* image = images_->ImageByIndex(index);
    if (index < 0 || !image)
        return;
    std::unique_ptr<OL_DrawItem> item = factory_.Create(QLatin1String(tool.className));
    auto* insert = dynamic_cast<OL_Insert*>(item.get());
    if (!insert)
        return;
    // Index, list and image are all set before PlaceAt() draws on the plan.
    insert->ImageIndex = index;
    insert->SetImageList(images_);
    insert->SetImage(image);
    DestEdges rect;
    // The callback is optional and may also decline by returning nothing; both cases fall through
    // to centring at the image's own size.
    if (const std::optional<QRect> given = insertRect_ ? insertRect_(x, y) : std::nullopt) {
        insert->OwnSize = 0;
        rect = {given->left(), given->top(), given->right(), given->bottom()};
    } else {
        insert->OwnSize = 1;
        // Half the size is rounded down: a 41 pixel wide image at x 100 runs from 80 to 121. The
        // 64-bit type keeps the sums from overflowing near the limits of int.
        const int64_t left = int64_t(x) - image->width() / 2, top = int64_t(y) - image->height() / 2;
        rect = {left, top, left + image->width(), top + image->height()};
    }
    current_ = std::move(item);
    InProgress = true;
    insert->PlaceAt(plan_, rect);
    touch(insert);
    followInsert_ = true;
    // An insert is complete within its press, so it is finished at once, after current_ and
    // InProgress have been set.
    finish(true, false);
}

void EditorState::frameInsert()
{
    auto* insert = dynamic_cast<OL_Insert*>(current_.get());
    if (!insert)
        return;
    // Made while current_ still owns the insert, since the frame is derived from it.
    std::unique_ptr<OL_DrawItem> frame = insert->FrameRectangle(plan_);
    // Insert, frame and combination share one number, one above the option: a GroupIndex of 2
    // gives 3.
    const int32_t group = options_.GroupIndex + 1;
    insert->GroupNo = group;
    frame->GroupNo = group;
    // Both parts pass to the combination here, leaving current_ empty until it is assigned below.
    auto combined = std::make_unique<OL_Combine>(std::move(current_), std::move(frame));
    combined->Visible = 1;
    combined->ItemName = QStringLiteral("Paste With Rectangle");
    combined->GroupNo = group;
    current_ = std::move(combined);
    touch(current_.get());
}

// --- Colour select ------------------------------------------------------

void EditorState::sample(int x, int y)
{
    // A failed sample leaves the current colour alone and the listener uncalled.
    if (!pick_ || !pick_->SampleAt(x, y))
        return;
    // Stored before ApplyPen(), so that the pen is applied with the picked colour in force.
    options_.CurrentColour = pick_->PickedColour;
    ApplyPen();
    if (listener_)
        listener_->colourPicked(pick_->PickedColour);
}
