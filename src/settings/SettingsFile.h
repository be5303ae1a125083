#pragma once
// Reading and writing the small settings files below the data home. Every
// file is replaced atomically, so a failed write never leaves a half-written
// settings file behind; a failure comes back as the program's message.

#include "settings/SettingsResult.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace settingsfile {

// The longest directory text the fixed-layout settings files can hold.
constexpr int MaxDirChars = 100;

// The whole file when it exists and is exactly `size` bytes; nothing when it
// is missing, unreadable or of another size.
std::optional<QByteArray> readExact(const QString& path, qint64 size);

// Writes the bytes in place of the file (creating its directory when
// missing). On failure the message names the file and says why; the old
// file stays as it was.
SettingsResult writeAtomically(const QString& path, const QByteArray& bytes);

// The lines of a text settings file (Windows-1252, LF or CRLF breaks; no
// line after a final break), at most maxLines of them when maxLines >= 0;
// an empty list when the file is missing, unreadable or over maxBytes.
QStringList readTextLines(const QString& path, qint64 maxBytes, int maxLines = -1);

// Writes the lines, each followed by CRLF, atomically as writeAtomically.
SettingsResult writeTextLines(const QString& path, const QStringList& lines);

// The program directory as a prefix: '/' separators, ending with '/'.
QString asDirPrefix(const QString& dir);

// A directory text as the user typed it, in the stored form: '/'
// separators, ending with '/' (empty text stays empty).
QString normaliseDirText(const QString& text);

// Why the directory text cannot be stored, or nothing when it can:
// longer than MaxDirChars characters, or characters outside the
// code page of the settings files.
std::optional<QString> dirTextProblem(const QString& label, const QString& storedText);

} // namespace settingsfile
