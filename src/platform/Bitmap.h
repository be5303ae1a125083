#pragma once
// The program's bitmap: a QImage in one of the four drawing pixel formats,
// with row access for the raster objects and a canvas for everything drawn.
//
// Pixel-format codes (the values drawing headers and settings store):
//   3 = 8 bits per pixel  (Format_Indexed8 with the fixed 256-colour palette)
//   5 = 16 bits per pixel (Format_RGB16)
//   6 = 24 bits per pixel (Format_BGR888: bytes blue, green, red in memory,
//       so a raw 24-bit value equals the colour value 0x00BBGGRR)
//   7 = 32 bits per pixel (Format_RGB32)
// Colours are 0x00BBGGRR values (red in the low byte).

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QVector>
#include "platform/SaveFile.h"
#include <cstdint>
#include <memory>

using Colour = uint32_t;

namespace pixfmt {
constexpr int Bits8 = 3;
constexpr int Bits16 = 5;
constexpr int Bits24 = 6;
constexpr int Bits32 = 7;
// 1, 2, 3 or 4 for the codes 3, 5, 6, 7; -1 for any other code.
int bytesForCode(int code);
// The code for 1, 2, 3 or 4 bytes per pixel; 7 (the screen's format) otherwise.
int codeForBytes(int bytes);
bool isValidCode(int code);
} // namespace pixfmt

namespace colour {
constexpr Colour Black = 0x000000;
constexpr Colour White = 0xFFFFFF;
inline QRgb toRgb(Colour c) { return qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }
inline Colour fromRgb(QRgb c) { return Colour(qRed(c)) | (Colour(qGreen(c)) << 8) | (Colour(qBlue(c)) << 16); }
} // namespace colour

// The fixed palette of 8-bit bitmaps: the 20 static system colours, a colour
// cube and grey steps, no colour twice, so every colour has one index.
namespace palette8 {
const QVector<QRgb>& colours();
// The index of the colour, or of the nearest palette colour.
uint8_t indexOf(QRgb c);
} // namespace palette8

// The largest plan, work bitmap and picture the program takes: a side of
// 32 767 pixels and 2^28 pixels in all. Every reader of a stored size checks
// it here.
namespace planlimit {
inline constexpr int MaxSide = 32767;
inline constexpr qint64 MaxPixels = qint64(1) << 28;
// True for 1 <= width, height <= MaxSide and width x height <= MaxPixels.
inline bool Accepted(qint64 width, qint64 height)
{
    return width >= 1 && height >= 1 && width <= MaxSide && height <= MaxSide && width * height <= MaxPixels;
}
// A drawing's plan is a sheet of paper at the screen's resolution: the
// largest custom sheet the paper layout takes (50 x 50 inches) at up to 150
// pixels per inch is 7500 pixels a side; with a margin, 8192. A drawing that
// declares a larger plan is damaged, whatever its size on disk.
inline constexpr int MaxPlanSide = 8192;
inline constexpr double MaxPaperInches = 50.0;
inline bool PlanAccepted(qint64 width, qint64 height)
{
    return width >= 1 && height >= 1 && width <= MaxPlanSide && height <= MaxPlanSide;
}
} // namespace planlimit

class Canvas;

class Bitmap {
public:
    // An empty 0 x 0 bitmap in the 32-bit format.
    Bitmap();
    // A white bitmap of w x h pixels in the format of the code (7 for an
    // unknown code); negative sizes count as 0.
    Bitmap(int w, int h, int formatCode = pixfmt::Bits32);
    // As above, its pixels left as the memory holds them: for a caller that
    // may never need them, and calls fillWhite before it reads or draws any.
    struct Unfilled {};
    Bitmap(int w, int h, int formatCode, Unfilled);
    void fillWhite();
    ~Bitmap();
    // Copies the pixels; the copy has a canvas of its own.
    Bitmap(const Bitmap& other);
    Bitmap& operator=(const Bitmap& other);

    int width() const { return img_.width(); }
    int height() const { return img_.height(); }
    bool isEmpty() const { return img_.isNull() || width() == 0 || height() == 0; }

    // New size; the pixels that remain keep their place (top-left), new
    // pixels are white.
    void setSize(int w, int h);
    void setWidth(int w) { setSize(w, height()); }
    void setHeight(int h) { setSize(width(), h); }

    int pixelFormat() const { return code_; }
    int bytesPerPixel() const { return pixfmt::bytesForCode(code_); }
    // Converts the pixels to the format of the code (ignored for an unknown code).
    void setPixelFormat(int code);

    // The colour of a pixel; 0 outside the bitmap.
    Colour pixel(int x, int y) const;

    // Row access for raw-pixel work. Finishes any drawing in progress.
    uchar* scanLine(int y);
    const uchar* constScanLine(int y) const;
    qsizetype bytesPerLine() const { return img_.bytesPerLine(); }

    // The canvas that draws on this bitmap.
    Canvas& canvas();

    // The pixels as they are (finishing any drawing in progress).
    const QImage& image() const;
    // A 32-bit copy for display and output.
    QImage toImage32() const;
    // Replaces the pixels by the image converted to this bitmap's format.
    void assign(const QImage& image);
    // Replaces the pixels by the image in the format that fits its depth
    // (8 bits and less -> 3, 16 -> 5, 24 -> 6, else 7).
    void assignNatural(const QImage& image);

    // Windows bitmap file image (BMP) in and out.
    QByteArray toBmp() const;
    // False (bitmap unchanged) for data that does not decode, for more than
    // maxPixels pixels, or a side above planlimit::MaxSide.
    bool loadBmp(const QByteArray& data, qint64 maxPixels = planlimit::MaxPixels);
    bool loadFile(const QString& path, qint64 maxPixels = planlimit::MaxPixels);
    // Replaces the file whole as a BMP, or says why not.
    SaveResult saveFile(const QString& path) const;

    // Stops the canvas's painter so that memory may be changed directly.
    void endPaint() const;

    // Decodes an image with an allocation limit; a null image on failure.
    static QImage decodeImage(const QByteArray& data, qint64 maxPixels);
    static QImage decodeImageFile(const QString& path, qint64 maxPixels);

private:
    friend class Canvas;
    QImage& rawImage() { return img_; }
    void replaceImage(QImage image, int code);

    QImage img_;
    int code_ = pixfmt::Bits32;
    std::unique_ptr<Canvas> canvas_;
};
