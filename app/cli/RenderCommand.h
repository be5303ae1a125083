#pragma once
// render FILE -o OUT.pdf [--paper NAME] [--landscape|--portrait] [--fit]:
// the plan in vectors at the drawing's scale on real sheets.

#include <QStringList>

namespace cli {

// True when the command line asks for the plan on paper (a PDF output or
// a paper option).
bool IsPaperRender(const QStringList& args);
int runPaperRender(const QStringList& args);

} // namespace cli
