// The check-box list's row rules: clicks in both modes, fixed rows, selection following,
// "check all", stable two-way sorting and the capacity.
#include "controls/check_rows.h"

#include "common/ansi_text.h"

#include <gtest/gtest.h>

#include <vector>

using namespace setup::controls;

namespace {

ROW_RECORD Row(const char* text, std::uint16_t state, std::uint32_t value = 0) {
    ROW_RECORD r;
    r.text[0] = text;
    r.state = state;
    r.value = value;
    return r;
}

std::vector<std::uint16_t> States(const CCheckRows& rows) {
    std::vector<std::uint16_t> s;
    for (int i = 0; i < rows.Count(); ++i) s.push_back(rows.Get(i)->state);
    return s;
}

CCheckRows Make(bool checkBoxes, std::vector<std::uint16_t> states) {
    CCheckRows rows;
    rows.Init(states.size(), checkBoxes);
    for (std::uint16_t s : states) rows.Add(Row("x", s));
    return rows;
}

using S = std::vector<std::uint16_t>;

TEST(CheckRowsTest, ClickInBothModes) {
    struct Case {
        bool checkBoxes;
        S before;
        int row;
        S after;
    } cases[] = {
        {true, {0, 1, 0}, 0, {1, 1, 0}},   // check one more
        {true, {0, 1, 0}, 1, {0, 0, 0}},   // a checked row unchecks
        {true, {2, 3, 0}, 0, {2, 3, 0}},   // fixed rows keep their state
        {true, {2, 3, 0}, 1, {2, 3, 0}},
        {false, {0, 1, 0}, 2, {0, 0, 1}},  // single choice: the check moves
        {false, {0, 1, 0}, 1, {0, 1, 0}},  // and a checked row stays checked
        {false, {3, 1, 0}, 2, {3, 0, 1}},  // a fixed row keeps its check
        {false, {0, 1, 0}, 5, {0, 1, 0}},  // outside the rows: nothing
    };
    for (const Case& c : cases) {
        CCheckRows rows = Make(c.checkBoxes, c.before);
        EXPECT_EQ(rows.Click(c.row), c.row < rows.Count());
        EXPECT_EQ(States(rows), c.after) << (c.checkBoxes ? "check" : "single") << " row " << c.row;
    }
}

TEST(CheckRowsTest, CheckedRowFollowsSelectionInSingleChoice) {
    CCheckRows single = Make(false, {1, 0, 0, 3});
    single.FollowSelection(2);
    EXPECT_EQ(States(single), (S{0, 0, 1, 3}));
    single.FollowSelection(3);  // a fixed row takes no check away from the others
    EXPECT_EQ(States(single), (S{0, 0, 1, 3}));
    EXPECT_EQ(single.GetCheckedRow(), 2);

    CCheckRows boxes = Make(true, {1, 0});
    boxes.FollowSelection(1);
    EXPECT_EQ(States(boxes), (S{1, 0}));
}

TEST(CheckRowsTest, CheckAllLeavesFixedRows) {
    CCheckRows rows = Make(true, {0, 1, 2, 3});
    rows.CheckAll(false);
    EXPECT_EQ(States(rows), (S{0, 0, 2, 3}));
    rows.CheckAll(true);
    EXPECT_EQ(States(rows), (S{1, 1, 2, 3}));
    EXPECT_EQ(rows.GetCheckedRow(), 1);  // the last row with state 1
    rows.CheckAll(false);
    EXPECT_EQ(rows.GetCheckedRow(), -1);
}

TEST(CheckRowsTest, CapacityLimitsRows) {
    CCheckRows rows;
    rows.Init(2, true);
    EXPECT_TRUE(rows.Add(Row("a", 0)));
    EXPECT_TRUE(rows.Add(Row("b", 0)));
    EXPECT_FALSE(rows.Add(Row("c", 0)));
    EXPECT_EQ(rows.Count(), 2);
    EXPECT_EQ(rows.Get(2), nullptr);
    EXPECT_EQ(rows.Get(-1), nullptr);
    rows.Clear();
    EXPECT_EQ(rows.Count(), 0);
}

std::vector<std::uint32_t> Values(const CCheckRows& rows) {
    std::vector<std::uint32_t> v;
    for (int i = 0; i < rows.Count(); ++i) v.push_back(rows.Get(i)->value);
    return v;
}

TEST(CheckRowsTest, SortingFlipsAndIsStable) {
    CCheckRows rows;
    rows.Init(5, true);
    rows.Add(Row("b", 1, 1));
    rows.Add(Row("a", 0, 2));
    rows.Add(Row("B", 3, 3));  // upper case sorts first: byte order
    rows.Add(Row("a", 2, 4));
    rows.Add(Row("\xE0", 0, 5));  // a high byte sorts last
    rows.Get(0)->description = "first";
    rows.SortBy(0);
    EXPECT_EQ(Values(rows), (std::vector<std::uint32_t>{3, 2, 4, 1, 5}));
    EXPECT_EQ(States(rows), (S{3, 0, 2, 1, 0}));  // records move with their rows
    EXPECT_EQ(rows.Get(3)->description, "first");
    rows.SortBy(0);
    EXPECT_EQ(Values(rows), (std::vector<std::uint32_t>{5, 1, 2, 4, 3}));  // equal texts keep their order
    rows.SortBy(7);  // not a sortable column
    EXPECT_EQ(Values(rows), (std::vector<std::uint32_t>{5, 1, 2, 4, 3}));
    rows.Clear();  // directions start over
    rows.Add(Row("b", 0, 1));
    rows.Add(Row("a", 0, 2));
    rows.SortBy(0);
    EXPECT_EQ(Values(rows), (std::vector<std::uint32_t>{2, 1}));
}

TEST(CheckRowsTest, TooltipKeepsDoubleByteCharactersWhole) {
    EXPECT_EQ(TooltipText("short"), "short");
    EXPECT_EQ(TooltipText(std::string(100, 'x')), std::string(80, 'x'));
    setup::text::UseCodePage(932);
    std::string text = std::string(79, 'x') + "\x82\xA0" + "tail";
    EXPECT_EQ(TooltipText(text), std::string(79, 'x'));
    setup::text::UseCodePage(0);
}

TEST(CheckRowsTest, ImageBitmapByMode) {
    EXPECT_STREQ(CheckImageName(true, false), "CHECK_BMP");
    EXPECT_STREQ(CheckImageName(true, true), "CHECK_BMP_R");
    EXPECT_STREQ(CheckImageName(false, true), "RADIO_BMP");
}

}  // namespace
