#include "estimate/ui/TF_Values.h"

#include "drawing/model/NumberText.h"
#include "platform/Ui.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <initializer_list>
#include <utility>

namespace {

using Row = std::pair<const char*, const char*>;  // control, caption

struct Tab {
    const char* caption;
    std::initializer_list<Row> rows;
};

// The plant tabs share their captions; only the control names differ.
#define HP_PLANT_ROWS(soil, mulch, delivery, labour, guarantee, soilOn, mulchOn, deliveryOn) \
    {                                                                                        \
        {soil, "Soil Required (cubic yards) :"}, {mulch, "Mulch Required (cubic yards) :"},  \
            {delivery, "Delivery $ (per quantity) :"}, {labour, "Labour Default % :"},        \
            {guarantee, "Guarantee Default % :"}, {soilOn, "Soil Default :"},                 \
            {mulchOn, "Mulch Default :"}, {deliveryOn, "Delivery Default :"},                 \
    }

#define HP_PAVER_ROWS(n)                                                                     \
    {                                                                                        \
        {"ED_T" n "CostOfEquipment", "Equipment $ (per Sqr. Foot) :"},                       \
            {"ED_T" n "CostOfLabour", "Labour $ (per Sqr. Foot) :"},                         \
            {"ED_T" n "DrivewayGranularRequired",                                            \
             "Granular Required for Driveway tons (per Sqr. Foot) :"},                       \
            {"ED_T" n "WalkwayPatioGranularRequired",                                        \
             "Granular Required for Walkway tons (per Sqr. Foot) :"},                        \
            {"CHB_T" n "DeliveryDefault", "Delivery Default :"},                             \
            {"CHB_T" n "EquipmentDefault", "Equipment Default :"},                           \
            {"CHB_T" n "LabourDefault", "Labour Default :"},                                 \
    }

const Tab kTabs[] = {
    {"Taxes and Markup",
     {{"ED_MarkUpDefault", "Markup Default %:"},
      {"ED_GSTDefault", "GST Default %:"},
      {"ED_SalesTaxDefault", "Sales Tax Default %:"}}},
    {"Miscellaneous",
     {{"ED_TSummarySoilCost", "Soil $ (per cubic yard):"},
      {"ED_TSummaryMulchCost", "Mulch $(per cubic yards) :"},
      {"ED_TSummaryGranularCost", "Granular $ (per ton):"}}},
    {"Ground Covers / Grasses / Vines / Ferns",
     HP_PLANT_ROWS("ED_T1SoilRequired", "ED_T1MulchRequired", "ED_T1DeliveryPrice",
                   "ED_T1LabourDefault", "ED_T1GuarenteDefault", "CHB_T1SoilDefault",
                   "CHB_T1MulchDefault", "CHB_T1DeliveryDefault")},
    {"Deciduous Shrubs / Evergreens / Broadleaf Evergreens / Topiary",
     HP_PLANT_ROWS("ED_T2SoilRequired", "ED_T2MulchRequired", "ED_T2DeliveryPrice",
                   "ED_T2LabourDefault", "ED_T2GarenteDefault", "CHB_T2SoilDefault",
                   "CHB_T2MulchDefault", "CHB_T2DeliveryDefault")},
    {"Deciduous Trees / Conifers",
     HP_PLANT_ROWS("ED_T3SoilRequired", "ED_T3MulchRequired", "ED_T3DeliveryPrice",
                   "ED_T3LabourDefault", "ED_T3GarenteDefault", "CHB_T3SoilDefault",
                   "CHB_T3MulchDefault", "CHB_T3DeliveryDefault")},
    {"Flagstones Dimentional and 5-Point Random",
     {{"ED_T4GranularRequired", "Granular Required tons (per Sq. Foot):"},
      {"ED_T4ConcretePrice", "Concrete $ (per Sq. Foot) :"},
      {"ED_T4Labour", "Labour $ (per Sq. Foot):"},
      {"ED_T4Equipment", "Equipment $  (per Sq. Foot):"},
      {"CHB_T4EquipmentDefault", "Equipment Default :"},
      {"CHB_T4LabourDefault", "Labour Default :"},
      {"CHB_T4ConcreteDefault", "Concrete Default :"},
      {"CHB_T4DeliveryDefault", "Delivery Default :"},
      {"CHB_T4GranularDefault", "Granular Default :"}}},
    {"Stock / Inventory / Specimen Plants",
     HP_PLANT_ROWS("ED_T5SoilRequired", "ED_T5MulchRequired", "ED_T5DeliveryPrice",
                   "ED_T5LabourDefault", "ED_T5GuarenteDefault", "CHB_T5SoilDefault",
                   "CHB_T5MulchDefault", "CHB_T5DeliveryDefault")},
    {"Pavers (Dual Component)", HP_PAVER_ROWS("6")},
    {"Pavers (Multi Component)", HP_PAVER_ROWS("7")},
    {"Decorative Slabs",
     {{"ED_T8GranularRequired", "Granular Required tons (per Sqr. Foot) :"},
      {"ED_T8EquipmentRequired", "Equipment $ (per Sqr. Foot) :"},
      {"ED_T8LabourRequired", "Labour $ (per Sqr. Foot) :"},
      {"CHB_T8DeliveryDefault", "Delivery Default :"},
      {"CHB_T8EquipmentDefault", "Equipment Default :"},
      {"CHB_T8LabourDefault", "Labour Default :"},
      {"CHB_T8GranularDefault", "Granular Default :"}}},
    {"Sod / Seed",
     {{"ED_T9Guarentedefault", "Guarantee Default % :"},
      {"ED_T9LabourDefault", "Labour Default % :"},
      {"ED_T9SoilRequired", "Soil Required (cubic yards per roll) :"},
      {"CHB_T9DeliveryDefault", "Delivery Default :"},
      {"CHB_T9SoilDefault", "Soil Default :"}}},
    {"General",
     {{"ED_T10LabourDefault", "Labour Default % :"},
      {"CHB_T10PerItemDefault", "Delivery Per Item Default :"}}},
    {"Perennials / Fruits / Water Plants / Roses",
     HP_PLANT_ROWS("ED_T12SoilRequired", "ED_T12MulchREquired", "ED_T12DeliveryPrice",
                   "ED_T12LabourDefault", "ED_T12GuarenteDefault", "CHB_T12SoilDefault",
                   "CHB_T12MulchDefault", "CHB_T12DeliveryDefault")},
    {"Precast",
     {{"ED_T13CostOfEquipment", "Equipment $ (per Sqr. Foot) :"},
      {"ED_T13CostOfLabour", "Labour $ (per Sqr. Foot) :"},
      {"ED_T13GranularRequired", "Granular Required tons (per Sqr. Foot) :"},
      {"CHB_T13DeliveryDefault", "Delivery Default :"},
      {"CHB_T13EquipmentDefault", "Equipment Default :"},
      {"CHB_T13LabourDefault", "Labour Default :"},
      {"CHB_T13GranularDefault", "Granular Default :"}}},
};

#undef HP_PLANT_ROWS
#undef HP_PAVER_ROWS

int fieldIndex(const QString& control)
{
    const ConstantField* f = FindConstantField(control);
    return f ? int(f - ConstantFields().data()) : -1;
}

} // namespace

TF_Values::TF_Values(QWidget* parent, EstimateConstants& constants)
    : QDialog(parent), constants_(constants)
{
    setObjectName("TF_Values");
    setWindowTitle("Estimation Constants and Defaults");

    auto* layout = new QVBoxLayout(this);
    PC_Values = new QTabWidget(this);
    PC_Values->setObjectName("PC_Values");
    layout->addWidget(PC_Values);
    buildTabs();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    BBUT_Ok = new QPushButton("Ok", this);
    BBUT_Ok->setObjectName("BBUT_Ok");
    BBUT_Ok->setDefault(true);
    BBUT_Save = new QPushButton("Save", this);
    BBUT_Save->setObjectName("BBUT_Save");
    buttons->addWidget(BBUT_Ok);
    buttons->addWidget(BBUT_Save);
    layout->addLayout(buttons);

    connect(BBUT_Ok, &QPushButton::clicked, this, &TF_Values::onOk);
    connect(BBUT_Save, &QPushButton::clicked, this, &TF_Values::onSave);
}

void TF_Values::buildTabs()
{
    for (const Tab& tab : kTabs) {
        auto* page = new QWidget(PC_Values);
        auto* form = new QFormLayout(page);
        for (const auto& [control, caption] : tab.rows) {
            const int i = fieldIndex(control);
            Q_ASSERT(i >= 0);
            auto* label = new QLabel(caption, page);
            QWidget* box = nullptr;
            if (ConstantFields()[i].isFlag()) {
                checks_[i] = new QCheckBox(page);
                box = checks_[i];
            } else {
                edits_[i] = new QLineEdit(page);
                box = edits_[i];
            }
            box->setObjectName(control);
            label->setBuddy(box);
            form->addRow(label, box);
        }
        PC_Values->addTab(page, tab.caption);
    }
}

QLineEdit* TF_Values::edit(const QString& control) const
{
    const int i = fieldIndex(control);
    return i >= 0 ? edits_[i] : nullptr;
}

QCheckBox* TF_Values::check(const QString& control) const
{
    const int i = fieldIndex(control);
    return i >= 0 ? checks_[i] : nullptr;
}

bool TF_Values::LoadConstants()
{
    const ConstantsFileResult r = LoadConstantsFile(fileName_, constants_);
    if (r.ok)
        return true;
    const QString kept = constants_ == EstimateConstants()
                             ? QString(" The built-in estimate constants are in force.")
                             : QString(" The estimate constants in force are kept.");
    Ui::current().message(r.message + kept, MsgIcon::Error, MsgButtons::Ok, parentWidget());
    return false;
}

bool TF_Values::SaveConstants()
{
    const ConstantsFileResult r = SaveConstantsFile(fileName_, constants_);
    if (!r.ok)
        Ui::current().message(r.message, MsgIcon::Error, MsgButtons::Ok, this);
    return r.ok;
}

void TF_Values::ShowConstants()
{
    const auto& fields = ConstantFields();
    for (size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].isFlag()) {
            checks_[i]->setChecked(fields[i].flag(constants_));
        } else {
            shownTexts_[i] = FormatReal(fields[i].real(constants_)).trimmed();
            edits_[i]->setText(shownTexts_[i]);
        }
    }
}

void TF_Values::TakeConstants()
{
    const auto& fields = ConstantFields();
    for (size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].isFlag()) {
            fields[i].flag(constants_) = checks_[i]->isChecked();
        } else {
            const QString text = edits_[i]->text();
            // The box shows two decimals: only a text the user changed is
            // read back, so 0.085 stays 0.085 when its box was not touched.
            if (text != shownTexts_[i])
                fields[i].real(constants_) = ParseReal(text);
        }
    }
    // Until the next ShowConstants the boxes show what is now in force.
    for (size_t i = 0; i < fields.size(); ++i)
        if (!fields[i].isFlag())
            shownTexts_[i] = edits_[i]->text();
}

int TF_Values::EditConstants()
{
    ShowConstants();
    PC_Values->setCurrentIndex(0);
    return Ui::current().runModal(*this);
}

void TF_Values::onOk()
{
    TakeConstants();
    accept();
}

void TF_Values::onSave()
{
    TakeConstants();
    // The values taken are in force for this run even when the file cannot be
    // written; the window then stays open so the user can try again.
    if (SaveConstants())
        accept();
}
