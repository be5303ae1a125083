/*
 * Reads and replaces small files and tidies directory texts for them. Both writers end in
 * writeAtomically, which makes the directory and passes the bytes to SaveFileBytes. Text is held
 * in memory as Unicode and converted to and from code page 1252 line by line. The readers report a
 * failure as an empty result without a message, the writers with one.
 */
#include "settings/SettingsFile.h"

#include "platform/SaveFile.h"
#include "platform/TextCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace settingsfile {

std::optional<QByteArray> readExact(const QString& path, qint64 size)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Check the size before reading, so a huge damaged file is never loaded.
    if (f.size() != size)
        return std::nullopt;
    QByteArray bytes = f.read(size);
    // A read can still come up short after the size matched, so the length is checked again.
    if (bytes.size() != size)
        return std::nullopt;
    return bytes;
}

SettingsResult writeAtomically(const QString& path, const QByteArray& bytes)
{
    const QString dir = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(dir))
        return SettingsResult::failure(
            QStringLiteral("The settings file \"%1\" could not be written: the directory \"%2\" cannot be created")
                .arg(path, dir));
    if (const SaveResult saved = SaveFileBytes(path, bytes); !saved)
        return SettingsResult::failure(saved.message);
    return {};
}

QString asDirPrefix(const QString& dir)
{
    // Converts the platform's own separators, then adds the final '/' when it is missing, so
    // callers can append a file name directly.
    QString d = QDir::fromNativeSeparators(dir);
    if (!d.endsWith('/'))
        d += '/';
    return d;
}

QString normaliseDirText(const QString& text)
{
    QString d = text.trimmed();
    // Replaces backslashes on every platform, which fromNativeSeparators does not do.
    d.replace('\\', '/');
    if (!d.isEmpty() && !d.endsWith('/'))
        d += '/';
    return d;
}

std::optional<QString> dirTextProblem(const QString& label, const QString& storedText)
{
    if (storedText.size() > MaxDirChars)
        return QStringLiteral("%1 is %2 characters long; a directory of at most %3 characters can be stored.")
            .arg(label)
            .arg(storedText.size())
            .arg(MaxDirChars);
    // Encoding and decoding must give the same text back; a character outside the code page does
    // not survive the round trip.
    if (cp1252::decode(cp1252::encode(storedText)) != storedText)
        return QStringLiteral("%1 contains characters that cannot be stored in the settings file.").arg(label);
    return std::nullopt;
}

QStringList readTextLines(const QString& path, qint64 maxBytes, int maxLines)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() > maxBytes)
        return {};
    QList<QByteArray> raw = f.readAll().split('\n');
    // Splitting "a\n\n" gives "a" and two empty pieces, and dropping one leaves two lines. An
    // empty file gives one empty piece and so no lines.
    if (!raw.isEmpty() && raw.last().isEmpty())
        raw.removeLast();  // the break after the last line starts no new line
    QStringList lines;
    for (QByteArray& line : raw) {
        // A negative maxLines turns the limit off, and 0 gives an empty list.
        if (maxLines >= 0 && lines.size() == maxLines)
            break;
        // The split was at LF, so a CRLF break leaves a CR at the end of the line.
        if (line.endsWith('\r'))
            line.chop(1);
        lines << cp1252::decode(line);
    }
    return lines;
}

SettingsResult writeTextLines(const QString& path, const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += cp1252::encode(line);
        bytes += "\r\n";
    }
    return writeAtomically(path, bytes);
}

} // namespace settingsfile
