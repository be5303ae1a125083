#pragma once
// Where the image list gets clip-art pictures when a drawing that refers to
// them is read. The clip-art catalogue reader implements it; until one is
// given, every reference reads as a missing catalogue item.
//
// Set and item names come from drawing files and are names, never paths:
// SafeClipArtPath refuses separators, drive colons, "..", control characters
// and anything that would resolve outside its clip-art directory.

#include "platform/Bitmap.h"

#include <QString>
#include <functional>
#include <memory>

class ClipArtSource {
public:
    virtual ~ClipArtSource() = default;
    // The primary, secondary and personal clip-art directories.
    virtual void SetDirectories(const QString& primary, const QString& secondary, const QString& personal) = 0;
    // The picture of the item; a missing item gives a small blank bitmap.
    virtual std::unique_ptr<Bitmap> LoadPicture(const QString& setName, const QString& itemName) = 0;
};

// No catalogue: every item is missing and reads as the blank 10 x 10 bitmap.
class MissingClipArt : public ClipArtSource {
public:
    void SetDirectories(const QString&, const QString&, const QString&) override {}
    std::unique_ptr<Bitmap> LoadPicture(const QString& setName, const QString& itemName) override;
};

// Which reader new image lists read clip-art through. The program installs
// the catalogue reader once at start, before any drawing is read; until then
// (and in tests that install none) every reference reads as missing.
class ClipArtSources {
public:
    using Maker = std::function<std::unique_ptr<ClipArtSource>()>;
    // The maker for image lists made from now on; returns the previous one.
    static Maker Install(Maker maker);
    // A new reader from the installed maker, or MissingClipArt.
    static std::unique_ptr<ClipArtSource> Make();
};

// The blank placeholder of a missing clip-art item.
std::unique_ptr<Bitmap> MissingClipArtPicture();

// True for a plain file or set name: not empty, no '/', '\\', ':', no
// control characters, not "." or "..".
bool IsSafeClipArtName(const QString& name);
// dir joined with the name, when the name is safe and the resolved path lies
// inside dir; empty otherwise.
QString SafeClipArtPath(const QString& dir, const QString& name);
