/*
 * Finds the page size, page count and image places of a PDF by searching its bytes, without
 * reading the object table. ProbePdf takes the first MediaBox, lets streams() unpack the stream
 * data, and hands the first stream that draws something to placements(). The places found there
 * are turned from PDF's bottom-left origin to a top-left one. The result's ok stays false if the
 * file cannot be opened, does not start as a PDF or has no MediaBox.
 */
#include "PdfProbe.h"

#include <QFile>
#include <QRegularExpression>
#include <QTransform>
#include <QtEndian>

namespace {

// The streams of the file, inflated where they are compressed (Qt writes
// page content with FlateDecode: zlib's format, which qUncompress reads
// after a size prefix).
std::vector<QByteArray> streams(const QByteArray& pdf)
{
    std::vector<QByteArray> out;
    qsizetype pos = 0;
    while ((pos = pdf.indexOf("stream\n", pos)) >= 0) {
        const qsizetype start = pos + 7;
        const qsizetype end = pdf.indexOf("endstream", start);
        if (end < 0)
            break;
        QByteArray data = pdf.mid(start, end - start);
        if (data.endsWith('\n'))
            data.chop(1);
        // qUncompress wants the expected size as four big-endian bytes in front. The real size is
        // not known here, so 16 MiB is given.
        QByteArray sized(4, '\0');
        qToBigEndian<quint32>(quint32(16 << 20), sized.data());
        // A zlib stream usually starts with the byte 'x'. Data that does not, or that fails to
        // inflate, is kept as it is.
        const QByteArray plain = data.startsWith('x') ? qUncompress(sized + data) : QByteArray();
        out.push_back(plain.isEmpty() ? data : plain);
        // Steps over the 9 letters of "endstream", whose own ending would otherwise match as the
        // next "stream".
        pos = end + 9;
    }
    return out;
}

// Follows the graphics state through q, Q and cm to every "Do"; returns the
// unit squares' places in PDF points (bottom-left origin).
std::vector<QRectF> placements(const QByteArray& content)
{
    std::vector<QRectF> out;
    std::vector<QTransform> saved;
    QTransform ctm;
    std::vector<double> operands;
    static const QRegularExpression token(QStringLiteral(R"(\S+)"));
    auto it = token.globalMatch(QString::fromLatin1(content));
    while (it.hasNext()) {
        const QString t = it.next().captured();
        bool isNumber = false;
        const double v = t.toDouble(&isNumber);
        if (isNumber) {
            operands.push_back(v);
            continue;
        }
        if (t == QLatin1String("q")) {
            saved.push_back(ctm);
        } else if (t == QLatin1String("Q")) {
            // A Q without a matching q is ignored and leaves the matrix alone.
            if (!saved.empty()) {
                ctm = saved.back();
                saved.pop_back();
            }
        } else if (t == QLatin1String("cm") && operands.size() >= 6) {
            const auto* m = operands.data() + operands.size() - 6;
            // The new matrix goes on the left, so it acts before the earlier ones. After "1 0 0 1
            // 10 20 cm" and "100 0 0 50 0 0 cm", the unit square lands at (10, 20), 100 wide and
            // 50 high.
            ctm = QTransform(m[0], m[1], m[2], m[3], m[4], m[5]) * ctm;
        } else if (t == QLatin1String("Do")) {
            out.push_back(ctm.mapRect(QRectF(0, 0, 1, 1)));
        }
        // Names are operands too, so they do not end the list; any other word is an operator and
        // uses it up.
        if (!t.startsWith('/'))
            operands.clear();
    }
    return out;
}

} // namespace

PdfProbe ProbePdf(const QString& file)
{
    PdfProbe probe;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return probe;
    const QByteArray pdf = f.readAll();
    if (!pdf.startsWith("%PDF"))
        return probe;
    const QString text = QString::fromLatin1(pdf);
    static const QRegularExpression media(
        QStringLiteral(R"(/MediaBox\s*\[\s*([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s*\])"));
    const auto m = media.match(text);
    if (!m.hasMatch())
        return probe;
    // MediaBox gives two corners, and the lower one need not be at zero, hence the differences.
    probe.pageSize = QSizeF(m.captured(3).toDouble() - m.captured(1).toDouble(),
                            m.captured(4).toDouble() - m.captured(2).toDouble());
    // The [^s] keeps the /Pages tree nodes out of the count.
    static const QRegularExpression page(QStringLiteral(R"(/Type\s*/Page[^s])"));
    probe.pages = int(text.count(page));
    for (const QByteArray& s : streams(pdf)) {
        if (!s.contains(" Do"))
            continue;
        // On a page 842 high, an image at y 20 and 50 high has its upper edge at 70, which makes
        // its top 842 - 70 = 772.
        for (const QRectF& r : placements(s))
            probe.images.push_back(
                QRectF(r.x(), probe.pageSize.height() - r.bottom(), r.width(), r.height()));
        break;
    }
    probe.ok = true;
    return probe;
}
