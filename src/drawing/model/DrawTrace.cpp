/*
 * Writes the trace lines of a drawing read to a text file. Start decides whether the file is
 * opened, and the open file is itself the switch: while it is closed, Wants refuses every level
 * and Line does nothing.
 */
#include "drawing/model/DrawTrace.h"

#include "platform/DataHome.h"
#include "platform/Stream.h"
#include "settings/ProgramSettings.h"

#include <QDateTime>
#include <QDir>
#include <QLocale>

DrawTraceSettings DrawTraceSettings::Load()
{
    return {programsettings::drawingTraceOn(), programsettings::drawingTraceLevel()};
}

bool DrawTraceSettings::Save() const
{
    // The level is not stored when storing the switch has failed.
    return programsettings::setDrawingTraceOn(on) && programsettings::setDrawingTraceLevel(level);
}

void DrawTrace::Start()
{
    // A trace still open is closed first, since the same QFile is opened again below.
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
    // Position 12 of 3456 gives "[12,3456]", 9 characters, followed by 12 spaces. A longer head is
    // kept whole.
    QString head = QStringLiteral("[%1,%2]").arg(position).arg(size);
    if (head.size() < 21)
        head = head.leftJustified(21, u' ');
    return head + message + u'\n';
}

void DrawTrace::Line(int level, const Stream& s, const QString& message)
{
    if (!Wants(level))
        return;
    // The position is the one at the call: a line traced after a field was read shows where that
    // field ends.
    file_.write(FormatLine(s.position(), s.size(), message).toUtf8());
}
