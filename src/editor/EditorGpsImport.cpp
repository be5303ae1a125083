// Plotting a GPS point file as outlines on the plan.
#include "editor/EditorState.h"

#include "drawing/model/DrawItemList.h"
#include "drawing/model/GpsPointFile.h"
#include "platform/Bitmap.h"

// Plots a point file's records as new objects on the plan, as one named step. What is in progress
// ends first, and a file that fails to read stops the step before anything is added. The editor's
// own options replace the caller's lock, combine and group settings, and errors from reading and
// from importing leave through one string.
EditorResult EditorState::ImportGpsFile(const QString& path, GpsImportSettings settings,
                                        const std::function<bool(int item)>& include)
{
    QString error;
    int added = 0;
    EditorResult result = guarded([&] {
        finish(true, false);
        // The whole file is read and checked before anything is asked or drawn.
        const gpsfile::ReadResult read = gpsfile::ReadPointFile(path);
        if (!read.Ok()) {
            error = read.Error;
            return;
        }
        settings.Lock = options_.LockNewObjects;
        settings.Combine = options_.CombineNewObjects;
        settings.GroupNo = options_.GroupIndex + 1;
        ApplyPen();
        const GpsImportResult made = ImportGpsRecords(read.Records, settings, plan_, *list_, scale_, include);
        dirty_ |= made.Dirty;
        added = made.Added;
        error = made.Error;
        ApplyPen();
    }, QStringLiteral("Plot GPS Data"));
    if (added > 0 && listener_)
        listener_->objectListChanged(true);
    // The import may add objects and still report an error, so the listener hears of them before
    // the result is marked failed.
    if (!error.isEmpty()) {
        result.Ok = false;
        result.Error = error;
    }
    return result;
}
