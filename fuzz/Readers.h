#pragma once
// The table of the program's file readers that the fuzz drivers and the
// replay test feed with damaged input. Each reader takes a file's bytes and
// tells what the program made of them: accepted (and then the result was
// written by the program's own writer and read back, which must succeed), or
// rejected with the program's message. Anything else is a fault. A new
// reader of outside files gets a row here.

#include <QByteArray>
#include <QString>

#include <functional>
#include <span>

namespace fuzzing {

struct Outcome {
    bool accepted = false;
    // Why the input was rejected, as the program would say it.
    QString message;
    // Set when the program misbehaved: a rejection without a message, an
    // accepted input whose written result does not read back the same.
    QString fault;
};

// The three ends of a reader's run.
inline Outcome accepted() { return Outcome{true, {}, {}}; }
// A refusal must carry the program's message; one without is a fault.
inline Outcome rejected(const QString& message)
{
    Outcome o;
    o.message = message;
    if (message.trimmed().isEmpty())
        o.fault = QStringLiteral("rejected without a message");
    return o;
}
// The input was taken but the program misbehaved on it.
inline Outcome fault(const QString& what)
{
    Outcome o;
    o.accepted = true;
    o.fault = what;
    return o;
}

struct Reader {
    const char* name;  // the fuzz target and corpus folder name
    const char* what;  // the file it reads, for the report
    std::function<Outcome(const QByteArray&)> read;
    // Small inputs written by the program's own writers.
    std::function<QList<QByteArray>()> seeds;
    // The file's format has inputs this reader refuses.
    bool refuses = true;
};

// Every reader, in a fixed order.
std::span<const Reader> Readers();
// The reader of that name, or nullptr.
const Reader* FindReader(const QString& name);

// Called once before any reader runs: the settings readers work in a
// temporary folder of their own, and the program's data home is one too
// unless the caller has set it.
void PrepareReaders();

// A folder of this process's own, name a sub-folder made when first asked
// for; in memory where the system has such a folder.
QString ScratchFolder(const QString& name);

} // namespace fuzzing
