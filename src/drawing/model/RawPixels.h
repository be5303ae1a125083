#pragma once
// Raw pixel access for the raster objects (fill, spray, blend, zoom, erase)
// and the image list. A raw value is the pixel's bytes, the first byte in
// memory most significant; with 24 bits per pixel it equals the colour value
// 0x00BBGGRR. Fills and sprays compare raw values, never colours.

#include "platform/Bitmap.h"

#include <cstdint>
#include <memory>

// 1, 2, 3 or 4 for a bitmap of 8, 16, 24 or 32 bits per pixel.
int BytesPerPixel(const Bitmap& bitmap);
// 1, 2, 3, 4 for the pixel-format codes 3, 5, 6, 7; -1 otherwise.
int BytesForFormat(int code);

// A white bitmap of max(w, 1) x max(h, 1) pixels with 1, 2, 3 or 4 bytes per
// pixel (the screen's own format, 32 bits, for any other value).
std::unique_ptr<Bitmap> NewBitmap(int bytes, int w, int h);
// The bitmap in the format of the bytes per pixel, same size and picture.
void ConvertBitmap(Bitmap& bitmap, int bytes);

// The raw value of pixel (x, y); 0 outside the bitmap or when bytes does not
// fit the row.
uint32_t ReadRaw(int x, int y, const Bitmap& bitmap, int bytes);
// Stores the low bytes of the value at pixel (x, y); nothing outside.
void WriteRaw(int x, int y, Bitmap& bitmap, int bytes, uint32_t value);

// The raw value a pixel of the colour has in the drawing's colour format,
// found on the scratch pixel bitmap; without one, derived from the format
// of the bytes per pixel.
uint32_t ColourToRaw(Colour colour, int bytes);
// The same on pixel (0, 0) of the given bitmap, which is left unchanged.
uint32_t ColourToRawIn(Bitmap& bitmap, Colour colour, int bytes);
inline uint32_t ColourWithoutHighByte(uint32_t value) { return value & 0x00FFFFFFu; }

// The scratch pixel bitmap: a 5 x 5 bitmap in the drawing's colour format.
void SetScratchFormat(int bytes);
void ReleaseScratch();
bool HasScratch();
