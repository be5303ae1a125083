// What every category record shares: its class by code, its stored size, the
// actual-total rule, its report header, its lookup key, and that damaged
// input never breaks a calculation or a report.
#include "estimate/EDataTypes.h"

#include "EstimateTestSupport.h"

#include <cmath>

namespace {

struct ClassCase {
    int code;
    int storedSize;
    int keyCount;  // keys the record looks its price row up by
};

const ClassCase kClasses[] = {
    {2, 540, 1},  {3, 132, 1}, {4, 132, 1},  {5, 144, 1},  {6, 840, 0},
    {7, 228, 2},  {8, 248, 2}, {9, 124, 1},  {10, 136, 1}, {11, 936, 0},
    {12, 2308, 0}, {13, 540, 1}, {14, 256, 2},
};

using AllRecords = ConstantsGuard;

TEST_F(AllRecords, CodesMakeTheirClasses)
{
    for (int code : {0, 1, 15, 255, -1})
        EXPECT_EQ(CreateCategoryRecord(code), nullptr) << code;

    for (const ClassCase& c : kClasses) {
        auto r = CreateCategoryRecord(c.code);
        ASSERT_NE(r, nullptr) << c.code;
        EXPECT_EQ(r->CategoryCode, c.code);
        EXPECT_EQ(r->ListPosition, FindCategory(c.code)->listPosition);
        EXPECT_EQ(r->StoredSize(), c.storedSize) << c.code;
        EXPECT_EQ(r->ActualTotal, 0);
        EXPECT_FALSE(r->FollowComputed);
        auto back = CreateCategoryRecord(c.code);
        ExpectRoundTrip(*r, *back);
    }
}

TEST_F(AllRecords, ActualTotalRuleInEveryClass)
{
    for (const ClassCase& c : kClasses) {
        auto r = CreateCategoryRecord(c.code);
        // A typed actual total survives a recalculation without input
        // change and gives way to the computed total after one.
        r->FollowComputed = true;
        r->Calculate(8);
        EXPECT_EQ(r->ActualTotal, r->ComputedTotal) << c.code;
        r->ActualTotal = 12345;
        r->Calculate(8);
        EXPECT_EQ(r->ActualTotal, 12345) << c.code;
        EXPECT_EQ(r->CurrentTotal, 12345) << c.code;
        EXPECT_FALSE(r->FollowComputed);
        r->FollowComputed = true;
        r->Calculate(8);
        EXPECT_EQ(r->ActualTotal, r->ComputedTotal) << c.code;
        EXPECT_EQ(r->CurrentTotal, r->ComputedTotal) << c.code;
    }
}

TEST_F(AllRecords, HeaderAndUnknownSections)
{
    for (const ClassCase& c : kClasses) {
        auto r = CreateCategoryRecord(c.code);
        RecordingSink sink;
        CategoryTotals totals;
        r->PrintSection(sink, 0, 0, totals);
        r->PrintSection(sink, 4, 0, totals);
        EXPECT_TRUE(sink.lines.empty()) << c.code;
        EXPECT_TRUE(r->Printed);

        r->PrintSection(sink, 1, 0, totals);
        const CategoryInfo* info = FindCategory(c.code);
        ASSERT_EQ(sink.lines.size(), 2u) << c.code;
        EXPECT_EQ(sink.lines[0].text, QString(info->name));
        EXPECT_EQ(sink.lines[1].text, QString(info->reportColumns));
        for (const auto& l : sink.lines) {
            EXPECT_EQ(l.font, QString("Times New Roman"));
            EXPECT_EQ(l.size, 12);
            EXPECT_EQ(l.style, ReportPlain);
        }
    }
}

TEST_F(AllRecords, LookupKeysByCategory)
{
    for (const ClassCase& c : kClasses) {
        auto r = CreateCategoryRecord(c.code);
        r->SetLookupKey("stale", "stale", 2);
        r->UpdateLookupKey();
        EXPECT_EQ(r->LookupKeyCount, c.keyCount) << c.code;
        if (c.keyCount < 2) {
            EXPECT_EQ(r->LookupKey2, QString()) << c.code;
        }
        if (c.keyCount == 0) {
            EXPECT_EQ(r->LookupKey1, QString()) << c.code;
        }
    }
}

TEST_F(AllRecords, DamagedBlocksNeverBreakACalculationOrAReport)
{
    // Every byte 0xFF: the largest negative reals, counts of -1, text lengths
    // of 255 and flags that are not 1 (off).
    for (const ClassCase& c : kClasses) {
        auto r = CreateCategoryRecord(c.code);
        MemoryStream in(QByteArray(c.storedSize, '\xff'));
        r->LoadFromStream(in);
        EXPECT_TRUE(in.atEnd()) << c.code;
        EXPECT_LE(r->LookupKey1.size(), 200);

        r->FollowComputed = true;
        r->Calculate(1e30L);
        for (long double v : {r->ComputedTotal, r->CurrentTotal, r->ActualTotal, r->SoilYards,
                              r->MulchYards, r->GranularTons})
            EXPECT_TRUE(std::isfinite(v)) << c.code;

        RecordingSink sink;
        CategoryTotals totals;
        for (int section = 1; section <= 3; ++section)
            r->PrintSection(sink, section, 1e30L, totals);
        for (const auto& l : sink.lines) {
            EXPECT_FALSE(l.text.contains("inf", Qt::CaseInsensitive)) << c.code;
            EXPECT_FALSE(l.text.contains("nan", Qt::CaseInsensitive)) << c.code;
        }
        // What it writes back is a block of the right size again.
        EXPECT_EQ(StoredBytes(*r).size(), c.storedSize);
    }
}

TEST_F(AllRecords, ShortBlocksAreRejected)
{
    for (const ClassCase& c : kClasses) {
        auto r = CreateCategoryRecord(c.code);
        MemoryStream in(QByteArray(c.storedSize - 1, '\0'));
        EXPECT_THROW(r->LoadFromStream(in), StreamError) << c.code;
    }
}

} // namespace
