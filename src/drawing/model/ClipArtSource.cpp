#include "drawing/model/ClipArtSource.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The one installed maker; only ClipArtSources touches it.
ClipArtSources::Maker& installedMaker()
{
    // Created on first use, so Install does not depend on the order in which other statics are set
    // up.
    static ClipArtSources::Maker maker;
    return maker;
}

} // namespace

ClipArtSources::Maker ClipArtSources::Install(Maker maker)
{
    Maker previous = std::move(installedMaker());
    installedMaker() = std::move(maker);
    return previous;
}

std::unique_ptr<ClipArtSource> ClipArtSources::Make()
{
    std::unique_ptr<ClipArtSource> source;
    // With no maker, or one that returns null, the fallback below is used, so callers always get a
    // reader.
    if (const Maker& maker = installedMaker())
        source = maker();
    if (!source)
        source = std::make_unique<MissingClipArt>();
    return source;
}

std::unique_ptr<Bitmap> MissingClipArtPicture() { return std::make_unique<Bitmap>(10, 10); }

std::unique_ptr<Bitmap> MissingClipArt::LoadPicture(const QString&, const QString&)
{
    return MissingClipArtPicture();
}

bool IsSafeClipArtName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (QChar c : name) {
        if (c == u'/' || c == u'\\' || c == u':' || c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    }
    // Refuses two dots anywhere, so "a..b" fails too.
    return !name.contains(QLatin1String(".."));
}

QString SafeClipArtPath(const QString& dir, const QString& name)
{
    if (dir.isEmpty() || !IsSafeClipArtName(name))
        return {};
    const QString base = QDir::cleanPath(QDir(dir).absolutePath());
    const QString path = QDir::cleanPath(QDir(base).filePath(name));
    if (!path.startsWith(base + u'/'))
        return {};
    // A link inside the directory must not lead out of it either. The name
    // is one plain component, so only a link at the name itself can: other
    // paths are not resolved, which a set's many look-ups would pay for.
    const QFileInfo info(path);
    if (info.isSymLink() && info.exists()) {
        const QString realBase = QFileInfo(base).canonicalFilePath();
        const QString real = info.canonicalFilePath();
        if (realBase.isEmpty() || !real.startsWith(realBase + u'/'))
            return {};
    }
    return path;
}
