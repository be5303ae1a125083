/*
 * Two scoped objects make file writes fail, each undoing its own change in its destructor. One
 * lowers the process's file-size limit; the other mounts a small tmpfs when run as root.
 */
#include "FailingDisk.h"

#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <sys/mount.h>
#include <unistd.h>

FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
    getrlimit(RLIMIT_FSIZE, &old_);
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    // Only the soft limit is lowered. The hard one stays, so the destructor can raise the soft
    // limit again without root.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit()
{
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
}

SmallDisk::SmallDisk(int kib)
{
    QTemporaryDir tmp;
    // The folder must outlive this local object: dir_ is used until ~SmallDisk removes it.
    tmp.setAutoRemove(false);
    dir_ = tmp.path();
    if (geteuid() != 0)
        return;
    const QByteArray options = "size=" + QByteArray::number(kib) + "k";
    mounted_ = ::mount("tmpfs", QFile::encodeName(dir_).constData(), "tmpfs", 0, options.constData()) == 0;
}

SmallDisk::~SmallDisk()
{
    if (mounted_)
        ::umount2(QFile::encodeName(dir_).constData(), MNT_DETACH);
    QDir(dir_).removeRecursively();
}

void SmallDisk::fillUp()
{
    QFile ballast(dir_ + QStringLiteral("/.ballast"));
    if (!ballast.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return;
    const QByteArray block(4096, 'x');
    // The file is unbuffered, so a short or failed write shows here at once, when the disk is
    // full.
    while (ballast.write(block) == block.size()) {
    }
    // The last page may have gone in part; a byte at a time fills the rest.
    while (ballast.write("x", 1) == 1) {
    }
}
