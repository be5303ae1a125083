#pragma once
// The text tool's options: the text of the next text object, typed or
// linked to one of the drawing's system texts (title, project, scale, a
// label list entry, the notice lines ...). A linked text follows the
// drawing's data; typing into the text turns the link off.
//
// The panel draws nothing: after each change of the text it writes the
// option value and emits textEdited, which the editor uses to redraw the
// text object being placed.

#include "editor/panels/PanelControls.h"

#include <cstdint>

class OL_Alpha;
class QComboBox;
class QLineEdit;
class QToolButton;

class TFS_Alpha : public OptionPanel {
    Q_OBJECT
public:
    TFS_Alpha(ToolOptions& options, QWidget* parent);

    QLineEdit* ED_Text = nullptr;
    QComboBox* CB_SystemText = nullptr;
    QSpinBox* SE_SystemLabelIndex = nullptr;  // 1 to 90, the label list entry
    QToolButton* SpeedButton1 = nullptr;       // back to a typed text

    // The system text kind of each entry of CB_SystemText, 0 for "<None>".
    static uint8_t KindOfItem(int index);
    // The two label list kinds, which need a label index.
    static bool IsLabelKind(int kind);

    // The link as chosen now.
    bool IsSystemText() const;
    uint8_t SystemTextKind() const;
    int32_t SystemLabelIndex() const;

    // Copies the link into the text object.
    void ApplyTo(OL_Alpha& text) const;
    // Evaluates the chosen system text again (the drawing's data or scale
    // changed); a typed text stays as it is.
    void Refresh();

signals:
    // The text changed (typed, or a system text evaluated).
    void textEdited(const QString& text);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void applyChoice();
    void unlink();
    void showSystemText();
};
