// The Zoom tool: one zoom object per magnified point, the pixels set in the
// magnifier's picture going into the plan and the object at once.
#include "editor/EditorState.h"

#include "drawing/items/Dots.h"
#include "drawing/model/DrawItemTypes.h"
#include "editor/ZoomSession.h"
#include "platform/Bitmap.h"

void EditorState::startZoom(const ToolEntry& tool, int x, int y, int position)
{
    ApplyPen();
    std::unique_ptr<OL_DrawItem> item = factory_.Create(QLatin1String(tool.className));
    auto* zoom = dynamic_cast<OL_Zoom*>(item.get());
    if (!zoom)
        return;  // the type table makes no zoom here
    zoom->SetImageList(images_);
    zoom->PrepareZoom(plan_);
    current_ = std::move(item);
    InProgress = true;
    zoom_ = std::make_unique<ZoomSession>(plan_, x, y, position);
    dirty_ |= zoom_->Marker();
    zoomMoved_ = true;
}

void EditorState::closeZoom()
{
    if (!zoom_)
        return;
    dirty_ |= zoom_->Close();
    zoom_.reset();
    zoomMoved_ = true;
}

EditorResult EditorState::ZoomEdit(int a, int b)
{
    return guarded([&] {
        auto* zoom = dynamic_cast<OL_Zoom*>(current_.get());
        if (!zoom_ || !zoom || !InProgress || CurrentTool != ToolCode::Zoom)
            return;
        ApplyPen();
        if (const std::optional<QPoint> p = zoom_->SetPixel(*zoom, a, b, options_.CurrentColour))
            dirty_ |= QRect(*p, QSize(1, 1));
    });
}

EditorResult EditorState::SetZoomPosition(int position)
{
    return guarded([&] {
        if (!zoom_)
            return;
        dirty_ |= zoom_->SetPosition(position);
        zoomMoved_ = true;
    });
}
