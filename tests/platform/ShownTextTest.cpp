/*
 * Runs one table of inputs through ShownFileText and compares the printable text it returns, with
 * control characters as visible escapes and long texts ending in three dots. Two size checks then
 * cover the helpers called without a limit.
 */
#include "platform/ShownText.h"

#include <gtest/gtest.h>

TEST(ShownFileText, ControlCharactersAreEscapedAndLongTextsCut)
{
    struct Case {
        QString in;
        int maxChars;
        QString shown;
    };
    const Case cases[] = {
        {QStringLiteral("drwVer6.04"), 64, QStringLiteral("drwVer6.04")},
        {QStringLiteral("a\nb\rc\td"), 64, QStringLiteral("a\\nb\\rc\\td")},
        {QString(QChar(0x1b)) + "[2J", 64, QStringLiteral("\\x1b[2J")},
        {QString("x") + QChar(0) + "y", 64, QStringLiteral("x\\x00y")},
        {QString(QChar(0x7f)) + QChar(0x85) + QChar(0x2028), 64, QStringLiteral("\\x7f\\x85\\u2028")},
        {QStringLiteral("Gärten é"), 64, QStringLiteral("Gärten é")},
        {QStringLiteral("abcdef"), 3, QStringLiteral("abc...")},
        {QStringLiteral("abc"), 3, QStringLiteral("abc")},
        // The cut counts characters of the text, not of their escapes.
        {QStringLiteral("\n\n\n\n"), 2, QStringLiteral("\\n\\n...")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShownFileText(c.in, c.maxChars), c.shown) << c.in.toStdString();
    // Each newline becomes two characters, so 300 give 600, and no cut happens at that length.
    EXPECT_EQ(OneLineText(QString(300, QChar('\n'))).size(), 600);
    // The three extra characters are the dots after the cut.
    EXPECT_EQ(ShownPath(QString(400, QChar('d'))).size(), ShownPathChars + 3);
}
