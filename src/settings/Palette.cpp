/*
 * Holds a fixed set of colour cells in memory with one current colour, and moves the cells to and
 * from a binary file and the custom colours to and from a text file. Changes made through the
 * click and edit methods stay in memory until Save is called. Colours set, loaded or parsed here
 * are masked to their low 24 bits, so the top byte of a held cell is zero. The custom colour
 * functions keep no state: lines are read as text, parsed or formatted one at a time, and written
 * back as a list.
 */
#include "settings/Palette.h"

#include "settings/SettingsFile.h"

#include <QFile>

namespace {
// Sixteen colour lines are a few hundred bytes; anything much larger is not
// a custom colours file and is not read into memory.
constexpr qint64 MaxCustomColoursFileBytes = 64 * 1024;
} // namespace

Palette::Palette()
{
    cells_.fill(Silver);
    cells_[0] = colour::Black;
    cells_[1] = colour::White;
}

void Palette::ClickCell(int n)
{
    // An index outside 0 to 99 leaves the selection and the current colour as they were.
    if (n < 0 || n >= CellCount)
        return;
    selected_ = n;
    current_ = cells_[size_t(n)];
}

void Palette::SetCell(int n, Colour c)
{
    if (!IsEditable(n))
        return;
    // The mask drops the top byte, so 0xFF32CD32 is kept as 0x0032CD32.
    cells_[size_t(n)] = c & 0x00FFFFFF;
    ClickCell(n);
}

void Palette::SetCurrentColour(Colour c)
{
    current_ = c & 0x00FFFFFF;
    // The colour no longer comes from a cell, so -1 keeps a stale cell from appearing selected.
    selected_ = -1;
}

void Palette::Load(const QString& drawConfigDir)
{
    cells_.fill(Silver);
    QFile f(PaletteFilePath(drawConfigDir));
    if (f.open(QIODevice::ReadOnly)) {
        // Only the cells' bytes are read, however long the file is.
        const QByteArray bytes = f.read(FileBytes);
        // At most 400 bytes were read, so this is at most 100 and the loop stays inside the array;
        // 10 bytes give 2 entries and the last 2 bytes are dropped.
        const int whole = int(bytes.size()) / 4;  // a partial last entry is ignored
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
        for (int n = 0; n < whole; ++n) {
            const unsigned char* e = p + 4 * n;
            // Assembled low byte first, whatever the byte order of the machine: the bytes 32 CD 22
            // 00 become 0x0022CD32.
            const Colour c = Colour(e[0]) | (Colour(e[1]) << 8) | (Colour(e[2]) << 16) | (Colour(e[3]) << 24);
            cells_[size_t(n)] = c & 0x00FFFFFF;
        }
    }
    // Set after the file's values, so whatever it holds for the two fixed cells is overridden.
    cells_[0] = colour::Black;
    cells_[1] = colour::White;
    // Must come last, because ClickCell copies the cell's colour and would otherwise pick up an
    // old one.
    ClickCell(0);
}

SettingsResult Palette::Save(const QString& drawConfigDir) const
{
    QByteArray bytes;
    bytes.reserve(FileBytes);
    for (Colour c : cells_) {
        // Low byte first, the order in which Load puts the entries together.
        for (int shift = 0; shift < 32; shift += 8)
            bytes += char((c >> shift) & 0xFF);
    }
    return settingsfile::writeAtomically(PaletteFilePath(drawConfigDir), bytes);
}

QString PaletteFilePath(const QString& drawConfigDir)
{
    return settingsfile::asDirPrefix(drawConfigDir) + "Colours_Select.cfg";
}

QString CustomColoursFilePath(const QString& drawConfigDir)
{
    return settingsfile::asDirPrefix(drawConfigDir) + "colours_dialog.cfg";
}

QStringList ReadCustomColours(const QString& drawConfigDir)
{
    return settingsfile::readTextLines(CustomColoursFilePath(drawConfigDir), MaxCustomColoursFileBytes,
                                       Palette::MaxCustomColours);
}

SettingsResult WriteCustomColours(const QString& drawConfigDir, const QStringList& lines)
{
    return settingsfile::writeTextLines(CustomColoursFilePath(drawConfigDir), lines);
}

std::optional<Colour> CustomColourFromLine(const QString& line)
{
    const int eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return std::nullopt;
    bool ok = false;
    // Base 16 parsing fails on empty text, stray characters or a value over 32 bits;
    // "ColorA=00D7FF" gives 0x00D7FF.
    const uint value = line.mid(eq + 1).trimmed().toUInt(&ok, 16);
    if (!ok)
        return std::nullopt;
    return Colour(value) & 0x00FFFFFF;
}

QString CustomColourLine(int slot, Colour c)
{
    // Slot 0 gives the letter A, and the value is padded to six digits. Upper-casing is meant for
    // the hex digits but also changes the prefix, which the last step restores: slot 2 with
    // 0x00d7ff gives "ColorC=00D7FF".
    return QStringLiteral("Color%1=%2")
        .arg(QChar(QLatin1Char('A').unicode() + slot))
        .arg(c & 0x00FFFFFF, 6, 16, QLatin1Char('0'))
        .toUpper()
        .replace(QStringLiteral("COLOR"), QStringLiteral("Color"));
}

Palette Palette::Starter()
{
    // 0x00BBGGRR, as every colour of the plan.
    static constexpr Colour kColours[] = {
        0x000000, 0xFFFFFF, 0x404040, 0x808080, 0xC0C0C0, 0xE0E0E0,
        // Lawn, foliage and hedges, light to dark.
        0x9AF0C8, 0x70E090, 0x50D070, 0x32CD32, 0x22B822, 0x229922, 0x228B22, 0x007F00, 0x006400, 0x2F6B55,
        0x50A080, 0x7FB09F, 0x3C8060, 0x2E5A44,
        // Autumn and flowers.
        0x00D7FF, 0x00A5FF, 0x0045FF, 0x3C14DC, 0x8B008B, 0xD670DA, 0xCBC0FF, 0x7280FA,
        // Soil, bark, mulch and timber.
        0x2D52A0, 0x13458B, 0x3F85CD, 0x87B8DE, 0x8CB4D2, 0x1E3C5A, 0x2A2A80, 0x4682B4,
        // Paving, gravel and stone.
        0xDCDCDC, 0xD3D3D3, 0xA9A9A9, 0x8FA0A8, 0xB4C8D2, 0x6E8090, 0xAFC0C8, 0xC4E4FF,
        // Water.
        0xFFF0C0, 0xEBCE87, 0xE16941, 0xB48246, 0x8B0000, 0xFFFFE0,
    };
    Palette p;
    // Bounded by both the list and the cell count; cells past the end of the list keep the
    // constructor's silver.
    for (size_t i = 0; i < std::size(kColours) && i < size_t(CellCount); ++i)
        p.cells_[i] = kColours[i];
    return p;
}
