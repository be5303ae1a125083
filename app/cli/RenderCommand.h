#pragma once
// render FILE -o OUT.pdf|OUT.svg [--paper NAME] [--landscape|--portrait]
// [--fit]: the plan in vectors at the drawing's scale on real sheets (an
// SVG without a sheet option is the plan's own size).

#include <QStringList>

namespace cli {

// True when the command line asks for the plan in vectors (a PDF or SVG
// output, or a paper option).
bool IsPaperRender(const QStringList& args);
int runPaperRender(const QStringList& args);

} // namespace cli
