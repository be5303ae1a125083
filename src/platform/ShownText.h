#pragma once
// Text read from a file, as a message shows it. A damaged or hostile file may
// put anything in a class name or a version field: a line break would split a
// one-line error, an escape or carriage-return byte would reach the terminal
// raw, a NUL would cut the message short. Every file-supplied text that goes
// into a message (the command-line tool's line or a message box) passes
// through here.

#include <QString>

// Control characters (C0, DEL, C1, line and paragraph separators) shown as
// escapes ("\n", "\r", "\t", "\x1b", "\u2028"); cut to maxChars characters
// with "..." after a text that was longer.
QString ShownFileText(const QString& text, int maxChars = 64);
// Paths (a directory named in a settings file) are cut later than names.
inline constexpr int ShownPathChars = 260;
QString ShownPath(const QString& path);

// The same for a whole message line, without the cut: the command-line
// tool's last guard that one message is one line.
QString OneLineText(const QString& text);
