#pragma once
// Writing a file whole or not at all. Every file the program writes goes
// through here: the new content goes into a temporary file beside the old
// one, every byte is checked to have reached the disk, and only then does
// it replace the old file. On any failure the old file is left as it was,
// no temporary file stays behind, and the result says why in the program's
// words.

#include <QByteArray>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

class QIODevice;

struct SaveResult {
    QString message;  // the program's message; empty when the file was saved

    bool ok() const { return message.isEmpty(); }
    explicit operator bool() const { return ok(); }
    static SaveResult failure(const QString& why) { return {why}; }
};

// Replaces `path` with `bytes`.
SaveResult SaveFileBytes(const QString& path, const QByteArray& bytes);

// Replaces several files that belong together: every one is written and on
// the disk before the first replaces its old version, so a failure leaves
// all of them as they were. The message is the first failure's.
SaveResult SaveFilesBytes(const std::vector<std::pair<QString, QByteArray>>& files);

// For writers that stream into a device (image and PDF writers, streams):
// `write` fills the device and returns an empty text, or its own reason why
// it could not. The content is made in memory first, so a writer that fails
// half-way never reaches the disk.
using DeviceWriter = std::function<QString(QIODevice& device)>;
SaveResult SaveFileWith(const QString& path, const DeviceWriter& write);

// The message for a write of `path` that failed with the system's error
// `err` (an errno value; 0 when unknown), `detail` being the toolkit's text.
QString SaveFailureMessage(const QString& path, int err, const QString& detail, bool hadPrevious);
