#include "pages/items/item_row_rules.h"

#include <gtest/gtest.h>

namespace {

using namespace setup::items;

struct RowCase {
    const char* name;
    unsigned long itemType;
    unsigned long checkState;
    bool installed;
    int mark;
};

class RowMarkTest : public ::testing::TestWithParam<RowCase> {};

TEST_P(RowMarkTest, GivesTheMarkOrNoRow) {
    const RowCase& c = GetParam();
    EXPECT_EQ(RowMark(c.itemType, c.checkState, c.installed), c.mark);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RowMarkTest,
    ::testing::Values(
        // No filter: the check state decides; NO and ALL are never offered.
        RowCase{"plain_no", 0x000, kCheckNo, false, kNoRow}, RowCase{"plain_all", 0x000, kCheckAll, false, kNoRow},
        RowCase{"plain_chk", 0x000, kCheckChk, false, kRowChecked},
        RowCase{"plain_unchk", 0x000, kCheckUnchk, true, kRowUnchecked},
        RowCase{"plain_gray", 0x000, kCheckGrayChk, false, kRowFixed},
        RowCase{"plain_unknown", 0x000, 9, false, kRowUnchecked},
        // A forced mark without a list filter changes nothing.
        RowCase{"normal_forced", 0x020, kCheckUnchk, false, kRowUnchecked},
        // INST: installed items only.
        RowCase{"inst_not_installed", 0x001, kCheckChk, false, kNoRow},
        RowCase{"inst_installed", 0x001, kCheckChk, true, kRowChecked},
        RowCase{"inst_installed_forced_unchk", 0x011, kCheckChk, true, kRowUnchecked},
        // NOT_INST: items that are not installed only.
        RowCase{"not_inst_installed", 0x002, kCheckUnchk, true, kNoRow},
        RowCase{"not_inst_forced_chk", 0x022, kCheckUnchk, false, kRowChecked},
        RowCase{"not_inst_all_unforced", 0x002, kCheckAll, false, kNoRow},
        // ALL with UNCHK lists every item unchecked, also ALL and NO items.
        RowCase{"all_unchk_on_all", 0x013, kCheckAll, true, kRowUnchecked},
        RowCase{"all_unchk_on_no", 0x013, kCheckNo, false, kRowUnchecked},
        RowCase{"all_chk_on_gray", 0x023, kCheckGrayChk, false, kRowChecked},
        RowCase{"all_unforced_gray", 0x003, kCheckGrayChk, false, kRowFixed},
        // The mode bits do not change the mark (the mode check comes before).
        RowCase{"uninstall_mode", 0x113, kCheckUnchk, true, kRowUnchecked}),
    [](const ::testing::TestParamInfo<RowCase>& info) { return std::string(info.param.name); });

TEST(ItemMode, FromTheModeBits) {
    EXPECT_EQ(ModeOf(0x000), ItemMode::Install);
    EXPECT_EQ(ModeOf(0x112), ItemMode::Uninstall);
    EXPECT_EQ(ModeOf(0x221), ItemMode::Reinstall);
    EXPECT_EQ(ModeOf(0x300), ItemMode::Install);  // no such mode: install
}

struct NextCase {
    const char* name;
    int mark;
    unsigned long checkState;
    unsigned long setupType;
    bool selected;
    unsigned long after;
};

class SelectionOnNextTest : public ::testing::TestWithParam<NextCase> {};

TEST_P(SelectionOnNextTest, CopiesTheMarkIntoTheItem) {
    const NextCase& c = GetParam();
    NEXT_SELECTION next = SelectionOnNext(c.mark, c.checkState, c.setupType);
    EXPECT_EQ(next.selected, c.selected);
    EXPECT_EQ(next.checkState, c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SelectionOnNextTest,
    ::testing::Values(
        // A user-checked UNCHK item becomes CHK; an unchecked CHK item becomes UNCHK.
        NextCase{"unchk_checked", kRowChecked, kCheckUnchk, 1, true, kCheckChk},
        NextCase{"chk_unchecked", kRowUnchecked, kCheckChk, 1, false, kCheckUnchk},
        NextCase{"gray_fixed", kRowFixed, kCheckGrayChk, 1, true, kCheckGrayChk},
        // An ALL item listed unchecked (forced mark) is still installed in an install run...
        NextCase{"all_unchecked_install", kRowUnchecked, kCheckAll, 1, true, kCheckAll},
        // ... but not in a removal.
        NextCase{"all_unchecked_uninstall", kRowUnchecked, kCheckAll, 2, false, kCheckAll},
        NextCase{"unchk_unchecked", kRowUnchecked, kCheckUnchk, 1, false, kCheckUnchk}),
    [](const ::testing::TestParamInfo<NextCase>& info) { return std::string(info.param.name); });

TEST(SelectedWithoutRow, AlwaysInstalledItemsInAnInstallRun) {
    EXPECT_TRUE(SelectedWithoutRow(0x000, kCheckAll, false, 1));
    EXPECT_TRUE(SelectedWithoutRow(0x000, kCheckAll, true, 1));
    EXPECT_FALSE(SelectedWithoutRow(0x000, kCheckAll, false, 2));   // a removal
    EXPECT_FALSE(SelectedWithoutRow(0x100, kCheckAll, false, 1));   // an uninstall page
    EXPECT_FALSE(SelectedWithoutRow(0x000, kCheckNo, false, 1));
    EXPECT_FALSE(SelectedWithoutRow(0x000, kCheckChk, false, 1));   // listed items decide by their row
    EXPECT_FALSE(SelectedWithoutRow(0x002, kCheckAll, true, 1));    // NOT_INST leaves installed ones alone
    EXPECT_TRUE(SelectedWithoutRow(0x002, kCheckAll, false, 1));
    EXPECT_FALSE(SelectedWithoutRow(0x001, kCheckAll, false, 1));   // INST: only installed ones
}

TEST(RowDescription, ByTheRunsSetupType) {
    ITEM_DATA item;
    item.displayName = "Driver";
    item.installDescription = "Installs %s now";
    item.removeDescription = "Removes %s";
    item.repairDescription = "Repairs %s and %s %d";
    EXPECT_EQ(RowDescription(item, 1), "Installs Driver now");
    EXPECT_EQ(RowDescription(item, 2), "Removes Driver");
    // Only the first "%s" is the name; other conversions stay text (never read missing arguments).
    EXPECT_EQ(RowDescription(item, 4), "Repairs Driver and %s %d");
    EXPECT_EQ(RowDescription(item, 6), "");
    EXPECT_EQ(RowDescription(item, 0), "");
    item.installDescription.clear();
    EXPECT_EQ(RowDescription(item, 1), "");
}

}  // namespace
