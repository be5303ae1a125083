#pragma once
// What a drawing read or write came to. The model never shows a message:
// it returns one of these, the windows show Message() through the Ui, and
// the command-line tool prints OneLine().

#include <QString>

enum class DrawingError {
    None,
    InvalidFileFormat,    // not a drawing this program reads, or damaged
    InvalidColourFormat,  // a drawing of another colour format
    CannotWrite,          // the file could not be written
    PartsMissing,         // the drawing data was not given its lists, plan and scale
};

class DrawingResult {
public:
    static const QString InvalidFileFormatText;    // "Invalid File Format"
    static const QString InvalidColourFormatText;  // "Invalid Colour Format"

    // Success.
    DrawingResult() = default;
    static DrawingResult Failure(DrawingError error, const QString& detail)
    {
        DrawingResult r;
        r.error_ = error;
        r.detail_ = detail;
        return r;
    }

    bool Ok() const { return error_ == DrawingError::None; }
    explicit operator bool() const { return Ok(); }
    DrawingError Error() const { return error_; }
    // The program's message for the user; empty for failures that have
    // none (a write the caller reports in its own words, missing parts).
    QString Message() const;
    // Why, in a few words ("label count outside 0 to 90").
    const QString& Detail() const { return detail_; }
    // The message and the detail on one line, for the command-line tool.
    QString OneLine() const;

private:
    DrawingError error_ = DrawingError::None;
    QString detail_;
};
