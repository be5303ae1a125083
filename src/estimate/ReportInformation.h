#pragma once
// The heading data of an estimate report: title, reference, customer and
// notes, as the estimate stream stores them, and the rules by which the
// report information dialog shows and takes them.

#include <QString>
#include <QStringList>

class Stream;

// What the dialog's boxes hold.
struct ReportInfoTexts {
    QString title;
    QString reference;
    QString customerName;
    QString customerAddress;
    QString customerTelephone;
    QStringList notes;  // the memo's lines
};

class O_ReportInformation {
public:
    static constexpr int kBlockSize = 427;
    static constexpr int kTextMax = 100;
    static constexpr int kTelephoneMax = 20;

    // Stored.
    QString Title;
    bool TitleEdited = false;  // the title box's text has changed at least once
    QString Reference;
    QString CustomerName;
    QString CustomerAddress;
    QString CustomerTelephone;
    bool HasNotes = false;
    QStringList Notes;

    // Not stored: the project heading the owner hands in, which gives the
    // default title, and the text the title box holds.
    QString ProjectTitle;
    QString TitleBox;

    // ProjectTitle + " Estimate", or "Estimate" without a project heading.
    QString DefaultTitle() const;

    // The texts for the boxes: the stored title once the title was edited,
    // else the default title. A title that differs from the box's text marks
    // the title edited, so the first showing fixes the default as the title.
    ReportInfoTexts ShowReportInfo();
    // The dialog's "OK": the boxes' texts, cut to their fields; the memo
    // counts as notes when it holds more than one line or one that is not
    // empty.
    void TakeReportInfo(const ReportInfoTexts& boxes);
    // The owner's hand-in of the project heading, followed by a show and a
    // take without the dialog, so that the default title is in place.
    void HandInProjectTitle(const QString& heading);

    // The 427-byte block, then the notes length and text when HasNotes.
    void SaveToStream(Stream& s) const;
    // Reads the block and the notes. Throws StreamError when the stream ends
    // inside them or the notes length is impossible; nothing is changed then.
    void LoadFromStream(Stream& s);

    // The notes as stored: every line followed by CR LF, in Windows-1252.
    QByteArray NotesBytes() const;
    // Lines of stored notes text: CR LF, a lone CR or a lone LF ends a line.
    static QStringList SplitNotes(const QString& text);
};

// The heading "Output Estimate" hands in: the project, then " / " and the
// title when both are set.
QString ReportHeading(const QString& project, const QString& title);
