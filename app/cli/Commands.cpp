/*
 * Holds the one table that both command lookup and the usage text read, so a new row appears in
 * both. The table is static, which keeps the spans and pointers handed out valid for the whole
 * run.
 */
#include "Commands.h"
#include "DrawingCommands.h"

namespace cli {

std::span<const Command> commands()
{
    static const Command table[] = {
        {"info", "FILE.vek|FILE.drw", runInfo, false},
        {"resave", "IN.vek OUT.vek | IN.drw OUT.drw", runResave, false},
        {"render", "FILE.vek|FILE.drw -o OUT.png|OUT.bmp|OUT.pdf|OUT.svg|OUT.dxf [--paper NAME] [--landscape|--portrait] [--fit] [--lines-only]", runRender, true},
        {"import-dxf", "DRAWING.vek|DRAWING.drw IN.dxf -o OUT.vek|OUT.drw [--units m|cm|mm|ft|in] [--at X,Y]",
         runImportDxf, true},
        {"report", "FILE.vek [--quote] -o OUT.rtf|OUT.pdf|OUT.txt", runReport, true},
        {"clipart", "", runClipArt, false},
        {"prices", "export TABLE -o FILE.csv | import TABLE FILE.csv [--dry-run]", runPrices, false},
        {"schedule", "FILE.vek|FILE.drw", runSchedule, false},
    };
    return table;
}

const Command* findCommand(const QString& name)
{
    for (const Command& c : commands()) {
        // The match is exact, letter case included: "Info" finds nothing, and the caller must
        // expect a null pointer.
        if (name == QLatin1String(c.name))
            return &c;
    }
    return nullptr;
}

} // namespace cli
