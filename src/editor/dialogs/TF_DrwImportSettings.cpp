/*
 * Asks which of three parts to include and only holds the answer. The constructor builds the
 * boxes, and the caller reads them through the three getters once the dialog has closed; acting on
 * them is left to the caller.
 */
#include "editor/dialogs/TF_DrwImportSettings.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

TF_DrwImportSettings::TF_DrwImportSettings(QWidget* parent) : QDialog(parent)
{
    setObjectName("TF_DrwImportSettings");
    setWindowTitle("Settings");
    // The choice is always made: the dialog has OK only, no close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto* box = new QGroupBox("Include :", this);
    auto* boxLayout = new QVBoxLayout(box);
    // Makes a ticked box inside the group and returns it for its member pointer. As all start
    // ticked, pressing OK straight away includes everything.
    auto check = [&](const char* caption, const char* name) {
        auto* c = new QCheckBox(caption, box);
        c->setObjectName(name);
        c->setChecked(true);
        boxLayout->addWidget(c);
        return c;
    };
    CHB_DrawingInformation = check("Drawing Information", "CHB_DrawingInformation");
    CHB_Logo = check("Logo", "CHB_Logo");
    CHB_LabelList = check("Label List", "CHB_LabelList");

    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("BTN_OK");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
}

// The getters read the boxes themselves, so the dialog object must still exist when they are
// called.
bool TF_DrwImportSettings::DrawingInformation() const { return CHB_DrawingInformation->isChecked(); }
bool TF_DrwImportSettings::Logo() const { return CHB_Logo->isChecked(); }
bool TF_DrwImportSettings::LabelList() const { return CHB_LabelList->isChecked(); }
