#include "shell/TF_Version.h"

#include "platform/ProgramLicence.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

TF_Version::TF_Version(QWidget* parent) : QDialog(parent)
{
    setObjectName("TF_Version");
    setWindowTitle("VEK");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint);
    setFixedSize(342, 97);

    LAB_Version = new QLabel("4.00", this);
    LAB_Version->setObjectName("LAB_Version");
    Lab_Release = new QLabel("F", this);
    Lab_Release->setObjectName("Lab_Release");
    LAB_Licence = new QLabel(QString::fromLatin1(kProgramLicenceName), this);
    LAB_Licence->setObjectName("LAB_Licence");
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("BitBtn1");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel("Version : ", this), 0, 0);
    grid->addWidget(LAB_Version, 0, 1);
    grid->addWidget(new QLabel("Release :", this), 1, 0);
    grid->addWidget(Lab_Release, 1, 1);
    grid->addWidget(new QLabel("Licence :", this), 2, 0);
    grid->addWidget(LAB_Licence, 2, 1);
    grid->addWidget(ok, 0, 2, 3, 1);
}
