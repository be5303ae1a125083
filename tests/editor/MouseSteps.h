#pragma once
// Mouse events for the editor model, one step each, so that a test lists the
// press, moves and release a user makes with a tool.

#include "EditorTestSupport.h"

#include "editor/EditorState.h"

#include <functional>

namespace editortest {

using Step = std::function<EditorResult(EditorState&)>;

inline Step press(MouseButton b, int x, int y, ShiftState s = 0)
{
    return [=](EditorState& e) { return e.MousePress(b, s, x, y); };
}
inline Step left(int x, int y, ShiftState s = L) { return press(MouseButton::Left, x, y, s); }
inline Step right(int x, int y) { return press(MouseButton::Right, x, y, ShiftRight); }
inline Step moveTo(int x, int y, ShiftState s = L)
{
    return [=](EditorState& e) { return e.MouseMove(s, x, y); };
}
inline Step releaseLeft(int x, int y)
{
    return [=](EditorState& e) { return e.MouseRelease(MouseButton::Left, 0, x, y); };
}
inline Step releaseRight(int x, int y)
{
    return [=](EditorState& e) { return e.MouseRelease(MouseButton::Right, 0, x, y); };
}

} // namespace editortest
