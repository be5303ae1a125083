/*
 * Creates both buttons as children of the dialog, so Qt deletes them with it, and connects them to
 * virtual slots, so that a dialog's own accept override still runs.
 */
#include "editor/dialogs/DialogButtons.h"

#include <QDialog>
#include <QPushButton>

DialogButtons MakeOkCancel(QDialog& dialog)
{
    DialogButtons b;
    b.ok = new QPushButton(QStringLiteral("OK"), &dialog);
    b.ok->setObjectName(QStringLiteral("BBUT_OK"));
    b.ok->setDefault(true);
    QObject::connect(b.ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    b.cancel = new QPushButton(QStringLiteral("Cancel"), &dialog);
    b.cancel->setObjectName(QStringLiteral("BBUT_Cancel"));
    QObject::connect(b.cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    return b;
}
