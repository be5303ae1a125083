// A price list's file image read back without a database: every kind of
// field the export writes (quotes, commas, line breaks, spaces at the ends,
// empty values) comes back as it was.
#include "estimate/EstimateDatabase.h"
#include "estimate/PriceCsv.h"

#include <gtest/gtest.h>

namespace {

// The declared SQL type picks what a cell holds: TEXT and REAL are tested by name, and the test
// below fills a column of another type with whole numbers.
bool isText(const PriceColumn& c) { return qstrcmp(c.sqlType, "TEXT") == 0; }
bool isReal(const PriceColumn& c) { return qstrcmp(c.sqlType, "REAL") == 0; }

} // namespace

TEST(PriceCsvParse, EveryFieldTheExportWritesReadsBackInEveryTable)
{
    const QStringList texts{QStringLiteral("Rose, \"Peace\""), QStringLiteral(" two\r\nlines "), QString(),
                            QStringLiteral("plain")};
    for (const PriceTable& table : PriceTables()) {
        SCOPED_TRACE(table.name);
        QStringList header;
        for (const PriceColumn& c : table.columns)
            header << QLatin1String(c.name);
        std::vector<QStringList> rows;
        // Row 2 holds the empty text and stands for missing values: its cells outside the key are
        // empty. The other rows give -1, 0 and 2 in whole-number columns and 12.5, 12.83... and
        // 13.5 in REAL columns, so a fraction with no short decimal form is covered too.
        for (int r = 0; r < int(texts.size()); ++r) {
            QStringList row;
            for (size_t c = 0; c < table.columns.size(); ++c) {
                const PriceColumn& column = table.columns[c];
                // A key may be neither empty nor repeated, so the empty text becomes "key" and the
                // column number is added: row 2 has "key0" in its first column.
                if (int(c) < table.keyCount)
                    row << texts[r] + (texts[r].isEmpty() ? QStringLiteral("key") : QString()) + QString::number(c);
                else if (isText(column))
                    row << texts[r];
                else if (r == 2)
                    row << QString();  // no value
                else
                    row << PriceCsvValueText(isReal(column) ? QVariant(12.5 + r / 3.0) : QVariant(r - 1));
            }
            rows.push_back(row);
        }
        const QByteArray bytes = PriceCsvBytes(header, rows);
        const PriceCsvRows parsed = ParsePriceCsv(table, bytes);
        ASSERT_TRUE(parsed.error.isEmpty()) << parsed.error.toStdString();
        // The loop below indexes parsed.rows by r, so a different row count has to end the test
        // here.
        ASSERT_EQ(parsed.rows.size(), rows.size());
        for (size_t r = 0; r < rows.size(); ++r) {
            QStringList back;
            for (const QVariant& v : parsed.rows[r].values)
                back << PriceCsvValueText(v);
            EXPECT_EQ(back, rows[r]) << "row " << r;
        }
    }
}

TEST(PriceCsvParse, RefusalsNameTheLine)
{
    const PriceTable& table = PriceTables().front();
    const QByteArray header = QByteArray(table.columns[0].name) + "," + table.columns[1].name + "\r\n";
    const struct {
        QByteArray body;
        const char* says;
    } cases[] = {
        {"\"open,1\r\n", "line 2: a quoted field is never closed"},
        {"\"a\"b,1\r\n", "line 2: text follows a quoted field"},
        {"a,1\r\nb\r\n", "line 3: 1 fields where the header names 2"},
        {"a,1\r\na,2\r\n", "line 3: the key \"a\" is already on line 2"},
        {"\xff,1\r\n", "the file is not UTF-8 text"},
    };
    for (const auto& c : cases) {
        const PriceCsvRows parsed = ParsePriceCsv(table, header + c.body);
        EXPECT_TRUE(parsed.error.startsWith(QLatin1String(c.says))) << c.says << " / " << parsed.error.toStdString();
        // One bad record drops the whole file: in the third and fourth cases the good first record
        // is not returned either.
        EXPECT_TRUE(parsed.rows.empty());
    }
}
