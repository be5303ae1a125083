#pragma once
// What each page of the estimate editor shows: one description per category
// page and one for the summary, each a list of fields. A field names its
// control, says whether the user types into it, whether it shows a price
// from the database or a result of the calculation, how an edit of it is
// answered, and how it is read from and written into the record. The window
// builds its pages from these descriptions and copies record <-> form
// through them, so this part can be tested without a window.

#include "estimate/EDataType.h"
#include "estimate/LooseVolumes.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <vector>

enum class FieldKind {
    Real,     // format real / parse real
    Integer,  // decimal integer / parse integer
    Text,     // cut to its maximum
    Flag,     // check box: "1" on, "0" off
    Choice,   // radio group: the index of the chosen item
    Item,     // item combo
    Company,  // company combo
};

enum class FieldRole {
    Input,     // typed by the user, stored in the record
    Database,  // a price-row value; typed by hand only while its table cannot be read
    Result,    // a working value after Calculate
};

// How the window answers an edit of the field.
enum class FieldReaction {
    None,
    Edit,        // recalculation, the record follows its computed total
    ItemChoice,  // the price row is read again, then recalculation
    CompanyChoice,  // the item list is emptied, the price row read again
    Area,        // the quantities are proposed again, then as ItemChoice
    ActualTotal, // recalculation keeping the typed total (taken when left)
};

struct EditorField {
    QString control;  // object name, e.g. "ED_T1Quantity"
    QString caption;  // label text before the control (check box text for flags)
    QString captionControl;  // object name of that label, when it has one
    QString priceControl;    // a unit price label shown right after the control
    FieldKind kind = FieldKind::Real;
    FieldRole role = FieldRole::Input;
    FieldReaction reaction = FieldReaction::Edit;
    bool hidden = false;
    bool dropTarget = false;  // accepts measurements dragged from the list
    int maxLength = 0;        // texts: characters kept
    int row = -1;             // >= 0: grid row of a line page; -1: form layout
    int column = 0;
    int tab = 0;              // inner tab of a page that has some
    bool wide = false;        // a grid field that takes the rest of its row
    QStringList choices;      // radio items

    std::function<QString(const O_EDataType&)> read;
    // Empty for results.
    std::function<void(O_EDataType&, const QString&)> write;
};

struct EditorPage {
    int code = 0;       // category code; 0 the summary
    QString name;       // notebook page name: "Summary", "1" ... "13"
    QString title;      // category name, "Miscellaneous" for the summary
    QString titleControl;
    std::vector<EditorField> fields;
    QStringList notes;  // fixed texts under the fields
    QStringList tabs;   // inner tab captions, when the page has some
    // The combos that key the price row: company then item on vendor pages,
    // the item alone elsewhere; empty on pages without a table.
    QString keyCombo1;
    QString keyCombo2;

    const EditorField* find(const QString& control) const;
};

// The page of a category code (2 to 14) or of the summary (0); nullptr for
// other codes.
const EditorPage* EditorPageOf(int code);
// The notebook page name of a category code: decimal (code - 1).
QString PageNameOf(int code);

// Captions that depend on the estimate constants in force, by control name
// (radio items are named "<group>_<index>").
std::map<QString, QString> ConstantCaptions();

// The category chooser's names in list-position order and their codes.
QStringList ChooserNames();
int ChooserCode(int entry);  // entry 0-based; 0 when out of range

// Quantities proposed from what the page's fields hold (by control name),
// written back as control -> text. Pages without a proposal give nothing.
using FieldTexts = std::map<QString, QString>;
FieldTexts ProposeQuantities(int code, const O_EDataType& record, const FieldTexts& texts);

// The word that names a loose material's controls on the miscellaneous
// page: "Soil" (ED_TSummarySoilArea, ...), "Mulch", "Granular".
QString LooseControlName(LooseMaterial material);

// Why a typed text cannot be taken into the field as it stands, as the
// message the window shows when the field is left; empty when it can. A
// number with a fraction in a field that holds a whole number is refused
// rather than cut: the record keeps its value.
QString FieldEntryProblem(const EditorField& field, const QString& text);
