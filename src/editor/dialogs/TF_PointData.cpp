/*
 * Collects a file name, two numbers and two switches for plotting points. A change in any of the
 * three text boxes, typed or made by Browse, runs updateOk, which lets CanPlot decide whether "OK"
 * is enabled. The numbers stay text until Settings parses them, so the caller reads FileName and
 * Settings once the dialog is accepted.
 */
#include "editor/dialogs/TF_PointData.h"

#include "editor/dialogs/DialogButtons.h"

#include "drawing/model/NumberText.h"
#include "platform/Ui.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TF_PointData::TF_PointData(QWidget* parent) : QDialog(parent)
{
    setObjectName("TF_PointData");
    setWindowTitle("Plot GPS Data");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    // The starting text is given before the connection is made, so updateOk does not run while
    // BBUT_OK is still null.
    auto edit = [this](const char* name, const char* text) {
        auto* e = new QLineEdit(QString::fromLatin1(text), this);
        e->setObjectName(name);
        connect(e, &QLineEdit::textChanged, this, &TF_PointData::updateOk);
        return e;
    };
    ED_Longitude = edit("ED_Longitude", "75.4");
    ED_Latitude = edit("ED_Latitude", "111");
    ED_FileName = edit("ED_FileName", "");
    // Read-only stops typing but not setText, so the name comes from Browse and still emits
    // textChanged.
    ED_FileName->setReadOnly(true);
    BitBtn3 = new QPushButton("Browse", this);
    BitBtn3->setObjectName("BitBtn3");
    connect(BitBtn3, &QPushButton::clicked, this, &TF_PointData::Browse);
    CB_Rotate = new QCheckBox("Rotate Points 90 Degrees", this);
    CB_Rotate->setObjectName("CB_Rotate");
    CB_Dynamic = new QCheckBox("Scale Dynamicaly", this);
    CB_Dynamic->setObjectName("CB_Dynamic");
    CB_Dynamic->setChecked(true);

    const DialogButtons pair = MakeOkCancel(*this);
    BBUT_OK = pair.ok;
    BBUT_Cancel = pair.cancel;

    auto* form = new QFormLayout;
    form->addRow("km / Degree Logitude", ED_Longitude);
    form->addRow("km / Degree Latitude", ED_Latitude);
    auto* file = new QHBoxLayout;
    file->addWidget(ED_FileName, 1);
    file->addWidget(BitBtn3);
    form->addRow("Data File", file);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BBUT_OK);
    buttons->addWidget(BBUT_Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(CB_Rotate);
    layout->addWidget(CB_Dynamic);
    layout->addLayout(buttons);
    // The file name starts empty, so "OK" starts disabled although both numbers are filled in.
    updateOk();
}

// Only emptiness counts: "abc" or a single blank is enough for a number box.
bool TF_PointData::CanPlot(const QString& fileName, const QString& longitude, const QString& latitude)
{
    return !fileName.isEmpty() && !longitude.isEmpty() && !latitude.isEmpty();
}

void TF_PointData::updateOk()
{
    BBUT_OK->setEnabled(CanPlot(ED_FileName->text(), ED_Longitude->text(), ED_Latitude->text()));
}

void TF_PointData::Browse()
{
    const std::optional<QString> file = Ui::current().openFile({.parent = this, .title = QStringLiteral("Open")});
    // A cancelled dialog returns no value, which is different from an empty name.
    if (file)
        ED_FileName->setText(*file);
    updateOk();
}

QString TF_PointData::FileName() const { return ED_FileName->text(); }

GpsImportSettings TF_PointData::Settings() const
{
    GpsImportSettings s;
    // Longitude is the X direction and latitude the Y direction: the starting texts stand for 75.4
    // km per degree in X and 111 in Y.
    s.KmPerDegreeX = ParseReal(ED_Longitude->text());
    s.KmPerDegreeY = ParseReal(ED_Latitude->text());
    s.Rotate = CB_Rotate->isChecked();
    s.Dynamic = CB_Dynamic->isChecked();
    return s;
}
