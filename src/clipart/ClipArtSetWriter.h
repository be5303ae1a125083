#pragma once
// Writes a clip-art set in the four-file form O_ClipArtFile reads (the
// starter library the program draws on first start uses it). All four
// files are on the disk before any replaces its old version, and the
// category file is renamed last, so a set that could not be written whole
// is never listed and an old set stays as it was.

#include <QByteArray>
#include <QString>
#include <vector>

struct ClipArtSetItem {
    QString title;    // at most 200 characters
    QString refName;  // at most 102 characters, unique within the set
    QByteArray picture;  // a complete bitmap file
};

struct ClipArtSetCategory {
    QString name;  // at most 203 characters
    std::vector<ClipArtSetItem> items;
};

// Writes dir/<set>.dat, .itm, .ref and .cat. Empty when done, else the
// program's message saying why not (a name too long, a reference name twice,
// a file that could not be written).
QString WriteClipArtSet(const QString& dir, const QString& setName, const std::vector<ClipArtSetCategory>& categories);
