/*
 * Keeps the drawing directories and the colour format as one record, in memory and in a fixed-size
 * file. A load runs from settingsfile::readExact through fromBytes; a save goes through toBytes
 * and writeAtomically. ReadDrawSetupWithoutDialog and DrawSetupWriteDefaults also replace the
 * value behind DrawSetup::current(), which the plain load and save functions leave alone. The
 * record holds no field names, so toBytes and fromBytes have to walk the fields in the same order.
 */
#include "settings/DrawSetup.h"

#include "platform/DataHome.h"
#include "platform/Stream.h"
#include "settings/SettingsFile.h"

#include <QGuiApplication>
#include <QScreen>

#include <utility>

namespace {
// Six text fields and the colour byte make 6 * 101 + 1 = 607. This has to equal
// DrawSetup::FileSize, or a saved file would be refused on the next load.
constexpr int DirField = 101;
}

DrawSetup DrawSetup::defaults(const QString& programDir)
{
    const QString p = settingsfile::asDirPrefix(programDir);
    DrawSetup d;
    d.clipArtPrimary = p + "Clips/";
    d.clipArtSecondary = p + "Clips2/";
    d.personalClipArt = p + "Pca/";
    d.drawingDir = p + "Drawings/";
    d.objectFileDir = p + "Ido/";
    d.drawConfigDir = p + "Draw-cfg/";
    d.colourFormat = Colour16Bit;
    return d;
}

DrawSetup& DrawSetup::current()
{
    // Built on the first call, with the root known at that moment; a later change of the root does
    // not reach these directories.
    static DrawSetup setup = defaults(datahome::root());
    return setup;
}

ScopedDrawSetup::ScopedDrawSetup() : ScopedDrawSetup(DrawSetup::defaults(datahome::root())) {}

// std::exchange puts the new setup in force and hands the old one to previous_ in one step. Nested
// scopes have to end in reverse order, because each puts back what it found.
ScopedDrawSetup::ScopedDrawSetup(DrawSetup setup) : previous_(std::exchange(DrawSetup::current(), std::move(setup)))
{
}

ScopedDrawSetup::~ScopedDrawSetup() { DrawSetup::current() = std::move(previous_); }

QByteArray DrawSetup::toBytes() const
{
    MemoryStream s;
    s.writeText(clipArtPrimary, DirField);
    s.writeText(clipArtSecondary, DirField);
    s.writeText(personalClipArt, DirField);
    s.writeText(drawingDir, DirField);
    s.writeText(objectFileDir, DirField);
    s.writeText(drawConfigDir, DirField);
    s.writeU8(colourFormat);
    return s.takeBytes();
}

DrawSetup DrawSetup::fromBytes(const QByteArray& bytes)
{
    MemoryStream s(bytes);
    DrawSetup d;
    d.clipArtPrimary = s.readText(DirField);
    d.clipArtSecondary = s.readText(DirField);
    d.personalClipArt = s.readText(DirField);
    d.drawingDir = s.readText(DirField);
    d.objectFileDir = s.readText(DirField);
    d.drawConfigDir = s.readText(DirField);
    const uint8_t format = s.readU8();
    // Drawings are only ever made in the 8-bit or the 16-bit format.
    d.colourFormat = format == Colour8Bit ? Colour8Bit : Colour16Bit;
    return d;
}

QString DrawSetupFilePath(const QString& programDir)
{
    return settingsfile::asDirPrefix(programDir) + "dir-config/DrawSetup.dir";
}

std::optional<DrawSetup> LoadDrawSetupFile(const QString& programDir)
{
    // Only a file of FileSize bytes gets through, so fromBytes is not handed a short record, which
    // would make it throw.
    const auto bytes = settingsfile::readExact(DrawSetupFilePath(programDir), DrawSetup::FileSize);
    if (!bytes)
        return std::nullopt;
    return DrawSetup::fromBytes(*bytes);
}

SettingsResult SaveDrawSetupFile(const QString& programDir, const DrawSetup& setup)
{
    return settingsfile::writeAtomically(DrawSetupFilePath(programDir), setup.toBytes());
}

DrawSetup LoadDrawSetupOrDefaults(const QString& programDir)
{
    if (auto d = LoadDrawSetupFile(programDir))
        return *d;
    return DrawSetup::defaults(programDir);
}

std::optional<uint8_t> ColourFormatForDepth(int depth)
{
    switch (depth) {
    case 8:
        return DrawSetup::Colour8Bit;
    case 16:
    case 24:
    case 32:
        return DrawSetup::Colour16Bit;
    default:
        return std::nullopt;
    }
}

std::optional<int> ScreenColourDepth()
{
    // The command-line tool runs without a GUI application and so without
    // any screen.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return std::nullopt;
    const QScreen* screen = QGuiApplication::primaryScreen();
    // A GUI application can still be without a screen; primaryScreen() is then null.
    if (!screen)
        return std::nullopt;
    return screen->depth();
}

SettingsResult ApplyScreenDepth(DrawSetup& setup, std::optional<int> depth)
{
    if (!depth)
        return {};
    if (const auto format = ColourFormatForDepth(*depth)) {
        setup.colourFormat = *format;
        return {};
    }
    return SettingsResult::failure(QString::fromLatin1(kColourDepthMessage));
}

SettingsResult ReadDrawSetupWithoutDialog(const QString& programDir, std::optional<int> depth)
{
    DrawSetup setup = LoadDrawSetupOrDefaults(programDir);
    SettingsResult result = ApplyScreenDepth(setup, depth);
    // The file is rewritten whatever the depth; its failure is told but the
    // read stands.
    result.messages += SaveDrawSetupFile(programDir, setup).messages;
    // Done even when the depth was refused or the file could not be written: the program then
    // works with the loaded directories and the colour format the load gave.
    DrawSetup::current() = setup;
    return result;
}


SettingsResult DrawSetupWriteDefaults(const QString& programDir)
{
    DrawSetup setup = DrawSetup::defaults(programDir);
    // A file holding format 3 keeps 3 here, although defaults() sets 5.
    if (const auto stored = LoadDrawSetupFile(programDir))
        setup.colourFormat = stored->colourFormat;
    else
        setup.colourFormat = DrawSetup::current().colourFormat;
    // Set before the save, so the defaults are in force even when writing the file fails.
    DrawSetup::current() = setup;
    return SaveDrawSetupFile(programDir, setup);
}
