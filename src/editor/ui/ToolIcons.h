#pragma once
// The glyphs of the editor's tool buttons, drawn by the program so that a
// new installation needs no picture files.

#include "editor/ToolTable.h"

#include <QIcon>

QIcon ToolIcon(ToolCode code);
