#pragma once
// The plan the recovery tests draw, the same in the program that is killed
// and in the test that makes the state it should be recovered as: lines and
// rectangles drawn through the editor's model, as the mouse would.

#include "ScriptedUi.h"
#include "editor/EditorState.h"
#include "editor/dialogs/TF_PaperSize.h"
#include "editor/ui/TF_Draw2.h"

#include <functional>

namespace recoveryscript {

// `count` objects, the i-th placed by first + i so that two runs of the
// same numbers draw the same plan.
inline void Draw(TF_Draw2& w, int first, int count)
{
    EditorState& ed = w.Editor();
    for (int i = first; i < first + count; ++i) {
        const int x = 20 + (i * 37) % 600, y = 20 + (i * 53) % 600;
        const bool rectangle = i % 2 == 1;
        ed.Options().CurrentColour = Colour(0x102030 * (i % 7 + 1)) & 0xFFFFFF;
        ed.SelectTool(rectangle ? ToolCode::Rectangle : ToolCode::Line);
        ed.MousePress(MouseButton::Left, ShiftLeft, x, y);
        ed.MouseMove(ShiftLeft, x + 30, y + 20);
        ed.MouseMove(ShiftLeft, x + 60, y + 40);
        ed.MouseRelease(MouseButton::Left, 0, x + 60, y + 40);
        if (rectangle)
            ed.FinishCurrent(true, false);
    }
    w.Refresh(true);
}

// A new drawing's paper question: the sheet offered first.
inline void ScriptPaper(ScriptedUi& ui)
{
    ui.onModal([](QWidget& window) {
        auto& paper = dynamic_cast<TF_PaperSize&>(window);
        paper.TryAccept();
        return paper.result() == QDialog::Accepted ? 1 : 0;
    });
}

// One visit of the editor that draws and then does `then` while the editor
// is still open (close it there, or not).
inline void ScriptEditor(ScriptedUi& ui, int first, int count, std::function<void(TF_Draw2&)> then)
{
    ui.onModal([first, count, then](QWidget& window) {
        auto& w = dynamic_cast<TF_Draw2&>(window);
        Draw(w, first, count);
        then(w);
        return 0;
    });
}

// Closes the editor as the user does, answering "Return to VEK Manager?".
inline void CloseEditor(ScriptedUi& ui, TF_Draw2& w)
{
    ui.answer(MsgResult::Yes);
    w.close();
}

} // namespace recoveryscript
