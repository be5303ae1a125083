// The length boxes of the fixed length and parallel line panels: what the
// user types is read as a length, and a negative one becomes 0.1 at once.

#include "PanelTestSupport.h"

#include <QLineEdit>

using paneltest::Panels;
using P = OL_SubFormControl;

namespace {

struct LengthCase {
    int panel;
    QString typed;
    QString shown;
};

class LengthBoxTest : public ::testing::TestWithParam<LengthCase> {};

TEST_P(LengthBoxTest, ShowsAndFeedsWhatIsTypedUnlessNegative)
{
    const LengthCase& c = GetParam();
    Panels panels;
    panels.show(c.panel);
    auto* box = panels.find<QLineEdit>(c.panel, "ED_FixedLength");
    auto* units = panels.find<QLineEdit>(c.panel, "ED_FixedUnits");
    ASSERT_TRUE(box && units);
    EXPECT_EQ(box->text(), "1");
    EXPECT_EQ(units->text(), "(m)");
    EXPECT_TRUE(units->isReadOnly());

    // The box starts with "1", so it is emptied first; otherwise the typed text would be mixed
    // with the old.
    box->setFocus();
    box->selectAll();
    paneltest::key(box, Qt::Key_Delete);
    paneltest::type(box, c.typed);
    EXPECT_EQ(box->text(), c.shown);
    // Both panels have a box named ED_FixedLength, but each feeds its own option. The option gets
    // the text as it stands, so after "-" or "abc" it holds no number, and its readers have to
    // cope with that.
    const QString& field = c.panel == P::Plot ? panels.options.FixedLength : panels.options.ParallelDistance;
    EXPECT_EQ(field, c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    TypedLengths, LengthBoxTest,
    ::testing::Values(LengthCase{P::Plot, "-2", "0.1"}, LengthCase{P::Plot, "2.5", "2.5"},
                      LengthCase{P::Plot, "-", "-"},  // not a number yet: counts as 0
                      LengthCase{P::Plot, "abc", "abc"}, LengthCase{P::Plot, "0", "0"},
                      LengthCase{P::Plot, "-0.001", "0.1"}, LengthCase{P::ParallelLine, "-2", "0.1"},
                      LengthCase{P::ParallelLine, "0.75", "0.75"}, LengthCase{P::ParallelLine, "1e-2", "1e-2"}),
    [](const ::testing::TestParamInfo<LengthCase>& info) { return "case" + std::to_string(info.index); });

TEST(LengthBox, ANegativeTextSetByProgramIsReplacedToo)
{
    Panels panels;
    auto* box = panels.find<QLineEdit>(P::ParallelLine, "ED_FixedLength");
    // setText() is no key press, so this passes only if the replacement hangs on the change of the
    // text and not on typing. The panel is not shown first either: box and option are linked
    // before that.
    box->setText("-4");
    EXPECT_EQ(box->text(), "0.1");
    EXPECT_EQ(panels.options.ParallelDistance, "0.1");
}

} // namespace
