#pragma once
// The drawing stream: the drawing header (version, new-drawing flag, colour
// format, drawing information, logo, label list, size and scale) followed by
// the image list stream, the object list stream and a 12-byte trailer. The
// same stream is kept in project files, stored as ".drw" draw files and
// passed between the manager and the editor.
//
// Reading is all or nothing: the stream is read into new objects first, and
// only a complete, valid reading changes the current drawing data, the plan
// bitmap, the scale and the lists. Readers and writers return a
// DrawingResult; they never show a message themselves.

#include "drawing/model/DrawItemList.h"
#include "drawing/model/DrawingResult.h"
#include "drawing/model/DrawingStream.h"
#include "drawing/model/ImageList.h"
#include "settings/SettingsResult.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class Bitmap;
class MemoryStream;
class O_Scale;
class Stream;

// The five options of a drawing read.
struct DrawingReadOptions {
    bool anyVersion = false;       // 1: accept a version that is not accepted
    bool anyColourFormat = false;  // 2: accept another colour format
    bool takeInfo = true;          // 3: the drawing information becomes current
    bool takeLogo = true;          // 4: the logo becomes current
    bool takeLabels = true;        // 5: the label list becomes current
    // The plan bitmap takes the drawing's size. Off for a reader that only
    // lists the drawing (the plan keeps its size; everything else is read).
    bool sizePlan = true;
};

// A drawing's object list and image list, kept together (by the project once
// its drawing has been rendered).
struct DrawingLists {
    std::unique_ptr<OL_DrawItemList> objects;
    std::unique_ptr<O_ImageList> images;
    bool Exist() const { return objects && images; }
};

class OL_DrawingData {
public:
    void SetParts(OL_DrawItemList* objects, O_ImageList* images, Bitmap* plan, O_Scale* scale);

    // Reads the draw setup of the program directory (through the setup
    // dialog when one is given, which returns false when cancelled) and
    // gives its colour format to the parts, the current drawing data and the
    // scratch pixel bitmap; with resetBitmaps the bitmaps become 1 x 1.
    // The draw setup's messages come back for the caller to tell.
    SettingsResult Prepare(const QString& programDir, bool resetBitmaps, const std::function<bool()>& setupDialog = {});

    // The drawing stream, or none when a part is not set.
    std::unique_ptr<MemoryStream> WriteStream(bool headerOnly) const;
    // Nothing changed, and the reason, when the stream is not a drawing this
    // program can read or a part is missing.
    DrawingResult ReadStream(Stream& s, const DrawingReadOptions& options, bool listsAreNew, bool keepLists);
    // The byte at offset 50 of an accepted stream, else 0; the position is kept.
    static uint8_t NewDrawingFlagOf(Stream& s) { return drawingstream::NewDrawingFlagOf(s); }

    DrawingResult WriteDrawFile(const QString& fileName) const;
    // Reads the whole file, lists included; result as ReadStream.
    DrawingResult ReadDrawFile(const QString& fileName, const DrawingReadOptions& options);

    uint8_t NewDrawing = 0;
    // The colour format code stored in the stream last read.
    uint8_t StoredColourFormat = 0;

private:
    OL_DrawItemList* objects_ = nullptr;
    O_ImageList* images_ = nullptr;
    Bitmap* plan_ = nullptr;
    O_Scale* scale_ = nullptr;
};

// The complete stream of a new, empty drawing of width x height pixels in
// the colour format (a pixel-format code), made through empty lists: a blank
// logo, no labels, the scale 1 : 100 metric, "Default Group" followed by the
// groups, no images and no objects. The current drawing data is reset and
// takes the colour format.
std::unique_ptr<MemoryStream> BuildNewDrawingStream(int width, int height, int colourFormat,
                                                    const QStringList& groups);
// The same in the colour format of the draw setup of the program directory,
// with the groups of its "Groups.cfg"; the draw setup's messages are added
// to setupMessages when given.
std::unique_ptr<MemoryStream> NewDrawingStreamFromSetup(int width, int height, const QString& programDir,
                                                        QStringList* setupMessages = nullptr);

// Renders a drawing stream into the target bitmap for the manager's preview.
// With project lists the drawing's lists are kept there (created on the
// first rendering, reused afterwards, and the stream then keeps only its
// header); without, temporary lists are used. With render set the whole
// drawing is painted on a white background (and the target is reset first).
// When the stream cannot be read nothing is changed and the result says why.
// The manager reads with the default options; a tool that shows any drawing
// may allow other versions or colour formats.
DrawingResult RenderDrawingStream(MemoryStream& stream, Bitmap& target, DrawingLists* projectLists, bool render,
                                  PlanImage* plan = nullptr, const QString& programDir = QString(),
                                  const DrawingReadOptions& options = DrawingReadOptions{});
