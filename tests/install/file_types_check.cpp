// Run by check_install.sh with XDG_DATA_DIRS on the installed share/: the
// installed file types must recognise the files the program writes by their
// content alone, and by extension.
#include "project/NewDrawing.h"
#include "project/VEKFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QMimeDatabase>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// True when the file opened and took the full content. It is closed on return, before the database
// looks at it.
bool write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    // The .data ending is none of the program's own, so these two have to be told apart by
    // content.
    const QString project = dir.filePath("job.data");
    const QString drawing = dir.filePath("plan.data");
    OL_VEKFile vek;
    vek.SetDrawingStream(NewDrawingStream(64, 48, 5));
    // notes.data begins with the words "VEK Format" yet must stay plain text, so these words alone
    // may not mark a project. The three empty files have no content to go by and test the
    // extensions.
    if (!vek.SaveAs(project) || !write(drawing, NewDrawingStream(64, 48, 5)->bytes()) ||
        !write(dir.filePath("notes.data"), "VEK Format, or so the notes say\n") || !write(dir.filePath("a.vek"), "") ||
        !write(dir.filePath("b.drw"), "") || !write(dir.filePath("c.ido"), "")) {
        std::fprintf(stderr, "the sample files could not be written\n");
        return 1;
    }
    const struct {
        const char* file;
        const char* type;
    } cases[] = {
        {"job.data", "application/x-hortiplan-project"},  {"plan.data", "application/x-hortiplan-drawing"},
        {"a.vek", "application/x-hortiplan-project"},     {"b.drw", "application/x-hortiplan-drawing"},
        {"c.ido", "application/x-hortiplan-object"},      {"notes.data", "text/plain"},
    };
    QMimeDatabase db;
    int failures = 0;
    for (const auto& c : cases) {
        const QMimeType type = db.mimeTypeForFile(dir.filePath(c.file));
        // The two checks are exclusive, so a file counts at most one failure. The icon matters for
        // the program's own types, not for plain text.
        if (type.name() != QLatin1String(c.type)) {
            std::printf("FAIL: %s is %s, not %s\n", c.file, qPrintable(type.name()), c.type);
            ++failures;
        } else if (type.name().startsWith(QLatin1String("application/x-hortiplan")) &&
                   type.iconName() != QLatin1String("hortiplan")) {
            std::printf("FAIL: %s shows the icon %s\n", c.file, qPrintable(type.iconName()));
            ++failures;
        }
    }
    // The caller gets 1 for a mismatch as well as for samples that could not be written.
    return failures == 0 ? 0 : 1;
}
