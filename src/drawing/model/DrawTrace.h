#pragma once
// The diagnostic trace of drawing reads: "Trace.txt" in the program
// directory, written while the trace is switched on, with every line up to
// the chosen detail level (1 drawing header, 2 counts, 3 groups, objects and
// images, 4 the fields of each object).
//
// The two settings are program settings ("Setup/Hortiplan.ini": the
// DrawingTrace/On switch and DrawingTrace/Level); both are off (0) unless set.

#include <QFile>
#include <QString>

class Stream;

struct DrawTraceSettings {
    bool on = false;
    int level = 0;

    // The stored values; off for missing or damaged ones.
    static DrawTraceSettings Load();
    bool Save() const;
};

class DrawTrace {
public:
    // Starts a trace of one drawing read: reads the settings and, when the
    // trace is on with a level above 0, creates "Trace.txt" anew with the
    // date and time.
    void Start();
    // Closes the file.
    void Finish();
    bool Active() const { return file_.isOpen(); }
    bool Wants(int level) const { return Active() && level <= settings_.level; }
    // "[position,size]" padded to 21 characters, the message, a line break.
    void Line(int level, const Stream& s, const QString& message);
    static QString FormatLine(qint64 position, qint64 size, const QString& message);

private:
    DrawTraceSettings settings_;
    QFile file_;
};
