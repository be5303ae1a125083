#pragma once
// The drawing data shared by the whole program: the drawing information
// (title block, scale copy, notice texts), the logo, the label list and the
// drawing's colour format. The drawing being edited or rendered owns it for
// the time being; the editor, the text objects that show system labels, the
// drawing-stream reader and writer and the manager all use this one set.
// It also keeps the scratch pixel bitmap used to find raw colour values and
// the diagnostic trace of drawing reads.
//
// Owner: the program, for the whole run (instance()). Whoever needs a clean
// set for a while (a test, a command of the command-line tool) opens a
// CurrentDrawingScope: instance() is then that scope's fresh set, and the
// set before it comes back, untouched, when the scope ends. Nobody resets
// the shared set by hand.

#include "drawing/model/DrawTrace.h"
#include "drawing/model/DrawingInfo.h"
#include "platform/Bitmap.h"

#include <QString>
#include <memory>
#include <optional>

class CurrentDrawing {
public:
    // The innermost open scope's set, else the program's own.
    static CurrentDrawing& instance();

    DrawingInfo info;
    LabelList labels;

    // The drawing colour format (pixel-format code) and its bytes per pixel;
    // the bytes code is -1 while no format is set.
    int colourFormat() const { return colourFormat_; }
    int bytesCode() const { return bytesCode_; }
    void setColourFormat(int code);

    // The logo: a blank 5 x 5 bitmap after a reset; never null.
    Bitmap& logo() { return *logo_; }
    // A copy of the bitmap, converted to the bytes code when one is set.
    void setLogo(const Bitmap& bitmap);

    // Back to the values of a new drawing, for the parts asked for.
    void reset(bool drawingInfo, bool logo, bool labelList);

    // The texts that text objects can show instead of typed text. Empty
    // notice fields are first set to their reset values.
    QString systemLabelText(int kind, int index);

    // The diagnostic trace of drawing reads.
    DrawTrace& trace() { return trace_; }

    Bitmap* scratch() { return scratch_.get(); }
    void setScratch(std::unique_ptr<Bitmap> bitmap) { scratch_ = std::move(bitmap); }

private:
    friend class CurrentDrawingScope;
    CurrentDrawing();
    static CurrentDrawing*& active();

    int colourFormat_ = pixfmt::Bits16;
    int bytesCode_ = -1;
    std::unique_ptr<Bitmap> logo_;
    std::unique_ptr<Bitmap> scratch_;
    DrawTrace trace_;
};

// A fresh set of current drawing data for the life of the scope: the values
// of a new drawing, no scratch bitmap, and the colour format when one is
// given (else none set, as at program start). Scopes nest; each gives back
// the set that was current when it opened.
class CurrentDrawingScope {
public:
    explicit CurrentDrawingScope(std::optional<int> colourFormat = std::nullopt);
    ~CurrentDrawingScope();
    CurrentDrawingScope(const CurrentDrawingScope&) = delete;
    CurrentDrawingScope& operator=(const CurrentDrawingScope&) = delete;

    CurrentDrawing& drawing() { return *own_; }

private:
    std::unique_ptr<CurrentDrawing> own_;
    CurrentDrawing* previous_;
};

// "1 Centimeter : 1 Centimeter", "1 Centimeter :    2.5 Meters",
// "1 Inch :    1.0 Foot" ... for a scale 1 : denominator.
QString ScaleSentence(int units, int denominator);
