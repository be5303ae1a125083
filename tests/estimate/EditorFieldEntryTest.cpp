// Numbers typed into the estimate pages: a field that holds a real number
// keeps the decimal typed; a field that holds a whole number refuses a
// fraction ("Enter a whole number", the record keeps its value) rather than
// cutting it; a whole number written as a decimal is that number.
#include "EstimateEditorWindowTestSupport.h"
#include "estimate/EDataSummary.h"
#include "estimate/EDataTypes.h"
#include "estimate/EstimateDocument.h"
#include "estimate/EstimateEditorPages.h"

namespace {

std::unique_ptr<O_EDataType> recordFor(int code)
{
    if (code == kSummaryCode)
        return std::make_unique<O_EDataTypeSummary>();
    return O_EstimateData::CreateRecord(code);
}

struct Entry {
    const char* typed;
    long double real;     // what a real field holds afterwards
    const char* integer;  // what a whole-number field shows afterwards; nullptr: refused
};

const Entry kEntries[] = {
    {"2.5", 2.5L, nullptr},
    {"0.25", 0.25L, nullptr},
    {"-1.75", -1.75L, nullptr},
    {"7", 7, "7"},
    {" 12 ", 12, "12"},
    {"3.0", 3, "3"},
    {"1e2", 100, "100"},
    {"4000000000", 4000000000.0L, nullptr},  // beyond a whole-number field's range
};

TEST(EditorFieldEntry, EveryNumericFieldOfEveryPageKeepsWhatIsTyped)
{
    std::vector<int> codes{kSummaryCode};
    for (int code = kGroundCoversCode; code <= kPrecastCode; ++code)
        codes.push_back(code);
    for (int code : codes) {
        const EditorPage* page = EditorPageOf(code);
        ASSERT_NE(page, nullptr) << code;
        for (const EditorField& field : page->fields) {
            if (!field.write || (field.kind != FieldKind::Real && field.kind != FieldKind::Integer))
                continue;
            for (const Entry& e : kEntries) {
                SCOPED_TRACE(field.control.toStdString() + " <- \"" + e.typed + "\"");
                auto record = recordFor(code);
                const QString before = field.read(*record);
                const QString problem = FieldEntryProblem(field, e.typed);
                if (field.kind == FieldKind::Real) {
                    EXPECT_EQ(problem, QString());
                    field.write(*record, e.typed);
                    EXPECT_EQ(field.read(*record), FormatReal(e.real));
                } else if (!e.integer) {
                    EXPECT_EQ(problem, QString("Enter a whole number"));
                    EXPECT_EQ(field.read(*record), before);
                } else {
                    EXPECT_EQ(problem, QString());
                    field.write(*record, e.typed);
                    EXPECT_EQ(field.read(*record), QString(e.integer));
                }
            }
        }
    }
}

class FieldEntryWindow : public EstimateWindow {};

TEST_F(FieldEntryWindow, AFractionalQuantityIsRefusedWhenTheFieldIsLeft)
{
    open();
    newRecord(kSitePreparationCode);
    type("ED_T11Description1", "Topsoil");
    type("ED_T11Quantity1", "4");
    type("ED_T11MCost1", "30");
    const QString total = text("ED_T11Total");

    type("ED_T11Quantity1", "2.5");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Enter a whole number");
    EXPECT_EQ(ui.messages[0].icon, MsgIcon::Warning);
    EXPECT_EQ(text("ED_T11Quantity1"), QString("4"));
    EXPECT_EQ(text("ED_T11Total"), total);
    auto& r = static_cast<O_EDataType11&>(*w->State().Current());
    EXPECT_EQ(r.Materials[0].Quantity, 4);

    // Hours hold a real number: the decimal is taken.
    type("ED_T11Equipment1", "Loader");
    type("ED_T11Hours1", "2.5");
    type("ED_T11ECost1", "40");
    EXPECT_EQ(r.Equipment[0].Hours, 2.5L);
    EXPECT_EQ(text("ED_T11ESub1"), money(100));
    EXPECT_EQ(ui.messages.size(), 1u);
}

} // namespace
