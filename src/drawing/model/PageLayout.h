#pragma once
// Paper layout arithmetic: the plan bitmap is the printable part of a sheet
// at the screen's pixels per inch, so that printing it pixel for pixel at
// that resolution fills the sheet; and where a plan bitmap lands on a
// printer's page.

#include <QPageLayout>
#include <QRect>
#include <QString>

#include <array>

namespace paper {

struct Preset {
    const char* name;
    double width;   // inches
    double height;  // inches
};

// The preset list in its order; the last entry, "Custom Size", takes its
// size from the dialog's boxes (its numbers here are not used).
inline constexpr std::array<Preset, 8> Presets{{
    {"Legal -  8 1/2 X 14 in", 8.5, 14},
    {"Letter - 8 1/2  X 11 in", 8.5, 11},
    {"Executive - 7 1/4 X 10 1/2 in", 7.25, 10.5},
    {"Fanfold 8 - 8 1/2 X 12 in", 8.5, 12},
    {"Folio - 8 1/2 X 13 in", 8.5, 13},
    {"8 X 6 in", 8, 6},
    {"10 X 14 in", 10, 14},
    {"Custom Size", 0, 0},
}};
inline constexpr int CustomIndex = 7;

// Margins in inches.
struct Margins {
    double left = 0.25;
    double right = 0.25;
    double top = 0.49;
    double bottom = 0.49;
};
// The smallest margins the layout accepts.
inline constexpr Margins MarginLimits{0.25, 0.25, 0.034, 0.49};
// A margin below its limit becomes the limit (also for a value that is not a number).
double AtLeast(double value, double limit);

enum class Orientation { Portrait, Landscape };

// The plan size for a sheet, or the reason there is none. An empty message
// with ok false means the sheet leaves nothing inside its margins.
struct PlanSize {
    bool ok = false;
    int width = 0;
    int height = 0;
    QString message;
};
PlanSize PlanSizeFor(double paperWidth, double paperHeight, Orientation orientation, const Margins& margins,
                     int ppi);

// The margins the print routine is given by the editor and the manager.
inline constexpr Margins PrintMargins{0.25, 0.25, 0.5, 0.5};
// Where the print routine places the top-left of the page's printable area
// is taken to be: these offsets (inches) are subtracted from the margins.
inline constexpr double PrinterOffsetX = 0.25;
inline constexpr double PrinterOffsetY = 0.034;

// Where a bitmap of w x h pixels made at ppi goes on a page of dx x dy dots
// per inch, relative to the printable area: one bitmap pixel is 1 / ppi inch.
QRect PrintTarget(int w, int h, int dx, int dy, int ppi, double left, double top, Orientation orientation);

// The page of a PDF that prints like a sheet of the drawing's paper: the
// plan plus the layout's margins, with the printable area starting at the
// printer offsets, so that a plan printed with PrintMargins lands at those
// margins.
QPageLayout PdfPageFor(int planWidth, int planHeight, int ppi);

} // namespace paper
