/*
 * Turns a failure code and its detail into text, for a message to the user or for a single line.
 */
#include "drawing/model/DrawingResult.h"

const QString DrawingResult::InvalidFileFormatText = QStringLiteral("Invalid File Format");
const QString DrawingResult::InvalidColourFormatText = QStringLiteral("Invalid Colour Format");

QString DrawingResult::Message() const
{
    switch (error_) {
    case DrawingError::InvalidFileFormat: return InvalidFileFormatText;
    case DrawingError::InvalidColourFormat: return InvalidColourFormatText;
    case DrawingError::None:
    case DrawingError::CannotWrite:
    case DrawingError::PartsMissing: break;
    }
    return {};
}

QString DrawingResult::OneLine() const
{
    const QString message = Message();
    // Failures without a message give the detail alone; success gives an empty line.
    if (message.isEmpty())
        return detail_;
    return detail_.isEmpty() ? message : message + QStringLiteral(": ") + detail_;
}
