#pragma once
// The drawing-component settings, kept in "dir-config/DrawSetup.dir": the
// clip-art, drawing, object file and drawing configuration directories and
// the drawing colour format, as a fixed 607-byte record.
//
//   offset 0    101  primary clip-art directory (length byte + up to 100 characters)
//   offset 101  101  secondary clip-art directory
//   offset 202  101  personal clip-art directory
//   offset 303  101  drawing directory
//   offset 404  101  object file directory
//   offset 505  101  drawing configuration directory
//   offset 606    1  drawing colour format (pixel-format code 3 or 5)
//
// The values are program-wide: DrawSetup::current() is what the last draw
// setup read (or write of the defaults) left. Owner: the draw setup read and
// write below (and the "Draw Setup" dialog through them) set it; every other
// part only reads it. Code that needs a draw setup of its own for a while (a
// test, a tool) sets it through ScopedDrawSetup.

#include "settings/SettingsResult.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

struct DrawSetup {
    static constexpr qint64 FileSize = 607;
    static constexpr uint8_t Colour8Bit = 3;
    static constexpr uint8_t Colour16Bit = 5;

    QString clipArtPrimary;
    QString clipArtSecondary;
    QString personalClipArt;
    QString drawingDir;
    QString objectFileDir;
    QString drawConfigDir;  // "Setup Directory" in the dialog: Groups.cfg, palette files
    uint8_t colourFormat = Colour16Bit;

    // The six default directories below the program directory and colour
    // format 5.
    static DrawSetup defaults(const QString& programDir);
    // The program-wide values.
    static DrawSetup& current();

    QByteArray toBytes() const;
    // Throws StreamError when the bytes are short. A colour format byte
    // other than 3 or 5 reads as 5.
    static DrawSetup fromBytes(const QByteArray& bytes);

    bool operator==(const DrawSetup&) const = default;
};

// Puts `setup` in force for its lifetime (by default the defaults of the data
// home) and the draw setup that was in force back when it ends.
class ScopedDrawSetup {
public:
    ScopedDrawSetup();
    explicit ScopedDrawSetup(DrawSetup setup);
    ~ScopedDrawSetup();
    ScopedDrawSetup(const ScopedDrawSetup&) = delete;
    ScopedDrawSetup& operator=(const ScopedDrawSetup&) = delete;

private:
    DrawSetup previous_;
};

// programDir + "dir-config/DrawSetup.dir".
QString DrawSetupFilePath(const QString& programDir);

// The file's values; nothing when it is missing, unreadable or not exactly
// 607 bytes.
std::optional<DrawSetup> LoadDrawSetupFile(const QString& programDir);
// Writes the record in place of the file (creating "dir-config" when
// missing).
SettingsResult SaveDrawSetupFile(const QString& programDir, const DrawSetup& setup);

// The file's values, or the defaults when the file cannot be used.
DrawSetup LoadDrawSetupOrDefaults(const QString& programDir);

// The drawing colour format for a screen colour depth: 8 bits gives 3;
// 16, 24 and 32 bits give 5; any other depth none.
std::optional<uint8_t> ColourFormatForDepth(int depth);

// The colour depth of the primary screen; nothing when the program runs
// without a screen (the command-line tool).
std::optional<int> ScreenColourDepth();

// The message of a screen colour depth the drawings cannot be made in.
inline constexpr const char* kColourDepthMessage = "8 Bit, 16 Bit, 24 Bit or 32 Bit Colour Format Required";

// Sets the colour format from the screen depth. An unsupported depth leaves
// the colour format as it was and fails with kColourDepthMessage. Without a
// screen the colour format is kept.
SettingsResult ApplyScreenDepth(DrawSetup& setup, std::optional<int> depth);

// The draw setup read of every drawing preparation, without the dialog:
// reads "DrawSetup.dir" (defaults when it cannot be used), sets the colour
// format from the screen depth, writes the file again and makes the values
// program-wide. Fails when the screen depth is not supported; a file that
// could not be written adds its message without failing the read.
SettingsResult ReadDrawSetupWithoutDialog(const QString& programDir,
                                          std::optional<int> depth = ScreenColourDepth());


// Sets the six directories to their defaults, keeping the colour format
// (the file's when it can be read, else the program-wide one), writes the
// file and makes the values program-wide.
SettingsResult DrawSetupWriteDefaults(const QString& programDir);
