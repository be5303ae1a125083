#pragma once
// The block object files installed with the program: title, logo, label
// list and the two notice blocks, each a combination of texts linked to the
// drawing's data (and the logo picture), so that the blocks always show the
// current title, scale, labels and notice.

#include <QString>
#include <QStringList>

namespace blockfiles {

// "titleblock.ido", "LogoBlock.ido", "LabelList.ido", "CopyRightH.ido",
// "CopyRightV.ido".
QStringList Names();

// Writes each block file that dir does not hold yet. Empty when all are
// there, else the reason why the first that could not be written was not.
QStringList WriteMissing(const QString& dir);

} // namespace blockfiles
