/*
 * Holds the heading texts of an estimate report and carries them between the dialog's boxes and
 * the estimate stream. An unedited title follows the project heading until it is first shown, and
 * is then kept like one the user typed. Loading must read the fields in the order in which saving
 * writes them.
 */
#include "estimate/ReportInformation.h"

#include "estimate/EDataType.h"
#include "platform/Stream.h"
#include "platform/TextCodec.h"

QString ReportHeading(const QString& project, const QString& title)
{
    if (title.isEmpty())
        return project;
    return project.isEmpty() ? title : project + " / " + title;
}

QString O_ReportInformation::DefaultTitle() const
{
    return ProjectTitle.isEmpty() ? QStringLiteral("Estimate") : ProjectTitle + " Estimate";
}

ReportInfoTexts O_ReportInformation::ShowReportInfo()
{
    ReportInfoTexts t;
    t.title = TitleEdited ? Title : DefaultTitle();
    // The box starts empty and the default title never is, so the first showing of an unedited
    // title gets here. With the project "Park" it fixes "Park Estimate", and a later heading no
    // longer alters it.
    if (t.title != TitleBox && !TitleEdited) {
        // The default becomes the title now, not only when the dialog is
        // confirmed: a title marked edited must hold the text shown.
        TitleEdited = true;
        Title = t.title.left(kTextMax);
    }
    TitleBox = t.title;
    t.reference = Reference;
    t.customerName = CustomerName;
    t.customerAddress = CustomerAddress;
    t.customerTelephone = CustomerTelephone;
    if (HasNotes)
        t.notes = Notes;
    return t;
}

void O_ReportInformation::TakeReportInfo(const ReportInfoTexts& boxes)
{
    TitleBox = boxes.title;
    Title = boxes.title.left(kTextMax);
    Reference = boxes.reference.left(kTextMax);
    CustomerName = boxes.customerName.left(kTextMax);
    CustomerAddress = boxes.customerAddress.left(kTextMax);
    CustomerTelephone = boxes.customerTelephone.left(kTelephoneMax);
    const bool notes = boxes.notes.size() > 1 || (boxes.notes.size() == 1 && !boxes.notes[0].isEmpty());
    HasNotes = notes;
    Notes = notes ? boxes.notes : QStringList();
}

void O_ReportInformation::HandInProjectTitle(const QString& heading)
{
    // Set first, because the default title is built from it.
    ProjectTitle = heading;
    TakeReportInfo(ShowReportInfo());
}

QByteArray O_ReportInformation::NotesBytes() const
{
    QByteArray out;
    for (const QString& line : Notes) {
        out += cp1252::encode(line);
        out += "\r\n";
    }
    return out;
}

QStringList O_ReportInformation::SplitNotes(const QString& text)
{
    QStringList lines;
    QString current;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == '\r' || c == '\n') {
            lines << current;
            current.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            current += c;
        }
    }
    // Text after the last line end is kept, an empty rest is not: "a\r\nb" and "a\r\nb\r\n" both
    // give two lines.
    if (!current.isEmpty())
        lines << current;
    return lines;
}

void O_ReportInformation::SaveToStream(Stream& s) const
{
    // Taken from the lines, not from HasNotes: a loaded block with the flag set and a length of 0
    // leaves HasNotes true without lines, and is saved with the flag off.
    const bool hasNotes = !Notes.isEmpty();
    // Four fields of 101, one of 21 and two flags of one byte make the 427 bytes of the block.
    s.writeText(Title, kTextMax + 1);
    s.writeFlag(TitleEdited);
    s.writeText(Reference, kTextMax + 1);
    s.writeText(CustomerName, kTextMax + 1);
    s.writeText(CustomerAddress, kTextMax + 1);
    s.writeText(CustomerTelephone, kTelephoneMax + 1);
    s.writeFlag(hasNotes);
    if (hasNotes) {
        const QByteArray bytes = NotesBytes();
        s.writeI32(int32_t(bytes.size()));
        s.writeBytes(bytes);
    }
}

void O_ReportInformation::LoadFromStream(Stream& s)
{
    // Filled apart from this object, so that a throw halfway leaves the present texts as they
    // were.
    O_ReportInformation in;
    in.Title = s.readText(kTextMax + 1);
    in.TitleEdited = ReadFlag(s);
    in.Reference = s.readText(kTextMax + 1);
    in.CustomerName = s.readText(kTextMax + 1);
    in.CustomerAddress = s.readText(kTextMax + 1);
    in.CustomerTelephone = s.readText(kTelephoneMax + 1);
    in.HasNotes = ReadFlag(s);
    if (in.HasNotes) {
        const int32_t n = s.readI32();
        if (n < 0 || n > s.remaining())
            throw StreamError("the notes length runs past the end of the estimate");
        if (n > 0)
            in.Notes = SplitNotes(cp1252::decode(s.readBytes(n)));
    }
    // These are not in the stream; the assignment below would otherwise clear them.
    in.ProjectTitle = ProjectTitle;
    in.TitleBox = TitleBox;
    *this = std::move(in);
}
