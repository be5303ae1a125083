#pragma once
// The command-line tool's drawing work: draw files (".drw") for info and
// resave, the object and group summary of a drawing, and render.

#include "CliSupport.h"

#include <QString>
#include <QStringList>

class MemoryStream;
class OL_DrawItem;
class OL_DrawItemList;
class O_ImageList;
class O_Scale;
struct DrawingLists;

namespace cli {

// True for a file name ending in ".drw" (any letter case).
bool IsDrawFile(const QString& file);

// The bytes of a draw file; false with the reason when it is not a regular
// file, cannot be opened or is larger than any drawing.
bool ReadDrawFileBytes(const QString& file, QByteArray& bytes, QString& reason);

// Reads a drawing stream into new lists (any version the program reads, any
// colour format), without sizing a plan. False with the reason when it
// cannot be read. The drawing's scale comes back when asked for.
bool ReadDrawingLists(MemoryStream& drawing, DrawingLists& lists, QString* reason, O_Scale* scaleOut = nullptr);

// "groups", "images" and "objects" of a drawing, as keys of the open object.
void WriteDrawingContents(JsonWriter& j, const OL_DrawItemList& objects, const O_ImageList& images);

// One object with the keys of a drawing's objects; a combination with its
// two components too when asked, each combination in it with its own, as
// far down as 32 combinations (deeper ones carry a note instead).
void WriteObjectJson(JsonWriter& j, const OL_DrawItem& object, bool withComponents);

// resave IN.drw OUT.drw: reads the draw file and writes it again through the
// draw file writer.
int ResaveDrawFile(const QString& in, const QString& out);

// render FILE.vek|FILE.drw -o OUT.png|OUT.bmp|OUT.pdf
int runRender(const QStringList& args);

} // namespace cli
