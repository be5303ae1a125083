/*
 * Feeds text and font settings to RtfBuilder and checks the result from two sides. Exact
 * substrings pin the control words for fonts, sizes and tab stops, while readRtf parses the output
 * back so that paragraphs and font names can be compared with what was put in. Font and size are
 * state of the builder that applies to the lines added afterwards, so the order of setter and
 * AddLine calls matters in these tests.
 */
#include "platform/RtfBuilder.h"

#include "platform/TextCodec.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

// A small RTF reader for the tests: the text of every paragraph of the body
// (\par ends one), with \tab, \'hh, \uN and the escaped symbols decoded, and
// the group depth checked all the way. The font table is skipped.
struct ReadBack {
    QStringList paragraphs;
    bool balanced = true;
    QStringList fonts;
};

// Reads in one pass without a group stack: depth counts the open braces, and skipDepth and
// furnitureDepth hold the depth at which a special group began, or -1 outside one. Text becomes a
// paragraph only when \par arrives, so anything after the last \par is dropped.
ReadBack readRtf(const QByteArray& rtf)
{
    ReadBack r;
    int depth = 0;
    int skipDepth = -1;  // inside the font table
    int furnitureDepth = -1;  // inside a running head or page-number group
    QString furniture;
    QString current;
    QString fontName;
    int ucSkip = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const char c = rtf[i];
        if (c == '{') {
            ++depth;
            continue;
        }
        if (c == '}') {
            if (depth == furnitureDepth)
                furnitureDepth = -1;
            // A font entry is a group one level inside the table, so its closing brace completes
            // the name. In {\rtf1{\fonttbl{\f0 Arial;}}} the table has depth 2 and Arial is stored
            // on the brace that closes depth 3.
            if (skipDepth >= 0 && depth == skipDepth + 1 && !fontName.isEmpty()) {
                r.fonts << fontName;
                fontName.clear();
            }
            if (depth == skipDepth)
                skipDepth = -1;
            // The comparisons above need the depth of the group being closed, so the decrement
            // must follow them.
            if (--depth < 0)
                r.balanced = false;
            continue;
        }
        // Text of running heads and of the font table goes to buffers of its own, which keeps it
        // out of the body paragraphs.
        QString* out = furnitureDepth >= 0 ? &furniture : skipDepth >= 0 ? &fontName : &current;
        if (c == '\\') {
            const char n = i + 1 < rtf.size() ? rtf[i + 1] : '\0';
            if (n == '\\' || n == '{' || n == '}') {
                *out += QChar(n);
                ++i;
                continue;
            }
            if (n == '\'') {
                *out += cp1252::decode(QByteArray::fromHex(rtf.mid(i + 2, 2)));
                // Together with the loop's ++i this steps over all four characters of \'hh.
                i += 3;
                continue;
            }
            qsizetype j = i + 1;
            while (j < rtf.size() && std::isalpha(uchar(rtf[j])))
                ++j;
            const QByteArray word = rtf.mid(i + 1, j - i - 1);
            qsizetype k = j;
            // The number is optional and may be negative. One space after it belongs to the
            // control word, so "\tx4220 a" gives tx, 4220 and the text "a", while a second space
            // would count as text.
            if (k < rtf.size() && (rtf[k] == '-' || std::isdigit(uchar(rtf[k])))) {
                ++k;
                while (k < rtf.size() && std::isdigit(uchar(rtf[k])))
                    ++k;
            }
            const int param = rtf.mid(j, k - j).toInt();
            if (k < rtf.size() && rtf[k] == ' ')
                ++k;
            i = k - 1;
            if (word == "fonttbl")
                skipDepth = depth;
            else if (word == "header" || word == "headerf" || word == "footer" || word == "footerf")
                furnitureDepth = depth;  // page furniture: not a line of the report
            else if (word == "par" && furnitureDepth < 0) {
                r.paragraphs << current;
                current.clear();
            } else if (word == "tab")
                *out += '\t';
            else if (word == "u") {
                *out += QChar(char16_t(uint16_t(int16_t(param))));
                // N is a signed 16-bit value: -10180 wraps to 0xD83C, the first half of a
                // surrogate pair. The single fallback character after it must not be read as text
                // too.
                ucSkip = 1;
            }
            continue;
        }
        // Raw line breaks are not text in RTF. Testing them before ucSkip keeps them from using up
        // the fallback character's turn.
        if (c == '\n' || c == '\r')
            continue;
        if (ucSkip > 0) {
            --ucSkip;
            continue;
        }
        if (skipDepth >= 0 && c == ';')
            continue;
        *out += QChar::fromLatin1(c);
    }
    if (depth != 0)
        r.balanced = false;
    for (QString& f : r.fonts)
        f = f.trimmed();
    return r;
}

TEST(RtfEscape, EveryCharacterClass)
{
    struct Case {
        QString in;
        QByteArray out;
    } cases[] = {
        {"plain 123 $ :", "plain 123 $ :"},
        {"a\\b", "a\\\\b"},
        {"{x}", "\\{x\\}"},
        {"a\tb", "a\\tab b"},
        {QString::fromUtf8("caf\u00e9"), "caf\\'e9"},
        {QString::fromUtf8("\u20ac5"), "\\'805"},
        {QString::fromUtf8("\u03a9"), "\\u937?"},
        {QString::fromUtf8("\u4e2d"), "\\u20013?"},
        {QString::fromUtf8("\xf0\x9f\x8c\xb3"), "\\u-10180?\\u-8397?"},  // a surrogate pair
        {QString("a\nb\rc") + QChar(0x01) + QChar(0x85), "a b c  "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RtfEscape(c.in), c.out) << c.in.toStdString();
}

TEST(RtfBuilder, FileHoldsTheLinesWithFontsAndTabStops)
{
    RtfBuilder b;
    // Passed unsorted but expected in ascending order, multiplied by 20: 211 becomes \tx4220 and
    // 530 becomes \tx10600.
    b.SetTabStops({530, 211, 371, 450});
    b.SetFontSize(15);
    b.AddLine("");
    b.AddLine(QString::fromUtf8("Caf\u00e9 garden / North \u03a9"));
    b.SetFontName("Times New Roman");
    b.SetFontSize(9);
    b.SetFontStyle(RtfBuilder::Bold);
    b.AddLine("Item\t\tQty\tPrice\t$");

    const QByteArray rtf = b.ToRtf();
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
    for (char c : rtf)
        ASSERT_LT(uchar(c), 0x80) << "an RTF file is 7-bit text";
    EXPECT_TRUE(rtf.contains("\\tx4220\\tx7420\\tx9000\\tx10600"));
    // \fs counts half-points, so size 15 is written as 30 and size 9 as 18.
    EXPECT_TRUE(rtf.contains("\\f0\\fs30 "));
    EXPECT_TRUE(rtf.contains("\\f1\\fs18\\b "));

    const ReadBack r = readRtf(rtf);
    EXPECT_TRUE(r.balanced);
    EXPECT_EQ(r.fonts, QStringList({"Arial", "Times New Roman"}));
    EXPECT_EQ(r.paragraphs, b.Texts());
    EXPECT_EQ(b.PlainText(), QString::fromUtf8("\nCaf\u00e9 garden / North \u03a9\nItem\t\tQty\tPrice\t$\n"));
}

TEST(RtfBuilder, StoredTextCannotInjectControlWords)
{
    const QStringList hostile = {
        "}}}{\\rtf1 \\par injected",
        "\\pard\\fs200 big",
        "{\\*\\field{\\fldinst HYPERLINK \"x\"}}",
        "\\'41\\u66?",
    };
    RtfBuilder b;
    b.SetFontName("Evil}{\\f9;Font");
    for (const QString& h : hostile)
        b.AddLine(h);
    const ReadBack r = readRtf(b.ToRtf());
    EXPECT_TRUE(r.balanced);
    EXPECT_EQ(r.paragraphs, hostile);
    // Braces, backslash and semicolon are dropped from a font name, since they would break up the
    // font table. Arial keeps the first entry although no line here uses it.
    EXPECT_EQ(r.fonts, QStringList({"Arial", "Evilf9Font"}));
}

TEST(RtfBuilder, ClearKeepsTabStopsAndRestoresTheDefaultFont)
{
    RtfBuilder b("Arial", 10);
    b.SetTabStops({211, 371});
    b.SetFontName("Courier New");
    b.SetFontSize(99999);
    b.AddLine("x");
    // An oversized value is limited to 1638 instead of being refused.
    EXPECT_EQ(b.Lines()[0].size, 1638);
    b.Clear();
    b.AddLine("y");
    ASSERT_EQ(b.Lines().size(), 1u);
    EXPECT_EQ(b.Lines()[0].font, "Arial");
    EXPECT_EQ(b.Lines()[0].size, 10);
    EXPECT_EQ(b.TabStops(), std::vector<int>({211, 371}));
}

TEST(RtfBuilder, DocumentShowsTheSameLines)
{
    RtfBuilder b;
    b.SetTabStops({211, 371, 450, 530});
    b.SetFontSize(15);
    b.AddLine("Title");
    b.SetFontName("Times New Roman");
    b.SetFontSize(9);
    b.AddLine("a\tb");
    QTextDocument doc;
    b.FillDocument(doc);
    // A new QTextDocument already has one empty block, so the first line must go into it, and no
    // empty block may follow the last line.
    ASSERT_EQ(doc.blockCount(), 2);
    EXPECT_EQ(doc.toPlainText(), "Title\na\tb");
    const QTextBlock second = doc.begin().next();
    EXPECT_EQ(second.blockFormat().tabPositions().size(), 4);
    EXPECT_EQ(second.charFormat().fontPointSize(), 9);
    EXPECT_EQ(second.charFormat().fontFamilies().toStringList(), QStringList{"Times New Roman"});
    EXPECT_EQ(doc.begin().charFormat().fontPointSize(), 15);
}

TEST(RtfBuilder, FilesAreWrittenWholeOrNotAtAll)
{
    // Declared before the QFile objects, so they are destroyed, and closed, before the folder is
    // removed.
    QTemporaryDir dir;
    RtfBuilder b;
    b.AddLine("one\ttwo");
    QString error;
    ASSERT_TRUE(b.SaveRtf(dir.filePath("r.rtf"), &error)) << error.toStdString();
    ASSERT_TRUE(b.SaveText(dir.filePath("r.txt"), &error));
    ASSERT_TRUE(b.SavePdf(dir.filePath("r.pdf"), &error));
    QFile rtf(dir.filePath("r.rtf"));
    ASSERT_TRUE(rtf.open(QIODevice::ReadOnly));
    EXPECT_EQ(rtf.readAll(), b.ToRtf());
    QFile txt(dir.filePath("r.txt"));
    ASSERT_TRUE(txt.open(QIODevice::ReadOnly));
    EXPECT_EQ(txt.readAll(), "one\ttwo\n");
    QFile pdf(dir.filePath("r.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));

    // The failed save has to name the path in its error and must not create the folder or the
    // file.
    EXPECT_FALSE(b.SaveRtf(dir.filePath("no-such-folder/r.rtf"), &error));
    EXPECT_TRUE(error.contains("no-such-folder"));
    EXPECT_FALSE(QFile::exists(dir.filePath("no-such-folder/r.rtf")));
}

} // namespace
