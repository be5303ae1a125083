#pragma once
// The editor's option panels: one small panel per tool that has options,
// all made once when the editor opens and kept (with their values) until it
// closes. One at a time is shown in the editor's option area.
//
// The panels edit the editor's ToolOptions in place; the values must
// outlive the panels. The panels belong to the owner widget given to
// CreatePanels (the editor window) and are only lent to the host they are
// shown in: a panel that is closed goes back to its owner.

#include "editor/ToolTable.h"

#include <QPointer>
#include <QWidget>
#include <array>

struct ToolOptions;
class TFS_Alpha;
class TFS_Erase;
class TFS_ParallelLine;
class TFS_Plot;
class TFS_Rotation;

class OL_SubFormControl {
public:
    // The panel numbers.
    enum PanelNumber : int {
        NoPanel = 0,
        Plot = 1,
        Blend = 2,
        Spray = 3,
        Curve = 4,
        Rotation = 5,
        ClipArt = 6,   // made by the clip-art module and registered with SetPanel
        Alpha = 7,
        Circle = 8,
        Pattern = 9,
        Erase = 10,    // Erase and Erase Colour
        Measure = 11,
        Rectangle = 12,
        Ellipse = 13,
        Fill = 14,
        ParallelLine = 15,
        Arc = 16
    };
    static constexpr int LastPanel = Arc;

    explicit OL_SubFormControl(ToolOptions& options);
    OL_SubFormControl(const OL_SubFormControl&) = delete;
    OL_SubFormControl& operator=(const OL_SubFormControl&) = delete;

    // Makes the panels, once, hidden, owned by the owner widget. Later calls
    // do nothing.
    void CreatePanels(QWidget* owner);
    bool Created() const { return created_; }

    // Closes the panel shown and shows the numbered one in the host at
    // (0, 0); 0 or a number without a panel shows none. Nothing happens
    // before CreatePanels.
    void Show(int number, QWidget* host);
    // The panel shown, or none.
    QWidget* CurrentPanel() const;
    int CurrentNumber() const;

    // The numbered panel (shown or not), or none.
    QWidget* Panel(int number) const;
    // Registers a panel made elsewhere (the clip-art browser) under its
    // number, in place of the one there. A panel without a parent is given
    // to the owner.
    void SetPanel(int number, QWidget* panel);

    // The panel a tool shows, 0 for tools without one. The insert tool's
    // code serves both the clip-art tool, whose command shows the clip-art
    // panel itself, and "Paste", which shows none: it gives 0.
    static int PanelForTool(ToolCode tool);

    // The panels the editor talks to.
    TFS_Alpha* TextPanel() const;
    TFS_Plot* PlotPanel() const;
    TFS_ParallelLine* ParallelPanel() const;
    TFS_Rotation* RotationPanel() const;
    TFS_Erase* ErasePanel() const;

    // The drawing scale was set again: the text panel evaluates its system
    // text again (the scale may be part of it); when the measuring system
    // changed (0 metric, 1 imperial), the length panels start again from
    // length 1 in the new units.
    void ScaleChanged(bool systemChanged, int system);

private:
    void close();

    ToolOptions& options_;
    QPointer<QWidget> owner_;
    std::array<QPointer<QWidget>, LastPanel + 1> panels_{};
    int current_ = NoPanel;
    bool created_ = false;
};
