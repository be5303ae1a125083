#pragma once
// The editor's side-panel palette: 100 colour cells, the selected cell and the
// current colour, with the two settings files kept in the drawing
// configuration directory, "Colours_Select.cfg" (the cells) and
// "colours_dialog.cfg" (the colour dialog's custom colours).

#include "platform/Bitmap.h"
#include "settings/SettingsResult.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

class Palette {
public:
    static constexpr int CellCount = 100;
    static constexpr Colour Silver = 0xC0C0C0;
    // Bytes of "Colours_Select.cfg": one 32-bit colour per cell.
    static constexpr int FileBytes = CellCount * 4;
    // The colour dialog keeps at most this many custom colours.
    static constexpr int MaxCustomColours = 16;

    // Every cell silver but black and white in cells 0 and 1; cell 0 selected.
    Palette();

    Colour Cell(int n) const { return cells_[size_t(n)]; }
    // -1 when no cell is selected (a colour chosen for the current colour only).
    int SelectedCell() const { return selected_; }
    Colour CurrentColour() const { return current_; }

    // A click on a cell: it becomes selected and gives the current colour.
    void ClickCell(int n);
    // Cells 0 and 1 are fixed black and white, so only the others can be edited.
    static bool IsEditable(int n) { return n >= 2 && n < CellCount; }
    // The colour dialog's OK on a cell: the cell, selected, gives its new
    // colour to the current colour. Ignored for cells 0 and 1.
    void SetCell(int n, Colour c);
    // The colour dialog's OK on the current colour: no cell stays selected.
    void SetCurrentColour(Colour c);

    // Cell n takes the n-th colour of the file (high byte cleared); cells past
    // the end of the file, or all when it is missing or unreadable, are
    // silver. Then cells 0 and 1 are black and white and cell 0 is selected.
    void Load(const QString& drawConfigDir);
    // The 100 cell colours, 400 bytes, in place of the file.
    SettingsResult Save(const QString& drawConfigDir) const;
    // The palette a new installation starts with: black and white, greys,
    // then the greens, browns, stone and water colours of garden plans.
    static Palette Starter();

private:
    std::array<Colour, CellCount> cells_{};
    int selected_ = 0;
    Colour current_ = colour::Black;
};

QString PaletteFilePath(const QString& drawConfigDir);
QString CustomColoursFilePath(const QString& drawConfigDir);

// The first Palette::MaxCustomColours lines of "colours_dialog.cfg" (no line
// after a final line break); empty when the file is missing or unreadable.
QStringList ReadCustomColours(const QString& drawConfigDir);
// One line of that file, "ColorA=BBGGRR" (the letter names the dialog's
// slot, the hex value the colour); nothing for a line of another form.
std::optional<Colour> CustomColourFromLine(const QString& line);
QString CustomColourLine(int slot, Colour c);
// Writes the lines, one per line, in place of the file.
SettingsResult WriteCustomColours(const QString& drawConfigDir, const QStringList& lines);
