#pragma once
// Disks that fail on purpose, for the tests of every writer: a file-size
// limit (no root needed: writes past it fail with EFBIG) and, where the test
// runs as root, a tiny tmpfs that fills up (ENOSPC).

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QStringList>

#include <sys/resource.h>

// While alive, no file of this process may grow past `bytes`; the signal
// the limit raises is ignored, so the write fails instead of killing us.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

// A tmpfs of `kib` KiB mounted on a temporary folder; isMounted() is false
// where mounting is not allowed (not root, or no mount namespace rights).
class SmallDisk {
public:
    explicit SmallDisk(int kib);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool isMounted() const { return mounted_; }
    QString path() const { return dir_; }
    // Fills what is left of the disk with a ballast file (".ballast").
    void fillUp();

private:
    QString dir_;
    bool mounted_ = false;
};

// The names in the folder, for checking that no temporary file stayed behind.
inline QStringList filesIn(const QString& dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}
