/*
 * Collects report lines, each stored with the font, size and style in force, and turns them into
 * RTF, plain text, a Qt document or a PDF. The font setters change only what later AddLine calls
 * copy, so they must come before the line they are meant for. Every output reads the same stored
 * lines; page controls, logo and tab placement come from the ReportPaper functions, which are
 * handed the builder itself.
 */
#include "platform/RtfBuilder.h"

#include "platform/ReportPaper.h"
#include "platform/SaveFile.h"
#include "platform/TextCodec.h"

#include <QTextDocument>

#include <algorithm>

namespace {

constexpr int kMaxSize = 1638;  // RTF font sizes are half points in 16 bits

// A font name as it may stand in the font table: no group braces, no
// backslash, no name terminator, no control characters.
QString cleanFontName(const QString& name)
{
    QString out;
    for (QChar c : name)
        if (c.unicode() >= 0x20 && c != '\\' && c != '{' && c != '}' && c != ';')
            out += c;
    // Trimmed after the filter, so a name such as " ; " ends up empty and becomes Arial.
    out = out.trimmed();
    return out.isEmpty() ? QStringLiteral("Arial") : out;
}

bool writeAll(const QString& path, const QByteArray& bytes, QString* error)
{
    const SaveResult saved = SaveFileBytes(path, bytes);
    if (!saved && error)
        *error = saved.message;
    return saved.ok();
}

} // namespace

QByteArray RtfEscape(const QString& text)
{
    QByteArray out;
    out.reserve(text.size() + 8);
    for (QChar c : text) {
        const char16_t u = c.unicode();
        switch (u) {
        case '\\':
            out += "\\\\";
            continue;
        case '{':
            out += "\\{";
            continue;
        case '}':
            out += "\\}";
            continue;
        case '\t':
            out += "\\tab ";
            continue;
        default:
            break;
        }
        if (u < 0x20 || (u >= 0x7F && u < 0xA0)) {
            out += ' ';
        } else if (u < 0x80) {
            out += char(u);
        } else {
            const QByteArray b = cp1252::encode(QString(c));
            if (b.size() == 1 && b[0] != '?')
                out += "\\'" + QByteArray::number(uint8_t(b[0]), 16).rightJustified(2, '0');
            else
                out += "\\u" + QByteArray::number(int(int16_t(u))) + '?';
        }
    }
    return out;
}

// font_ and size_ copy the cleaned defaults, which works only while the defaults are declared
// before them in the class.
RtfBuilder::RtfBuilder(QString defaultFont, int defaultSize)
    : defaultFont_(cleanFontName(defaultFont)), defaultSize_(std::clamp(defaultSize, 1, kMaxSize)),
      font_(defaultFont_), size_(defaultSize_), page_(DefaultReportPage())
{
}

void RtfBuilder::Clear()
{
    lines_.clear();
    font_ = defaultFont_;
    size_ = defaultSize_;
    style_ = Plain;
}

void RtfBuilder::SetTabStops(std::vector<int> points)
{
    // Duplicates stay: {144, 0, 72, 72} becomes {72, 72, 144}.
    std::sort(points.begin(), points.end());
    points.erase(std::remove_if(points.begin(), points.end(), [](int p) { return p <= 0 || p > 1600; }),
                 points.end());
    tabStops_ = std::move(points);
}

void RtfBuilder::SetFontName(const QString& name) { font_ = cleanFontName(name); }

void RtfBuilder::SetFontSize(int points) { size_ = std::clamp(points, 1, kMaxSize); }

void RtfBuilder::SetFontStyle(unsigned style) { style_ = style & (Bold | Italic | Underline); }

void RtfBuilder::AddLine(const QString& text) { lines_.push_back({text, font_, size_, style_}); }

QStringList RtfBuilder::Texts() const
{
    QStringList out;
    out.reserve(qsizetype(lines_.size()));
    for (const RtfLine& l : lines_)
        out << l.text;
    return out;
}

QString RtfBuilder::PlainText() const
{
    QString out;
    for (const RtfLine& l : lines_) {
        // A line break inside a line would split one report line in two.
        QString t = l.text;
        t.replace('\r', ' ').replace('\n', ' ');
        out += t;
        out += '\n';
    }
    return out;
}

QByteArray RtfBuilder::ToRtf() const
{
    // The default comes first because \deff0 names font 0; collecting every line's font keeps
    // indexOf below from returning -1.
    QStringList fonts{defaultFont_};
    for (const RtfLine& l : lines_)
        if (!fonts.contains(l.font))
            fonts << l.font;

    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
    for (qsizetype i = 0; i < fonts.size(); ++i)
        out += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset0 " + RtfEscape(fonts[i]) + ";}";
    out += "}\n";
    out += RtfPageControls(*this);

    out += RtfLogo(*this);
    const QByteArray tabs = RtfTabControls(*this);

    for (const RtfLine& l : lines_) {
        // \pard drops the previous paragraph's tab stops and \plain its character style, so both
        // are set anew for each line. \fs counts half points: size 10 gives \fs20.
        out += "\\pard" + tabs + "\\plain\\f" + QByteArray::number(fonts.indexOf(l.font)) + "\\fs" +
               QByteArray::number(l.size * 2);
        if (l.style & Bold)
            out += "\\b";
        if (l.style & Italic)
            out += "\\i";
        if (l.style & Underline)
            out += "\\ul";
        // The blank ends the last control word; without it, \fs20 before the text "5" would read
        // as \fs205.
        out += ' ';
        out += RtfEscape(PaperText(*this, l.text));
        out += "\\par\n";
    }
    out += "}\n";
    return out;
}

void RtfBuilder::FillDocument(QTextDocument& doc) const
{
    FillReportDocument(*this, doc, ReportTextWidth(*this), ReportLayoutDpi());
}

bool RtfBuilder::SaveRtf(const QString& path, QString* error) const
{
    return writeAll(path, ToRtf(), error);
}

bool RtfBuilder::SaveText(const QString& path, QString* error) const
{
    return writeAll(path, PlainText().toUtf8(), error);
}

bool RtfBuilder::SavePdf(const QString& path, QString* error) const
{
    // An empty text means success, and *error is then left untouched.
    const QString failure = WriteReportPdf(*this, path);
    if (!failure.isEmpty() && error)
        *error = failure;
    return failure.isEmpty();
}
