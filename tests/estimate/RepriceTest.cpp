// A price raised in the database after an estimate was priced: the stored
// totals stay as they were (a contractor may have typed them), the editor
// says which records differ from the current prices, and "Re-price Record"
// or "Re-price All" takes the current prices after a question.
#include "EstimateEditorWindowTestSupport.h"
#include "estimate/EDataTypes.h"
#include "estimate/EstimateDocument.h"

#include <QAction>
#include <QSqlQuery>

namespace {

class Reprice : public EstimateWindow {
protected:
    // Two ground covers priced at today's prices, then the prices doubled.
    QByteArray pricedThenRaised()
    {
        O_EstimateData doc(dbDir);
        for (int quantity : {10, 20}) {
            auto& r = static_cast<O_EDataType1&>(doc.Record(doc.AddRecord(kGroundCoversCode)));
            r.Item = "Sample Periwinkle (10 cm pot)";
            r.Quantity = quantity;
            r.FollowComputed = true;
        }
        EstimateDatabase db(dbDir);
        EXPECT_TRUE(doc.RefreshFromDatabase(db));
        doc.RecalculateAll();
        before = doc.CostUser;
        EXPECT_GT(before, 0);
        EXPECT_TRUE(db.Open());
        QSqlQuery q(db.Connection());
        EXPECT_TRUE(q.exec("UPDATE Type1 SET quantityA = quantityA * 2, quantityB = quantityB * 2, "
                           "quantityC = quantityC * 2"));
        return doc.StreamBytes();
    }
    QString notice() const { return find<QLabel>("LAB_PriceNotice")->text(); }

    long double before = 0;
};

TEST_F(Reprice, ARaisedPriceIsShownAndTakenOnlyWhenAsked)
{
    open(pricedThenRaised());
    O_EstimateData& doc = w->State().Document();
    // The stored totals stay; each record says what the prices give now.
    EXPECT_EQ(doc.CostUser, before);
    EXPECT_GT(doc.CostEstimate, before);
    EXPECT_EQ(doc.CountOffCurrentPrices(), 2);
    EXPECT_TRUE(notice().startsWith("The current prices give $" + FormatReal(doc.Record(0).ComputedTotal)))
        << notice().toStdString();

    // Answered No: nothing changes.
    ui.answer(MsgResult::No);
    find<QAction>("RepriceRecord1")->trigger();
    EXPECT_EQ(doc.CostUser, before);

    ui.answer(MsgResult::Yes);
    find<QAction>("RepriceRecord1")->trigger();
    EXPECT_EQ(doc.CountOffCurrentPrices(), 1);
    EXPECT_EQ(doc.Record(w->State().CurrentIndex()).CurrentTotal, doc.Record(w->State().CurrentIndex()).ComputedTotal);
    EXPECT_EQ(notice(), "1 record differs from the current prices; \"Re-price All\" takes them.");

    ui.answer(MsgResult::Yes);
    find<QAction>("RepriceAll1")->trigger();
    EXPECT_EQ(doc.CountOffCurrentPrices(), 0);
    EXPECT_EQ(doc.CostUser, doc.CostEstimate);
    EXPECT_EQ(text("ED_Cost"), money(doc.CostEstimate));
    EXPECT_EQ(notice(), QString());
    ASSERT_EQ(ui.messages.size(), 3u);
    EXPECT_EQ(ui.messages[2].text, "Take the current prices for every record? Totals typed by hand are replaced.");
}

TEST_F(Reprice, ATypedTotalIsKeptUntilRepriced)
{
    open();
    newRecord(kGroundCoversCode);
    choose("CB_T1Item", "Sample Periwinkle (10 cm pot)");
    type("ED_T1Quantity", "10");
    EXPECT_EQ(notice(), QString());
    type("ED_T1ActualTotal", "99");
    click("BitBtn5");  // Apply
    const O_EDataType& r = w->State().Document().Record(0);
    EXPECT_EQ(r.CurrentTotal, 99);
    EXPECT_EQ(notice(), "The current prices give $" + money(r.ComputedTotal).trimmed() +
                            " for this record; \"Re-price Record\" takes them.");

    ui.answer(MsgResult::Yes);
    find<QAction>("RepriceRecord1")->trigger();
    EXPECT_EQ(r.CurrentTotal, r.ComputedTotal);
    EXPECT_EQ(text("ED_T1ActualTotal"), money(r.ComputedTotal));
    EXPECT_EQ(notice(), QString());
}

} // namespace
