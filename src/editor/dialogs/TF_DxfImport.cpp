/*
 * Lets the user choose units, place and layers for a scanned DXF file and shows what size the
 * result will have on the plan. The widgets hold the choices: Units(), chosenLayers() and
 * chosenExtents() read them afresh on each call, so no second copy can go stale. Every change the
 * dialog listens to leads to update(), which rewrites the labels and decides whether OK is
 * enabled. Placement() gathers the same choices for the caller. The scan and the scale are kept by
 * reference and must outlive the dialog.
 */
#include "editor/dialogs/TF_DxfImport.h"

#include "editor/dialogs/DialogButtons.h"

#include "drawing/model/NumberText.h"
#include "drawing/model/PlanSheets.h"
#include "drawing/model/Scale.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The units box is filled from this array in order, and Units() turns the chosen row back into an
// index here, so both follow a change of order.
constexpr DxfUnits UnitChoices[] = {DxfUnits::Metres, DxfUnits::Centimetres, DxfUnits::Millimetres, DxfUnits::Feet,
                                    DxfUnits::Inches};

QString unitsText(DxfUnits u)
{
    switch (u) {
    case DxfUnits::Metres: return QStringLiteral("Metres");
    case DxfUnits::Centimetres: return QStringLiteral("Centimetres");
    case DxfUnits::Millimetres: return QStringLiteral("Millimetres");
    case DxfUnits::Feet: return QStringLiteral("Feet");
    case DxfUnits::Inches: return QStringLiteral("Inches");
    case DxfUnits::Unknown: break;
    }
    return {};
}

// QString::number ignores the locale, so the decimal sign is a point everywhere.
QString number(double v) { return QString::number(v, 'f', 2); }

} // namespace

TF_DxfImport::TF_DxfImport(const QString& fileName, const DxfScan& scan, const O_Scale& scale, QSize planSize,
                           QWidget* parent)
    : QDialog(parent), scan_(scan), scale_(scale), planSize_(planSize),
      drawingUnits_(scale.units() == O_Scale::Imperial ? QStringLiteral("ft") : QStringLiteral("m"))
{
    setObjectName("TF_DxfImport");
    setWindowTitle("Import DXF");

    LAB_File = new QLabel(QFileInfo(fileName).fileName(), this);
    LAB_File->setObjectName("LAB_File");
    LAB_Extents = new QLabel(this);
    LAB_Extents->setObjectName("LAB_Extents");
    CB_Units = new QComboBox(this);
    CB_Units->setObjectName("CB_Units");
    // Only the first branch adds a placeholder row, which shifts the real units down by one;
    // Units() allows for that. In the other branch the box is just a display and Units() does not
    // read it.
    if (scan.unitsNeeded()) {
        // The file does not say: the user does, before anything is placed.
        CB_Units->addItem(QStringLiteral("(choose)"));
        for (const DxfUnits u : UnitChoices)
            CB_Units->addItem(unitsText(u));
    } else {
        CB_Units->addItem(unitsText(scan.fileUnits));
        CB_Units->setEnabled(false);
    }
    LAB_SizeOnPlan = new QLabel(this);
    LAB_SizeOnPlan->setObjectName("LAB_SizeOnPlan");
    LAB_SizeOnPlan->setWordWrap(true);

    // Both radio buttons end up as children of the "Place" group box, and sharing a parent is what
    // makes them exclude each other.
    RB_Centre = new QRadioButton(QStringLiteral("Centred on the plan"), this);
    RB_Centre->setObjectName("RB_Centre");
    RB_Centre->setChecked(true);
    RB_At = new QRadioButton(QStringLiteral("Top-left corner at"), this);
    RB_At->setObjectName("RB_At");
    ED_AtX = new QLineEdit(QStringLiteral("0"), this);
    ED_AtX->setObjectName("ED_AtX");
    ED_AtY = new QLineEdit(QStringLiteral("0"), this);
    ED_AtY->setObjectName("ED_AtY");

    LB_Layers = new QListWidget(this);
    LB_Layers->setObjectName("LB_Layers");
    for (const DxfLayerInfo& l : scan.layers) {
        // A layer without entities gets no row, so it can never be among the chosen layers.
        if (l.entities <= 0)
            continue;
        auto* item = new QListWidgetItem(QStringLiteral("%1 (%2)").arg(l.name).arg(l.entities), LB_Layers);
        // The visible text has the entity count added, so the bare name is stored apart for
        // chosenLayers() to match against the scan.
        item->setData(Qt::UserRole, l.name);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        // Layers the file has turned off stay out unless checked.
        item->setCheckState(l.off ? Qt::Unchecked : Qt::Checked);
    }
    CHB_ScaleToFit = new QCheckBox(QStringLiteral("Scale to fit the plan"), this);
    CHB_ScaleToFit->setObjectName("CHB_ScaleToFit");
    LAB_NotHeld = new QLabel(this);
    LAB_NotHeld->setObjectName("LAB_NotHeld");
    LAB_NotHeld->setWordWrap(true);
    if (!scan.notHeld.isEmpty())
        LAB_NotHeld->setText(QStringLiteral("Not brought in: %1.").arg(scan.notHeld.join(QStringLiteral(", "))));
    LAB_NotHeld->setVisible(!scan.notHeld.isEmpty());

    const DialogButtons pair = MakeOkCancel(*this);
    BBUT_OK = pair.ok;
    BBUT_Cancel = pair.cancel;

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("File"), LAB_File);
    form->addRow(QStringLiteral("Units of the file"), CB_Units);
    form->addRow(QStringLiteral("Extents"), LAB_Extents);
    form->addRow(QStringLiteral("On the plan"), LAB_SizeOnPlan);
    auto* place = new QGroupBox(QStringLiteral("Place"), this);
    auto* placeLayout = new QVBoxLayout(place);
    placeLayout->addWidget(RB_Centre);
    auto* at = new QHBoxLayout;
    at->addWidget(RB_At);
    at->addWidget(new QLabel(QStringLiteral("X (%1)").arg(drawingUnits_), place));
    at->addWidget(ED_AtX);
    at->addWidget(new QLabel(QStringLiteral("Y (%1)").arg(drawingUnits_), place));
    at->addWidget(ED_AtY);
    placeLayout->addLayout(at);
    placeLayout->addWidget(CHB_ScaleToFit);
    auto* layers = new QGroupBox(QStringLiteral("Layers"), this);
    auto* layersLayout = new QVBoxLayout(layers);
    layersLayout->addWidget(LB_Layers);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BBUT_OK);
    buttons->addWidget(BBUT_Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(place);
    layout->addWidget(layers, 1);
    layout->addWidget(LAB_NotHeld);
    layout->addLayout(buttons);

    // Connected only now because filling the list and the units box also emits these signals, and
    // update() needs every widget to exist. RB_At alone is enough for the pair, as it toggles
    // whichever button is clicked.
    connect(CB_Units, &QComboBox::currentIndexChanged, this, &TF_DxfImport::update);
    connect(LB_Layers, &QListWidget::itemChanged, this, &TF_DxfImport::update);
    connect(CHB_ScaleToFit, &QCheckBox::toggled, this, &TF_DxfImport::update);
    connect(RB_At, &QRadioButton::toggled, this, &TF_DxfImport::update);
    connect(ED_AtX, &QLineEdit::textChanged, this, &TF_DxfImport::update);
    connect(ED_AtY, &QLineEdit::textChanged, this, &TF_DxfImport::update);
    update();
}

DxfUnits TF_DxfImport::Units() const
{
    if (!scan_.unitsNeeded())
        return scan_.fileUnits;
    // Row 1 becomes index 0, Metres; the placeholder in row 0 becomes -1 and so Unknown, as does a
    // box with no current row.
    const int i = CB_Units->currentIndex() - 1;
    return i >= 0 && i < int(std::size(UnitChoices)) ? UnitChoices[i] : DxfUnits::Unknown;
}

DxfExtents TF_DxfImport::chosenExtents() const
{
    DxfExtents e;
    const QStringList names = chosenLayers();
    for (const DxfLayerInfo& l : scan_.layers) {
        if (!names.contains(l.name) || l.extents.empty)
            continue;
        // The first box is copied whole so that the corners of an empty e never enter the minimum
        // and maximum. Boxes (0, 0) to (10, 5) and (4, -2) to (12, 3) join to (0, -2) to (12, 5).
        if (e.empty) {
            e = l.extents;
            continue;
        }
        e.minX = std::min(e.minX, l.extents.minX);
        e.minY = std::min(e.minY, l.extents.minY);
        e.maxX = std::max(e.maxX, l.extents.maxX);
        e.maxY = std::max(e.maxY, l.extents.maxY);
    }
    return e;
}

QStringList TF_DxfImport::chosenLayers() const
{
    QStringList out;
    for (int i = 0; i < LB_Layers->count(); ++i)
        if (LB_Layers->item(i)->checkState() == Qt::Checked)
            out << LB_Layers->item(i)->data(Qt::UserRole).toString();
    return out;
}

double TF_DxfImport::pixelsPer() const
{
    const auto [num, den] = scale_.conversionRatio();
    // Paper millimetres per pixel times the scale gives real millimetres per pixel: 0.25 at a
    // ratio of 1 to 100 is 25, so a metre takes 1000 / 25 = 40 pixels. A foot is 304.8 mm.
    const double realMmPerPixel = sheets::MmPerPixel(scale_) * double(den) / double(num);
    const double mm = scale_.units() == O_Scale::Imperial ? 304.8 : 1000.0;
    return realMmPerPixel > 0 ? mm / realMmPerPixel : 0;
}

// Units and corner are filled in only when they apply; otherwise the defaults of DxfPlacement
// stand. The text of a disabled corner field is therefore ignored.
DxfPlacement TF_DxfImport::Placement() const
{
    DxfPlacement p;
    if (scan_.unitsNeeded())
        p.units = Units();
    if (RB_At->isChecked()) {
        // Numbers that are not numbers count as 0.
        const double k = pixelsPer();
        // At 40 pixels to the metre, an X of 2.5 becomes 100 plan pixels.
        p.at = QPointF(double(ParseReal(ED_AtX->text())) * k, double(ParseReal(ED_AtY->text())) * k);
    }
    p.layers = chosenLayers();
    p.scaleToFit = CHB_ScaleToFit->isChecked();
    return p;
}

// Hides QWidget::update(), so calling update() in this class refreshes the labels and does not ask
// for a repaint.
void TF_DxfImport::update()
{
    ED_AtX->setEnabled(RB_At->isChecked());
    ED_AtY->setEnabled(RB_At->isChecked());
    const DxfExtents e = chosenExtents();
    const DxfUnits units = Units();
    const QString unitName = DxfUnitsName(units);
    if (e.empty)
        LAB_Extents->setText(QStringLiteral("nothing in the checked layers"));
    else
        LAB_Extents->setText(QStringLiteral("%1 x %2 %3, from (%4, %5) to (%6, %7)")
                                 .arg(number(e.width()), number(e.height()),
                                      unitName.isEmpty() ? QStringLiteral("units") : unitName, number(e.minX),
                                      number(e.minY), number(e.maxX), number(e.maxY)));
    const std::optional<QSizeF> size = e.empty ? std::nullopt : DxfSizeOnPlan(scan_, e, units, scale_);
    // Checked layers that have no extents give no size, so OK stays disabled for them too.
    const bool ok = size.has_value() && !chosenLayers().isEmpty();
    BBUT_OK->setEnabled(ok);
    if (!size) {
        LAB_SizeOnPlan->setText(e.empty ? QString() : QStringLiteral("Choose the units of the file."));
        return;
    }
    // The size is in plan pixels; dividing by k turns it back into metres or feet for the text.
    const double k = pixelsPer();
    double w = size->width(), h = size->height();
    QString how = QStringLiteral("at %1").arg(scale_.scaleText().trimmed());
    const double planW = planSize_.width(), planH = planSize_.height();
    if (CHB_ScaleToFit->isChecked()) {
        // As the placing does: as large as fits, a pixel inside each edge.
        const double room = std::min(w > 0 ? (planW - 3) / w : HUGE_VAL, h > 0 ? (planH - 3) / h : HUGE_VAL);
        // A plan of 800 x 600 and a drawing of 1594 x 300 give 797 / 1594 = 0.5 and 597 / 300 =
        // 1.99; the smaller wins, making 797 x 150. A side of zero length sets no limit, so a
        // level line is fitted by its width. If both are zero the factor is infinite and the size
        // stays as it was; a plan too small for the margin is left alone likewise.
        if (std::isfinite(room) && room > 0) {
            w *= room;
            h *= room;
            how = QStringLiteral("scaled to fit by %1").arg(room, 0, 'g', 4);
        }
    }
    QString text = QStringLiteral("%1 x %2 %3 %4 (%5 x %6 pixels)")
                       .arg(number(w / k), number(h / k), drawingUnits_, how)
                       .arg(std::lround(w))
                       .arg(std::lround(h));
    // A width of 799 still fits 800 pixels, since it runs from column 0 to 799. This only adds a
    // notice: OK stays enabled.
    if (w > planW - 1 || h > planH - 1)
        text += QStringLiteral("; larger than the plan (%1 x %2 %3)")
                    .arg(number(planW / k), number(planH / k), drawingUnits_);
    LAB_SizeOnPlan->setText(text);
}
