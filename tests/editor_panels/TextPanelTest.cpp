// The text panel: the system text choices and the kinds they link to, the
// label index, turning the link off by typing, Refresh, and the link given
// to a text object.

#include "PanelTestSupport.h"
#include "drawing/items/Text.h"
#include "drawing/model/CurrentDrawing.h"
#include "editor/panels/TFS_Alpha.h"
#include "support/TestNames.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>

using paneltest::Panels;
using P = OL_SubFormControl;

namespace {

class TextPanelTest : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse, so the drawing exists before the
    // panels and outlives them. For the same reason panels must stand before the pointers that are
    // taken from it.
    CurrentDrawingScope drawing;
    Panels panels;
    TFS_Alpha* panel = panels.control.TextPanel();
    QLineEdit* text = panels.find<QLineEdit>(P::Alpha, "ED_Text");
    QComboBox* choice = panels.find<QComboBox>(P::Alpha, "CB_SystemText");
    QSpinBox* index = panels.find<QSpinBox>(P::Alpha, "SE_SystemLabelIndex");
    QToolButton* typedButton = panels.find<QToolButton>(P::Alpha, "SpeedButton1");
    QStringList emitted;

    void SetUp() override
    {
        // A control that was not found is null here, and stopping in SetUp keeps the test bodies
        // from using it.
        ASSERT_TRUE(panel && text && choice && index && typedButton);
        QObject::connect(panel, &TFS_Alpha::textEdited, [this](const QString& t) { emitted << t; });
        LabelList& labels = drawing.drawing().labels;
        // The entries count from 0 while the panel's label index counts from 1, so index 3 means
        // entries[2], which holds "L3" and "Plant 3".
        labels.count = 4;
        for (int i = 0; i < 4; ++i)
            labels.entries[size_t(i)] = {QStringLiteral("L%1").arg(i + 1), QStringLiteral("Plant %1").arg(i + 1)};
        drawing.drawing().info.title = "Smith Garden";
        drawing.drawing().info.project = "Front Yard";
        panels.show(P::Alpha);
    }

    int item(const QString& caption) const { return choice->findText(caption); }

    // The complete state of a text without a link. The choice, the spin box and the three options
    // have to change together, so tests call this instead of checking one of them.
    void expectTyped() const
    {
        EXPECT_EQ(choice->currentText(), "<None>");
        EXPECT_FALSE(index->isEnabled());
        EXPECT_FALSE(panels.options.IsSystemText);
        EXPECT_EQ(panels.options.SystemTextKind, 0);
        // -1 stands for no label even though the spin box still holds a number, as its minimum is
        // 1.
        EXPECT_EQ(panels.options.SystemLabelIndex, -1);
    }
};

TEST_F(TextPanelTest, StartsAsATypedTextWithTheChoicesInOrder)
{
    const QStringList items{"<None>",
                            "Title",
                            "Project",
                            "Date",
                            "Drawn By",
                            "Sheet Number",
                            "Drawing Code",
                            "Scale",
                            "Label List (Label)",
                            "Label List (Description)",
                            "Copyright (Horizontal) - Line1",
                            "Copyright (Horizontal) - Line2",
                            "Copyright (Vertical) - Line1",
                            "Copyright (Vertical) - Line2",
                            "Copyright (Vertical) - Line3",
                            "Copyright (Vertical) - Line4",
                            "Copyright (Vertical) - Line5",
                            "Copyright (Vertical) - Line6"};
    QStringList shown;
    for (int i = 0; i < choice->count(); ++i)
        shown << choice->itemText(i);
    EXPECT_EQ(shown, items);
    EXPECT_FALSE(choice->isEditable());
    EXPECT_EQ(choice->maxVisibleItems(), 20);
    // The range is that of the label list, whose dialog also stops at 90 rows. It does not shrink
    // to the number of labels in the drawing, so an index without a label can be chosen.
    EXPECT_EQ(index->minimum(), 1);
    EXPECT_EQ(index->maximum(), 90);
    EXPECT_EQ(index->value(), 1);
    EXPECT_EQ(panel->size(), QSize(340, 69));
    EXPECT_TRUE(paneltest::hasLabel(*panel, "Label"));
    EXPECT_TRUE(paneltest::hasLabel(*panel, "System Text"));
    expectTyped();
}

// The kind is not the position in the list: counted from 0, "Sheet Number" is item 5 but kind 7,
// and "Scale" is item 7 but kind 12. The cases therefore find the item by its caption.
struct KindCase {
    QString item;
    int kind;
};

class TextPanelKinds : public TextPanelTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(TextPanelKinds, ChoosingAnItemLinksItsKindAndShowsItsText)
{
    const KindCase& c = GetParam();
    // Kinds 14 and 15 are the two label list items, the only ones that take an index; for the rest
    // the spin box stays off and the option stays -1.
    const bool labelKind = c.kind == 14 || c.kind == 15;
    // The spin box is still disabled, but its value can be set from code, and the choice that
    // follows must pick it up. 2 is used because the starting value 1 would also pass if the index
    // were ignored.
    index->setValue(2);
    choice->setCurrentIndex(item(c.item));
    EXPECT_TRUE(panels.options.IsSystemText);
    EXPECT_EQ(panels.options.SystemTextKind, c.kind);
    EXPECT_EQ(index->isEnabled(), labelKind);
    EXPECT_EQ(panels.options.SystemLabelIndex, labelKind ? 2 : -1);
    // Asked of the drawing itself, with the same kind and index that the panel should have used,
    // and cut to 200 characters as the panel does.
    const QString expected = CurrentDrawing::instance().systemLabelText(c.kind, labelKind ? 2 : -1).left(200);
    EXPECT_EQ(text->text(), expected);
    EXPECT_EQ(panels.options.Text, expected);
}

// One case for each item in the list except "<None>", which has a test of its own. A new item
// needs a row here as well as in the list of captions above.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, TextPanelKinds,
    ::testing::Values(KindCase{"Title", 1}, KindCase{"Project", 2}, KindCase{"Date", 3}, KindCase{"Drawn By", 4},
                      KindCase{"Sheet Number", 7}, KindCase{"Drawing Code", 8}, KindCase{"Scale", 12},
                      KindCase{"Label List (Label)", 14}, KindCase{"Label List (Description)", 15},
                      KindCase{"Copyright (Horizontal) - Line1", 16}, KindCase{"Copyright (Horizontal) - Line2", 17},
                      KindCase{"Copyright (Vertical) - Line1", 18}, KindCase{"Copyright (Vertical) - Line2", 19},
                      KindCase{"Copyright (Vertical) - Line3", 20}, KindCase{"Copyright (Vertical) - Line4", 21},
                      KindCase{"Copyright (Vertical) - Line5", 22}, KindCase{"Copyright (Vertical) - Line6", 23}),
    [](const ::testing::TestParamInfo<KindCase>& info) { return caseName(info.param.item, info.index); });

TEST_F(TextPanelTest, LabelIndexThreeGivesTheThirdLabelAndATypedKeyTurnsTheLinkOff)
{
    choice->setCurrentIndex(item("Label List (Label)"));
    EXPECT_EQ(text->text(), "L1");
    index->setValue(3);
    EXPECT_EQ(panels.options.SystemLabelIndex, 3);
    EXPECT_EQ(text->text(), "L3");
    EXPECT_EQ(panels.options.Text, "L3");
    EXPECT_EQ(emitted.last(), "L3");

    text->setFocus();
    // Moves the cursor to the end without selecting, so the typed character is added to "L3" and
    // neither replaces it nor lands inside it.
    text->end(false);
    // Sent as key events because QLineEdit emits textEdited for typing but not for setText. That
    // is what sets a user's change apart from the panel writing a linked text.
    paneltest::type(text, "x");
    EXPECT_EQ(text->text(), "L3x");
    EXPECT_EQ(panels.options.Text, "L3x");
    EXPECT_EQ(emitted.last(), "L3x");
    expectTyped();

    // The spin is off now: changing it changes no text.
    index->setValue(4);
    EXPECT_EQ(text->text(), "L3x");
    expectTyped();
}

TEST_F(TextPanelTest, DescriptionsFollowTheIndex)
{
    index->setValue(4);
    choice->setCurrentIndex(item("Label List (Description)"));
    EXPECT_EQ(text->text(), "Plant 4");
    index->setValue(1);
    EXPECT_EQ(text->text(), "Plant 1");
    // An entry the list does not hold gives an empty text.
    index->setValue(30);
    EXPECT_EQ(text->text(), "");
    // The link stays on with an index beyond the four labels; only the text is empty.
    EXPECT_EQ(panels.options.SystemLabelIndex, 30);
}

TEST_F(TextPanelTest, TheTypedTextButtonTurnsTheLinkOffAndKeepsTheText)
{
    choice->setCurrentIndex(item("Title"));
    ASSERT_EQ(text->text(), "Smith Garden");
    paneltest::click(typedButton);
    expectTyped();
    // Turning the link off does not clear the field, so the last linked text remains as a typed
    // one.
    EXPECT_EQ(text->text(), "Smith Garden");
}

TEST_F(TextPanelTest, ChoosingNoneTurnsTheLinkOff)
{
    choice->setCurrentIndex(item("Label List (Label)"));
    choice->setCurrentIndex(item("<None>"));
    expectTyped();
}

TEST_F(TextPanelTest, RefreshFollowsTheDrawingDataAndLeavesATypedText)
{
    choice->setCurrentIndex(item("Title"));
    drawing.drawing().info.title = "Jones Garden";
    // Emptied so that the comparison below proves that Refresh emitted exactly one signal, with
    // the new title.
    emitted.clear();
    panel->Refresh();
    EXPECT_EQ(text->text(), "Jones Garden");
    EXPECT_EQ(panels.options.Text, "Jones Garden");
    EXPECT_EQ(emitted, QStringList{"Jones Garden"});
    EXPECT_EQ(panels.options.SystemTextKind, 1);

    paneltest::click(typedButton);
    // Writing to the drawing does not tell the panel anything, so Refresh is the step that could
    // bring this title in. With the link off it must not.
    drawing.drawing().info.title = "Brown Garden";
    panel->Refresh();
    EXPECT_EQ(text->text(), "Jones Garden");
    expectTyped();
}

TEST_F(TextPanelTest, AScaleChangeRefreshesTheScaleTextEvenWhenHidden)
{
    choice->setCurrentIndex(item("Scale"));
    const QString before = text->text();
    panels.show(P::Circle);
    drawing.drawing().info.scaleDenominator = 250;
    // The system is unchanged (false), so the length panels are left alone, yet the linked scale
    // text must still follow the new denominator although the circle panel is the one showing.
    panels.control.ScaleChanged(false, 0);
    // Guards against a drawing that already stood at 250, where the next check would pass without
    // any refresh.
    EXPECT_NE(text->text(), before);
    EXPECT_EQ(text->text(), ScaleSentence(0, 250));
    EXPECT_EQ(panels.options.Text, ScaleSentence(0, 250));
}

TEST_F(TextPanelTest, ApplyToGivesTheLinkToTheTextObject)
{
    OL_Alpha object;
    index->setValue(3);
    choice->setCurrentIndex(item("Label List (Description)"));
    panel->ApplyTo(object);
    EXPECT_EQ(object.IsSystemText, 1);
    EXPECT_EQ(object.SystemTextKind, 15);
    EXPECT_EQ(object.SystemLabelIndex, 3);

    text->setFocus();
    paneltest::type(text, "a");
    // Applied to the same object again, so the old link has to be overwritten: kind 15 becomes 0
    // and index 3 becomes -1. Skipping the fields of an unlinked text would leave the stale link
    // in place.
    panel->ApplyTo(object);
    EXPECT_EQ(object.IsSystemText, 0);
    EXPECT_EQ(object.SystemTextKind, 0);
    EXPECT_EQ(object.SystemLabelIndex, -1);
}

TEST_F(TextPanelTest, TypedTextIsWrittenAtOnceAndKeptToTwoHundredCharacters)
{
    text->setFocus();
    paneltest::type(text, "Pond");
    EXPECT_EQ(panels.options.Text, "Pond");
    EXPECT_EQ(emitted.last(), "Pond");
    // Set in one go instead of typed, so the limit must hold for text from code too: of 250
    // characters, 200 reach the option.
    text->setText(QString(250, 'w'));
    EXPECT_EQ(panels.options.Text.size(), 200);
}

} // namespace
