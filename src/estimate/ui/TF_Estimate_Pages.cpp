// The estimate window's notebook pages, built from the page descriptions:
// the blank page, the category chooser, the summary and the thirteen
// category pages.
#include "estimate/ui/TF_Estimate.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Item, company and line names are long: their boxes get room for them.
constexpr int kNameWidth = 180;

// The object name carries a "PG_" prefix while the "pageName" property keeps the bare name, so
// "BLANK" becomes object "PG_BLANK" with pageName "BLANK". The parent owns the page.
QWidget* namedPage(const QString& name, QWidget* parent)
{
    auto* page = new QWidget(parent);
    page->setObjectName("PG_" + name);
    page->setProperty("pageName", name);
    return page;
}

} // namespace

// Builds every page up front and files each in pages_ under its bare name. buildPage also fills
// controls_ and connects the signals, so the copying between record and page can rely on the
// controls once this has run.
void TF_Estimate::buildPages()
{
    blankPage_ = namedPage("BLANK", NB_EstimateForm);
    NB_EstimateForm->addWidget(blankPage_);
    pages_["BLANK"] = blankPage_;
    chooserPage_ = buildChooserPage();
    NB_EstimateForm->addWidget(chooserPage_);
    pages_["Category"] = chooserPage_;
    // Each code listed must have a page description, because the result of EditorPageOf is
    // dereferenced straight away. The braced list needs a single element type, hence the int
    // around kSummaryCode.
    for (int code : {int(kSummaryCode), 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}) {
        const EditorPage* page = EditorPageOf(code);
        QWidget* w = buildPage(*page);
        NB_EstimateForm->addWidget(w);
        pages_[page->name] = w;
    }
    NB_EstimateForm->setCurrentWidget(blankPage_);
}

// The chooser is built by hand, not from a page description: its combo box is not entered in
// controls_ and gets no change connection here. Picking a name therefore does nothing by itself;
// the two buttons carry the decision to their handlers.
QWidget* TF_Estimate::buildChooserPage()
{
    QWidget* page = namedPage("Category", NB_EstimateForm);
    auto* v = new QVBoxLayout(page);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel("Select Category :", page));
    CB_Category = new QComboBox(page);
    CB_Category->setObjectName("CB_Category");
    CB_Category->setEditable(false);
    CB_Category->addItems(ChooserNames());
    // Adding entries to an empty combo box selects the first one. Resetting the index leaves no
    // category chosen until the user picks one.
    CB_Category->setCurrentIndex(-1);
    row->addWidget(CB_Category, 1);
    v->addLayout(row);
    auto* buttons = new QHBoxLayout;
    BitBtn3 = new QPushButton("OK", page);
    BitBtn3->setObjectName("BitBtn3");
    BitBtn2 = new QPushButton("Cancel", page);
    BitBtn2->setObjectName("BitBtn2");
    buttons->addStretch();
    buttons->addWidget(BitBtn3);
    buttons->addWidget(BitBtn2);
    v->addLayout(buttons);
    v->addStretch();
    connect(BitBtn3, &QPushButton::clicked, this, &TF_Estimate::ChooseCategoryOk);
    connect(BitBtn2, &QPushButton::clicked, this, &TF_Estimate::ChooseCategoryCancel);
    return page;
}

// Makes one pass over the page's fields: buildControl creates and registers the control, then the
// field goes either into a grid (row 0 or higher) or into one of three forms picked by its role.
QWidget* TF_Estimate::buildPage(const EditorPage& page)
{
    // The page scrolls, so that the long pages fit a window of 800 x 600.
    QWidget* outer = namedPage(page.name, NB_EstimateForm);
    auto* outerLayout = new QVBoxLayout(outer);
    outerLayout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(outer);
    // Without this the inner widget would keep its own preferred size instead of widening with the
    // window.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outerLayout->addWidget(scroll);
    auto* w = new QWidget(scroll);
    scroll->setWidget(w);

    auto* v = new QVBoxLayout(w);
    auto* title = new QLabel(page.title, w);
    title->setObjectName(page.titleControl);
    QFont f = title->font();
    f.setBold(true);
    title->setFont(f);
    v->addWidget(title);

    // Inputs on the left; database values over the results on the right.
    auto* columns = new QHBoxLayout;
    // Index 0 holds inputs, 1 database values and 2 results; the column computed at the end of the
    // field loop must keep to this order.
    QFormLayout* forms[3] = {new QFormLayout, new QFormLayout, new QFormLayout};
    auto* right = new QVBoxLayout;
    right->addLayout(forms[1]);
    right->addLayout(forms[2]);
    right->addStretch();
    columns->addLayout(forms[0], 3);
    columns->addLayout(right, 2);
    v->addLayout(columns);

    // Line pages: a grid per inner tab (one grid when the page has no tabs).
    QTabWidget* tabs = nullptr;
    // Grids are made on first use, so inner tabs appear in the order in which the fields first
    // mention them. Tab numbers count from 1: tab 2 takes the caption at index 1.
    std::map<int, QGridLayout*> grids;
    const auto gridOf = [&](int tab) {
        auto it = grids.find(tab);
        if (it != grids.end())
            return it->second;
        auto* holder = new QWidget(w);
        auto* grid = new QGridLayout(holder);
        if (!page.tabs.isEmpty()) {
            if (!tabs) {
                tabs = new QTabWidget(w);
                tabs->setObjectName("NB_T" + page.name + "Tabs");
                // Position 1 is just below the title, which puts the tabs above the form columns
                // already in the layout.
                v->insertWidget(1, tabs);
            }
            tabs->addTab(holder, page.tabs.value(tab - 1));
        } else {
            v->insertWidget(1, holder);
        }
        return grids.emplace(tab, grid).first->second;
    };

    for (const EditorField& field : page.fields) {
        QWidget* control = buildControl(field, w);
        QLabel* caption = nullptr;
        // A check box and a group box show the caption themselves, so a separate label would
        // repeat it.
        if (field.kind != FieldKind::Flag && field.kind != FieldKind::Choice) {
            caption = new QLabel(field.caption, w);
            if (!field.captionControl.isEmpty())
                caption->setObjectName(field.captionControl);
        }
        // A hidden control is left out of the layouts but is still registered and connected, so
        // its value is copied to and from the record like that of a visible one.
        if (field.hidden) {
            control->setVisible(false);
            if (caption)
                caption->setVisible(false);
            continue;
        }
        QWidget* cell = control;
        if (!field.priceControl.isEmpty()) {
            // The unit price right after the quantity it multiplies, kept
            // apart from the quantity's own caption.
            cell = new QWidget(w);
            auto* h = new QHBoxLayout(cell);
            h->setContentsMargins(0, 0, 0, 0);
            control->setParent(cell);
            h->addWidget(control, 1);
            auto* price = new QLabel(cell);
            price->setObjectName(field.priceControl);
            h->addWidget(price);
        }
        // Each field column takes two grid columns, one for the caption and one for the control:
        // field column 1 puts its caption in grid column 2 and its control in 3.
        if (field.row >= 0) {
            QGridLayout* grid = gridOf(field.tab);
            if (caption)
                grid->addWidget(caption, field.row, field.column * 2);
            // A column span of -1 stretches the cell to the right edge of the grid.
            if (field.wide)
                grid->addWidget(cell, field.row, field.column * 2 + 1, 1, -1);
            else
                grid->addWidget(cell, field.row, field.column * 2 + 1);
            continue;
        }
        const int column = field.role == FieldRole::Input ? 0 : field.role == FieldRole::Database ? 1 : 2;
        if (caption)
            forms[column]->addRow(caption, cell);
        else
            forms[column]->addRow(cell);
    }
    for (const QString& note : page.notes)
        v->addWidget(new QLabel(note, w));
    v->addStretch();
    return outer;
}

// Connecting comes last, after the control is named and set up, so nothing done during
// construction is taken for an edit.
QWidget* TF_Estimate::buildControl(const EditorField& field, QWidget* parent)
{
    QWidget* control = nullptr;
    switch (field.kind) {
    case FieldKind::Flag:
        control = new QCheckBox(field.caption, parent);
        break;
    case FieldKind::Choice: {
        auto* box = new QGroupBox(field.caption, parent);
        auto* layout = new QVBoxLayout(box);
        auto* group = new QButtonGroup(box);
        // The button id is the index of the choice, and that number is the field's text: with the
        // third choice checked, fieldText gives "2", and setFieldText turns "2" back into that
        // button.
        for (int i = 0; i < field.choices.size(); ++i) {
            auto* radio = new QRadioButton(field.choices[i], box);
            radio->setObjectName(field.control + "_" + QString::number(i));
            group->addButton(radio, i);
            layout->addWidget(radio);
        }
        // A group box does not know its button group. The property is how connectControl,
        // fieldText and setFieldText reach it, so it must be set before connectControl runs.
        box->setProperty("buttonGroup", QVariant::fromValue<QObject*>(group));
        control = box;
        break;
    }
    case FieldKind::Item:
    case FieldKind::Company: {
        auto* combo = new QComboBox(parent);
        combo->setMinimumWidth(kNameWidth);
        combo->setEditable(true);
        // Enter must not add the typed text to the list: LoadLookupList fills only an empty list,
        // so one stray entry would keep the real ones out.
        combo->setInsertPolicy(QComboBox::NoInsert);
        // The list starts empty; eventFilter loads it when the box gets the focus or is clicked.
        combo->installEventFilter(this);
        if (combo->lineEdit())
            combo->lineEdit()->setMaxLength(field.maxLength > 0 ? field.maxLength : 32767);
        control = combo;
        break;
    }
    default: {
        auto* edit = new QLineEdit(parent);
        // Database fields start read-only too; setDatabaseFieldsEditable unlocks them when prices
        // are entered by hand.
        edit->setReadOnly(field.role != FieldRole::Input);
        if (field.kind == FieldKind::Text && field.maxLength > 0) {
            edit->setMaxLength(field.maxLength);
            edit->setMinimumWidth(kNameWidth);
        }
        if (field.dropTarget) {
            edit->setAcceptDrops(true);
            // The filter handles drag and drop itself, accepting only the measurements list, so
            // the edit never inserts dropped text on its own.
            edit->installEventFilter(this);
        }
        control = edit;
        break;
    }
    }
    // The object name must equal the field's name: LoadLookupList and DropMeasurements look the
    // field up by the name of the widget they are given.
    control->setObjectName(field.control);
    controls_.insert(field.control, control);
    connectControl(field, control);
    return control;
}

// The field name is captured by value, because the handlers outlive this call. Check boxes, combo
// boxes and edits also signal when the program writes to them; fieldEdited ignores those while
// updating_ is set. Result fields are only displayed and need no connection.
void TF_Estimate::connectControl(const EditorField& field, QWidget* control)
{
    const QString name = field.control;
    if (field.role == FieldRole::Result)
        return;
    if (auto* check = qobject_cast<QCheckBox*>(control)) {
        connect(check, &QCheckBox::toggled, this, [this, name] { fieldEdited(name); });
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        connect(combo, &QComboBox::currentTextChanged, this, [this, name] { fieldEdited(name); });
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        if (field.reaction == FieldReaction::ActualTotal) {
            // The total typed is taken when the user leaves it, so that it is
            // not recalculated under the typing.
            connect(edit, &QLineEdit::editingFinished, this, [this, name] { fieldEdited(name); });
        } else {
            // Every keystroke reprices the estimate; leaving the field then makes a number box
            // show the value that was actually taken.
            connect(edit, &QLineEdit::textChanged, this, [this, name] { fieldEdited(name); });
            connect(edit, &QLineEdit::editingFinished, this, [this, name] { fieldLeft(name); });
        }
    } else if (auto* box = qobject_cast<QGroupBox*>(control)) {
        auto* group = qobject_cast<QButtonGroup*>(box->property("buttonGroup").value<QObject*>());
        // idClicked comes from clicks only, not from setChecked, so showing a record does not
        // raise it.
        connect(group, &QButtonGroup::idClicked, this, [this, name] { fieldEdited(name); });
    }
}

// Captions are matched by object name, so the pages must exist before this runs. A name that is
// not found, or that belongs to neither a label nor a button, is skipped.
void TF_Estimate::initCaptions()
{
    for (const auto& [name, caption] : ConstantCaptions()) {
        QWidget* w = findChild<QWidget*>(name);
        if (auto* label = qobject_cast<QLabel*>(w))
            label->setText(caption);
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            button->setText(caption);
    }
}
