/*
 * Prints the clip art found in the directories of the drawing settings as one JSON object.
 * Directories go from the settings into the library, the listing is taken from the library, and
 * the writer then walks it from sets to categories to items, with the personal pictures last.
 * Problems in the listing go to stderr and leave the status at Ok, so stdout still gets a complete
 * object.
 */
#include "CliSupport.h"
#include "Commands.h"

#include "clipart/ClipArtFile.h"
#include "clipart/ClipArtListing.h"
#include "platform/DataHome.h"
#include "settings/DrawSetup.h"

namespace cli {

int runClipArt(const QStringList& args)
{
    if (!args.isEmpty())
        return usageError(QStringLiteral("clipart takes no arguments"));
    // The directories the drawing settings of the data home name.
    const DrawSetup setup = LoadDrawSetupOrDefaults(datahome::root());
    O_ClipArtFile library;
    // Must come before ListClipArt(), which is handed the library and no directories.
    library.SetDirectories(setup.clipArtPrimary, setup.clipArtSecondary, setup.personalClipArt);
    const ClipArtListing listing = ListClipArt(library);
    // Damaged sets are named and left out; the others are listed.
    warn(listing.problems);

    JsonWriter j;
    j.beginObject().key("sets").beginArray();
    for (const ClipArtListing::Set& set : listing.sets) {
        j.beginObject().key("name").value(set.name).key("dir").value(set.dir);
        j.key("categories").beginArray();
        for (const ClipArtListing::Category& c : set.categories) {
            j.beginObject().key("name").value(c.name).key("items").beginArray();
            for (const ClipArtListing::Item& item : c.items) {
                j.beginObject().key("name").value(item.name).key("ref").value(item.ref);
                j.key("width").value(item.width).key("height").value(item.height).endObject();
            }
            j.endArray().endObject();
        }
        j.endArray().endObject();
    }
    // Closes "sets" and opens its sibling "personal". With nothing to list the output is
    // {"sets":[],"personal":[]}.
    j.endArray().key("personal").beginArray();
    for (const ClipArtListing::Personal& p : listing.personal) {
        j.beginObject().key("name").value(p.name);
        j.key("width").value(p.width).key("height").value(p.height).endObject();
    }
    j.endArray().endObject();
    printLine(j.text());
    return Ok;
}

} // namespace cli
