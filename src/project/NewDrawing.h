#pragma once
// The drawing stream of a new, empty drawing, as the manager's "New" puts it
// into a fresh project.

#include <QString>
#include <QStringList>

#include <memory>

class MemoryStream;

// The default groups of new drawings: the lines of "Groups.cfg" in the
// drawing configuration directory of the draw setup, each cut to 100
// characters. No groups when the file is missing or unreadable.
QStringList DefaultDrawingGroups();

// The complete stream of a new empty drawing of width x height pixels: the
// drawing header (new-drawing flag 1, the colour format code, reset drawing
// information, a blank white 5 x 5 logo, no labels, the size, the scale
// 1 : 100 metric and its scale record), an empty image list, an object list
// with "Default Group" followed by the given groups (all visible) and no
// objects, and the 12-byte trailer. Positioned at 0.
std::unique_ptr<MemoryStream> NewDrawingStream(int width, int height, int colourFormat,
                                               const QStringList& groups);
// The same with DefaultDrawingGroups().
std::unique_ptr<MemoryStream> NewDrawingStream(int width, int height, int colourFormat = 5);

