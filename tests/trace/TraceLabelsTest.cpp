/*
 * Pins the order in which NextLabel and PreviousLabel step: A to Z, AA to ZZ, AAA to ZZZ. Two
 * tables of single steps cover the carries and the ends, and a long walk then strings the steps
 * together and retraces them. The functions undo each other inside the sequence but not at its
 * ends.
 */
#include "trace/TraceLabels.h"

#include "support/TestNames.h"

#include <gtest/gtest.h>

namespace {

// In both suites before is the text passed in and after the expected result, so for PreviousLabel
// after holds the earlier label.
struct LabelStep {
    const char* before;
    const char* after;
};

class NextLabelSteps : public ::testing::TestWithParam<LabelStep> {};

TEST_P(NextLabelSteps, GivesTheFollowingLabel)
{
    EXPECT_EQ(NextLabel(GetParam().before), QString(GetParam().after));
}

// Letters carry like digits: AZ gives BA, and a full ZZ grows to AAA. ZZZ wraps to A.
INSTANTIATE_TEST_SUITE_P(Labels, NextLabelSteps,
                         ::testing::Values(LabelStep{"", "A"}, LabelStep{"A", "B"}, LabelStep{"Y", "Z"},
                                           LabelStep{"Z", "AA"}, LabelStep{"AA", "AB"}, LabelStep{"AZ", "BA"},
                                           LabelStep{"YZ", "ZA"}, LabelStep{"ZZ", "AAA"},
                                           LabelStep{"AAZ", "ABA"}, LabelStep{"AZZ", "BAA"},
                                           LabelStep{"ZZZ", "A"},
                                           // Texts that are not labels start the labels again.
                                           LabelStep{"a", "A"}, LabelStep{"A1", "A"}, LabelStep{"ABCD", "A"}),
                         [](const auto& info) { return caseName(info.param.before, info.index); });

class PreviousLabelSteps : public ::testing::TestWithParam<LabelStep> {};

TEST_P(PreviousLabelSteps, GivesTheLabelBefore)
{
    EXPECT_EQ(PreviousLabel(GetParam().before), QString(GetParam().after));
}

// A has no predecessor and stays A; a text that is not a label comes back unchanged.
INSTANTIATE_TEST_SUITE_P(Labels, PreviousLabelSteps,
                         ::testing::Values(LabelStep{"A", "A"}, LabelStep{"B", "A"}, LabelStep{"AA", "Z"},
                                           LabelStep{"AB", "AA"}, LabelStep{"BA", "AZ"}, LabelStep{"ZA", "YZ"},
                                           LabelStep{"AAA", "ZZ"}, LabelStep{"ABA", "AAZ"},
                                           LabelStep{"", ""}, LabelStep{"a1", "a1"}),
                         [](const auto& info) { return caseName(info.param.before, info.index); });

TEST(Labels, CountFromAThroughTheTwoLetterLabels)
{
    QString label;
    std::vector<QString> labels;
    // 26 one-letter and 26 x 26 = 676 two-letter labels make 702, so step 703 reaches AAA.
    for (int i = 0; i < 703; ++i) {
        label = NextLabel(label);
        labels.push_back(label);
    }
    EXPECT_EQ(labels[0], "A");
    EXPECT_EQ(labels[25], "Z");
    EXPECT_EQ(labels[26], "AA");   // 27th
    EXPECT_EQ(labels[52], "BA");   // 53rd
    EXPECT_EQ(labels[701], "ZZ");  // 702nd
    EXPECT_EQ(labels[702], "AAA");
    // Stepping back retraces every label.
    for (size_t i = labels.size() - 1; i > 0; --i)
        ASSERT_EQ(PreviousLabel(labels[i]), labels[i - 1]) << labels[i].toStdString();
}

} // namespace
