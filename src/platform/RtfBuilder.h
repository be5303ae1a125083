#pragma once
// A rich-text report built one line at a time: each line takes the font
// (name, size in points, style) in force when it is added; tab stops hold for
// the whole report. The report comes out as a standard RTF file (Windows-1252
// with RTF escapes, so no text can ever break the file or inject control
// words), as plain text, as a QTextDocument to show and print, and as PDF.

#include <QImage>
#include <QPageLayout>
#include <QString>
#include <QStringList>

#include <vector>

class QTextDocument;

// Where a tab stop stands on paper: a share of the text width between the
// margins, the column's text starting there or (right) ending there.
struct PaperTab {
    double share;
    bool right = false;
};

struct RtfLine {
    QString text;
    QString font;
    int size;        // points
    unsigned style;  // RtfBuilder::Style bits
};

class RtfBuilder {
public:
    enum Style : unsigned { Plain = 0, Bold = 1, Italic = 2, Underline = 4 };

    explicit RtfBuilder(QString defaultFont = QStringLiteral("Arial"), int defaultSize = 10);

    // Empties the report; the font goes back to the default, tab stops stay.
    void Clear();
    // Tab stops in points from the left margin, for every line.
    void SetTabStops(std::vector<int> points);
    const std::vector<int>& TabStops() const { return tabStops_; }

    // The paper the report is laid out for; A4 or Letter (as the system's
    // measurement units suggest) with 3/4 inch margins until set.
    void SetPage(const QPageLayout& page) { page_ = page; }
    const QPageLayout& Page() const { return page_; }
    // The tab stops as placed on paper, one per tab stop; without them the
    // stops stand at their points.
    void SetPaperTabs(std::vector<PaperTab> tabs) { paperTabs_ = std::move(tabs); }
    const std::vector<PaperTab>& PaperTabs() const { return paperTabs_; }
    // The text at the top of every page after the first; page numbers go at
    // the bottom of every page.
    void SetRunningHead(const QString& text) { runningHead_ = text; }
    const QString& RunningHead() const { return runningHead_; }
    // A picture at the top right of the first page, at most 3/4 inch high
    // and 2 1/2 inches wide on paper; a null image: none.
    void SetLogo(const QImage& logo) { logo_ = logo; }
    const QImage& Logo() const { return logo_; }

    void SetFontName(const QString& name);
    void SetFontSize(int points);  // kept within 1 to 1638
    void SetFontStyle(unsigned style);
    // One line; "\t" moves to the next tab stop.
    void AddLine(const QString& text);

    const std::vector<RtfLine>& Lines() const { return lines_; }
    QStringList Texts() const;
    // One report line per text line, tabs kept, each ended by "\n".
    QString PlainText() const;
    // The whole report as an RTF file image.
    QByteArray ToRtf() const;
    // The report as a document to show or print (fonts, sizes, tab stops).
    void FillDocument(QTextDocument& doc) const;

    // Writers that replace the file only once it is complete. False with
    // *error (when given) saying why.
    bool SaveRtf(const QString& path, QString* error = nullptr) const;
    bool SaveText(const QString& path, QString* error = nullptr) const;
    // Needs a GUI application (fonts).
    bool SavePdf(const QString& path, QString* error = nullptr) const;

private:
    QString defaultFont_;
    int defaultSize_;
    QString font_;
    int size_;
    unsigned style_ = Plain;
    std::vector<int> tabStops_;
    std::vector<RtfLine> lines_;
    QPageLayout page_;
    std::vector<PaperTab> paperTabs_;
    QString runningHead_;
    QImage logo_;
};

// Text as RTF body text: "\", "{" and "}" escaped, tabs as \tab, characters
// of Windows-1252 beyond ASCII as \'hh, every other character as \uN?, and
// control characters as blanks.
QByteArray RtfEscape(const QString& text);
