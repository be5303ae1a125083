/*
 * Keeps one table of option panels, indexed by panel number, and shows at most one of them at a
 * time. CreatePanels fills the table and must run before Show has any effect; SetPanel can add or
 * replace an entry. Show first closes the current panel, which returns it to the owner, and then
 * lends the new one to the host. The table holds QPointers, so a panel destroyed elsewhere reads
 * as null and is treated as absent.
 */
#include "editor/panels/OL_SubFormControl.h"

#include "editor/panels/BrushPanels.h"
#include "editor/panels/FillPanels.h"
#include "editor/panels/ShapePanels.h"
#include "editor/panels/TFS_Alpha.h"
#include "editor/panels/TFS_Curve.h"
#include "editor/panels/TFS_Measure.h"
#include "editor/panels/TFS_ParallelLine.h"
#include "editor/panels/TFS_Plot.h"
#include "editor/panels/TFS_Rotation.h"

OL_SubFormControl::OL_SubFormControl(ToolOptions& options)
    : options_(options)
{
}

void OL_SubFormControl::CreatePanels(QWidget* owner)
{
    if (created_)
        return;
    owner_ = owner;
    ToolOptions& o = options_;
    panels_[Plot] = new TFS_Plot(o, owner);
    panels_[Blend] = new TFS_Blend(o, owner);
    panels_[Spray] = new TFS_Spray(o, owner);
    panels_[Curve] = new TFS_Curve(o, owner);
    panels_[Rotation] = new TFS_Rotation(o, owner);
    panels_[Alpha] = new TFS_Alpha(o, owner);
    panels_[Circle] = new TFS_Circle(o, owner);
    panels_[Pattern] = new TFS_Pattern(o, owner);
    panels_[Erase] = new TFS_Erase(o, owner);
    panels_[Measure] = new TFS_Measure(o, owner);
    panels_[Rectangle] = new TFS_Rectangle(o, owner);
    panels_[Ellipse] = new TFS_Ellipse(o, owner);
    panels_[Fill] = new TFS_Fill(o, owner);
    panels_[ParallelLine] = new TFS_ParallelLine(o, owner);
    panels_[Arc] = new TFS_Arc(o, owner);
    // Entry 0 stays empty, and so does ClipArt unless SetPanel has filled it, hence the null test.
    for (auto& p : panels_)
        if (p)
            p->hide();
    created_ = true;
}

QWidget* OL_SubFormControl::Panel(int number) const
{
    // The range test comes first, so a number such as 0, -1 or 17 gives null without touching the
    // array.
    return number > NoPanel && number <= LastPanel ? panels_[size_t(number)].data() : nullptr;
}

void OL_SubFormControl::SetPanel(int number, QWidget* panel)
{
    if (number <= NoPanel || number > LastPanel)
        return;
    // The panel being replaced is hidden and handed back to the owner while the table still points
    // to it; afterwards close() could no longer reach it.
    if (current_ == number)
        close();
    // Before CreatePanels there is no owner yet, and a panel without a parent stays that way.
    if (panel && !panel->parent() && owner_)
        panel->setParent(owner_);
    if (panel)
        panel->hide();
    // The earlier panel is only dropped from the table, not deleted.
    panels_[size_t(number)] = panel;
}

void OL_SubFormControl::close()
{
    if (QWidget* shown = Panel(current_)) {
        shown->hide();
        // Back to its owner, so that it lives as long as the editor and
        // not as long as the area it was shown in.
        if (owner_ && shown->parentWidget() != owner_)
            shown->setParent(owner_);
    }
    current_ = NoPanel;
}

void OL_SubFormControl::Show(int number, QWidget* host)
{
    if (!created_)
        return;
    // Closing comes before the lookup, so a number without a panel leaves the area empty and not
    // with the old panel.
    close();
    QWidget* panel = Panel(number);
    if (!panel)
        return;
    current_ = number;
    // Changing the parent hides a widget in Qt, so move, show and raise have to come after it.
    if (host && panel->parentWidget() != host)
        panel->setParent(host);
    panel->move(0, 0);
    panel->show();
    panel->raise();
}

QWidget* OL_SubFormControl::CurrentPanel() const { return Panel(current_); }

// current_ can still hold the number of a panel that has been destroyed; asking for the panel
// itself makes that case give NoPanel.
int OL_SubFormControl::CurrentNumber() const { return CurrentPanel() ? current_ : NoPanel; }

// Rotation and ClipArt are not returned for any tool; they are shown by passing their number to
// Show.
int OL_SubFormControl::PanelForTool(ToolCode tool)
{
    switch (tool) {
    case ToolCode::FixedLine: return Plot;
    case ToolCode::Blend: return Blend;
    case ToolCode::Spray: return Spray;
    case ToolCode::Curve: return Curve;
    case ToolCode::Text: return Alpha;
    case ToolCode::Circle: return Circle;
    case ToolCode::Pattern: return Pattern;
    case ToolCode::Erase:
    case ToolCode::EraseColour: return Erase;
    case ToolCode::Measure: return Measure;
    case ToolCode::Rectangle: return Rectangle;
    case ToolCode::Ellipse: return Ellipse;
    case ToolCode::Fill: return Fill;
    case ToolCode::ParallelLine: return ParallelLine;
    case ToolCode::Arc: return Arc;
    default: return NoPanel;
    }
}

// The cast gives null when the entry is empty or holds a widget of another class, so callers of
// these five getters must test the result.
TFS_Alpha* OL_SubFormControl::TextPanel() const { return qobject_cast<TFS_Alpha*>(Panel(Alpha)); }
TFS_Plot* OL_SubFormControl::PlotPanel() const { return qobject_cast<TFS_Plot*>(Panel(Plot)); }
TFS_ParallelLine* OL_SubFormControl::ParallelPanel() const
{
    return qobject_cast<TFS_ParallelLine*>(Panel(ParallelLine));
}
TFS_Rotation* OL_SubFormControl::RotationPanel() const { return qobject_cast<TFS_Rotation*>(Panel(Rotation)); }
TFS_Erase* OL_SubFormControl::ErasePanel() const { return qobject_cast<TFS_Erase*>(Panel(Erase)); }

void OL_SubFormControl::ScaleChanged(bool systemChanged, int system)
{
    // Every panel is kept up to date, shown or not: a hidden panel shown
    // later must not offer the other system's units or a stale system text.
    if (TFS_Alpha* text = TextPanel())
        text->Refresh();
    // A new scale in the same measuring system leaves the lengths in the plot and parallel line
    // panels untouched.
    if (!systemChanged)
        return;
    if (TFS_Plot* plot = PlotPanel())
        plot->ResetForSystem(system);
    if (TFS_ParallelLine* parallel = ParallelPanel())
        parallel->ResetForSystem(system);
}
