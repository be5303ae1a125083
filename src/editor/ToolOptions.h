#pragma once
// What the option panels, the side panel and the status bar hold for the
// next object: a plain value the editor reads when a tool starts or ends an
// object. The panels edit it; the editor never asks a widget.

#include "platform/Canvas.h"

#include <QRect>
#include <QString>
#include <cstdint>

struct ToolOptions {
    // Side panel and status bar.
    Colour CurrentColour = colour::Black;
    int LineWidth = 1;                 // 1 to 99
    bool LockNewObjects = false;
    bool CombineNewObjects = false;
    int GroupIndex = 0;                // new objects get group number GroupIndex + 1
    bool PasteWithRectangle = false;
    Font TextFont;

    // Fixed length / angle line.
    QString FixedLength = QStringLiteral("1");
    int FixedAngle = 0;                // degrees, 0 to 360
    // Parallel line.
    QString ParallelDistance = QStringLiteral("1");
    bool ParallelNegative = false;
    // Curve.
    int ControlPoints = 4;             // 2 to 9
    bool CurveHorizontal = true;
    // Spray and blend.
    int SpraySize = 20;
    int SprayFlowRate = 20;
    int BlendSize = 20;
    int BlendScatter = 20;
    bool BlendCurrentColour = true;
    bool BlendBlack = false;
    bool BlendWhite = false;
    // Erase and erase colour.
    int EraseSize = 20;
    // Fill and pattern.
    bool ClearArea = false;
    bool MapColourToPattern = false;
    int PatternSize = 100;             // percent, 1 to 500
    // The work image's index in the image list, -1 when there is no work
    // image: the pattern tool then fills plainly. The editor sets it from
    // its image list at each pattern press.
    int WorkImageIndex = -1;
    // The part of the plan the view shows, in plan pixels: a fill stops at
    // its edges so that it never floods what the user cannot see. Empty: the
    // whole plan.
    QRect FillLimit;
    // Shapes.
    bool CircleCentre = false;
    bool CircleSolid = false;
    bool RectangleSolid = false;
    bool EllipseSolid = false;
    bool ArcCentre = false;
    bool ArcFixedRadius = true;
    int ArcDirection = 0;              // 0 clockwise, 1 counter-clockwise
    // Measure.
    bool MarkEndPoints = true;
    // Text.
    QString Text;
    // The text's link to a system text of the drawing (title, scale, a
    // label list entry ...): kind 0 and index -1 when the text is typed.
    bool IsSystemText = false;
    uint8_t SystemTextKind = 0;
    int32_t SystemLabelIndex = -1;      // 1 to 90 for the label list kinds
    // Variable rotation of the work image, degrees.
    int RotationAngle = 45;            // 0 to 360
};
