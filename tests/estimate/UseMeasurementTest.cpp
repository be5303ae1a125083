// A measurement reaches a page without dragging: "Use Measurement" or a
// double click on the list puts the selected measurements into the page's
// measured area, converted as a drop converts them.
#include "EstimateEditorWindowTestSupport.h"
#include "estimate/EDataTypes.h"

#include <QListWidget>

namespace {

class UseMeasurement : public EstimateWindow {
protected:
    void openWithLawn()
    {
        TraceBlock trace;
        TraceRecord& lawn = trace.records[0];
        lawn.setCalcLabel("A");
        lawn.setCalcDescription("Back lawn");
        lawn.setCalcPerimeter(3000);  // 10 m x 5 m, in centimetres
        lawn.setCalcArea(500000);
        lawn.setCalcSystem(0);
        trace.header.calcCount = 1;
        open({}, trace);
    }
};

TEST_F(UseMeasurement, TheButtonAndADoubleClickFillTheMeasuredArea)
{
    openWithLawn();
    // Nothing to put it in yet: said, not ignored.
    w->LB_Calc->item(0)->setSelected(true);
    click("BBUT_UseMeasurement");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].icon, MsgIcon::Information);

    newRecord(kSodCode);
    choose("CB_T9Item", "Sample Nursery Sod");
    w->LB_Calc->clearSelection();
    click("BBUT_UseMeasurement");
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(text("ED_T9TraceArea"), money(0));

    w->LB_Calc->item(0)->setSelected(true);
    click("BBUT_UseMeasurement");
    EXPECT_EQ(text("ED_T9TraceArea"), money(500000 * 0.15500031000062L / 144));
    EXPECT_EQ(text("ED_T9Rolls"), QString("63"));

    type("ED_T9TraceArea", "0");
    Q_EMIT w->LB_Calc->itemDoubleClicked(w->LB_Calc->item(0));
    EXPECT_EQ(text("ED_T9TraceArea"), money(500000 * 0.15500031000062L / 144));
    EXPECT_EQ(static_cast<O_EDataType9&>(w->State().Document().Record(0)).Rolls, 63);
    EXPECT_EQ(ui.messages.size(), 2u);
}

} // namespace
