#pragma once
// The sub-commands of hortiplan-cli. Each takes the arguments after its name
// and returns the exit status (cli::ExitStatus).

#include <QStringList>

#include <span>

namespace cli {

struct Command {
    const char* name;
    const char* arguments;  // shown in the usage text
    int (*run)(const QStringList& args);
    // The command paints (fonts, images on screen formats) and needs the
    // GUI application on the offscreen platform.
    bool needsGui = false;
};

// Every command, in the order the usage text lists them.
std::span<const Command> commands();
// The command of that name, or none.
const Command* findCommand(const QString& name);

// info FILE.vek|FILE.drw: a JSON summary of the project or draw file on stdout.
int runInfo(const QStringList& args);
// resave IN.vek OUT.vek (or IN.drw OUT.drw): loads the project or draw file
// and saves it again.
int runResave(const QStringList& args);
// import-dxf DRAWING IN.dxf -o OUT [--units U] [--at X,Y]: the DXF drawing
// placed on the drawing (at X,Y metres, or feet for an imperial drawing,
// from the plan's top-left corner; centred without), saved as OUT.
int runImportDxf(const QStringList& args);
// report FILE.vek [--quote] -o OUT.rtf|OUT.pdf|OUT.txt: the estimate report as
// "Output Estimate" builds it, with the data home's price database; with
// --quote the customer quote of the same priced estimate.
int runReport(const QStringList& args);
// clipart: the data home's clip-art sets (categories, items, picture sizes)
// and personal bitmaps as JSON on stdout.
int runClipArt(const QStringList& args);
// prices export TABLE -o FILE.csv | prices import TABLE FILE.csv [--dry-run]:
// a price table of the data home's price database as CSV.
int runPrices(const QStringList& args);
// schedule FILE.vek|FILE.drw: the plan's plant schedule (clip-art symbols by
// item, with the price-list item each is priced as) and the exact areas and
// perimeters of its closed shapes, as JSON on stdout.
int runSchedule(const QStringList& args);

} // namespace cli
