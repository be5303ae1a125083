#include "drawing/model/DrawTrace.h"

#include "platform/DataHome.h"
#include "platform/Stream.h"

#include <QDateTime>
#include <QDir>
#include <QLocale>
#include <QSaveFile>
#include <algorithm>

QString DrawTraceSettings::FilePath()
{
    return QDir(datahome::sub(QStringLiteral("Setup"))).filePath(QStringLiteral("DrawTrace.cfg"));
}

DrawTraceSettings DrawTraceSettings::Load()
{
    DrawTraceSettings s;
    QFile f(FilePath());
    if (!f.open(QIODevice::ReadOnly) || f.size() > 4096)
        return s;
    for (const QByteArray& raw : f.readAll().split('\n')) {
        const QByteArray line = raw.trimmed();
        const int eq = line.indexOf('=');
        if (eq < 0)
            continue;
        const QByteArray key = line.left(eq).trimmed().toLower();
        bool ok = false;
        const int value = line.mid(eq + 1).trimmed().toInt(&ok);
        if (!ok)
            continue;
        if (key == "trace")
            s.on = value != 0;
        else if (key == "level")
            s.level = std::clamp(value, 0, 4);
    }
    return s;
}

bool DrawTraceSettings::Save() const
{
    QDir().mkpath(QFileInfo(FilePath()).absolutePath());
    QSaveFile f(FilePath());
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(QStringLiteral("Trace=%1\nLevel=%2\n").arg(on ? 1 : 0).arg(level).toLatin1());
    return f.commit();
}

void DrawTrace::Start()
{
    Finish();
    settings_ = DrawTraceSettings::Load();
    if (!settings_.on || settings_.level <= 0)
        return;
    file_.setFileName(QDir(datahome::root()).filePath(QStringLiteral("Trace.txt")));
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return;
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale;
    file_.write((locale.toString(now.date(), QLocale::ShortFormat) + QStringLiteral(" - ") +
                 locale.toString(now.time(), QLocale::LongFormat) + u'\n')
                    .toUtf8());
}

void DrawTrace::Finish()
{
    if (file_.isOpen())
        file_.close();
}

QString DrawTrace::FormatLine(qint64 position, qint64 size, const QString& message)
{
    QString head = QStringLiteral("[%1,%2]").arg(position).arg(size);
    if (head.size() < 21)
        head = head.leftJustified(21, u' ');
    return head + message + u'\n';
}

void DrawTrace::Line(int level, const Stream& s, const QString& message)
{
    if (!Wants(level))
        return;
    file_.write(FormatLine(s.position(), s.size(), message).toUtf8());
}
