#pragma once
// Where the estimate records print their report lines: a rich-text report
// that takes a font (name, size, style) and then one line at a time. The
// report builder implements it; tests record the lines.

#include <QString>

// Font style bits; plain is none of them.
enum ReportFontStyle : unsigned {
    ReportPlain = 0,
    ReportBold = 1,
    ReportItalic = 2,
    ReportUnderline = 4,
};

class ReportLineSink {
public:
    virtual ~ReportLineSink() = default;

    // The font of the lines that follow.
    virtual void SetFontName(const QString& name) = 0;
    virtual void SetFontSize(int points) = 0;
    virtual void SetFontStyle(unsigned style) = 0;
    // One line; "\t" separates the report's columns.
    virtual void AddLine(const QString& line) = 0;
};
