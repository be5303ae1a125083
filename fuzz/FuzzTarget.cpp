// One reader's fuzz driver. Built as a libFuzzer fuzzer (HORTIPLAN_FUZZ=ON,
// clang) it takes the fuzzer's inputs; built plainly it replays the files
// and folders named on its command line (a corpus) and says what each came to.

#include "Readers.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

namespace {

const fuzzing::Reader& reader()
{
    static const fuzzing::Reader* r = fuzzing::FindReader(QStringLiteral(HP_FUZZ_READER));
    if (!r) {
        std::fprintf(stderr, "no reader named %s\n", HP_FUZZ_READER);
        std::abort();
    }
    return *r;
}

std::unique_ptr<QGuiApplication> startToolkit(int& argc, char** argv)
{
    // Text objects measure and paint with fonts, which need the GUI
    // application; the offscreen platform never opens a window.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    auto app = std::make_unique<QGuiApplication>(argc, argv);
    fuzzing::PrepareReaders();
    return app;
}

// A fault is a finding: stop with it, as a crash would.
void check(const fuzzing::Outcome& o)
{
    if (!o.fault.isEmpty()) {
        std::fprintf(stderr, "%s: %s\n", HP_FUZZ_READER, qUtf8Printable(o.fault));
        std::abort();
    }
}

} // namespace

#ifdef HORTIPLAN_LIBFUZZER

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static std::unique_ptr<QGuiApplication> app = startToolkit(*argc, *argv);
    reader();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    check(reader().read(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size))));
    return 0;
}

#else

int main(int argc, char** argv)
{
    auto app = startToolkit(argc, argv);
    QStringList files;
    for (const QString& arg : QCoreApplication::arguments().mid(1)) {
        if (QFileInfo(arg).isDir()) {
            QDirIterator it(arg, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext())
                files << it.next();
        } else {
            files << arg;
        }
    }
    if (files.isEmpty()) {
        std::fprintf(stderr, "usage: fuzz_%s FILE|FOLDER...\n", HP_FUZZ_READER);
        return 2;
    }
    files.sort();
    int accepted = 0;
    for (const QString& name : files) {
        QFile f(name);
        if (!f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "%s: cannot open\n", qUtf8Printable(name));
            return 2;
        }
        const fuzzing::Outcome o = reader().read(f.readAll());
        std::printf("%s: %s\n", qUtf8Printable(name),
                    o.accepted ? "accepted" : qUtf8Printable(QStringLiteral("rejected: ") + o.message));
        check(o);
        accepted += o.accepted;
    }
    std::printf("%lld inputs, %d accepted, %lld rejected, no fault\n", qlonglong(files.size()), accepted,
                qlonglong(files.size() - accepted));
    return 0;
}

#endif
