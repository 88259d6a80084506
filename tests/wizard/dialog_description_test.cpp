// Dialog descriptions read from a real configure file: the look-up chains page -> base ->
// DLG_COMMON, the own-rectangle mark, the objects list, and what bad values come to.
#include "wizard/dialog_description.h"

#include "environment/profile_set.h"
#include "support/file_text.h"
#include "support/scratch_folder.h"
#include "wizard/fixed_control.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace setup::wizard;

namespace {

// Written as kxinst.kxi in SetUp and read through set_ by every fixture test. DLG_COMMON is the
// last stop of each look-up chain and COMMON_PAGE is the base that BASE_ON names. Each NORMAL.* or
// CUSTOM.* section is one page case. NEXT.* and DESC.* are the sections that the FIXED_NEXT and
// NORMAL_DESC keys of a page point to.
constexpr const char* kConfigure =
    "[DLG_COMMON]\n"
    "CAPTION = Common caption\n"
    "DLG_RECT = 0, 0, 500, 400\n"
    "DLG_POS_TYPE = FREE\n"
    "[COMMON_PAGE]\n"
    "CAPTION = Base caption\n"
    "BACK_BMP = BASE_BMP\n"
    "STRETCH_BACK_BMP = 1\n"
    "DLG_RECT = 0, 0, 640, 480\n"
    "BLOCK_CANCEL = 1\n"
    "ITEM_TYPE = INST CHK\n"
    "NUM_OF_OBJ = 2\n"
    "OBJ_0 = STATIC.BASE0\n"
    "OBJ_1 = BUTTON.BASE1\n"
    "FIXED_NEXT = NEXT.BASE\n"
    "[NORMAL.BASED]\n"
    "BASE_ON = COMMON_PAGE\n"
    "[NORMAL.OVERRIDE]\n"
    "BASE_ON = COMMON_PAGE\n"
    "CAPTION = Own caption\n"
    "OBJ_1 = LINK.OWN1\n"
    "DLG_RECT = 10, 20, 110, 220\n"
    "[NORMAL.PLAIN]\n"
    "NUM_OF_OBJ = 0\n"
    "[NORMAL.FULL]\n"
    "DLG_POS_TYPE = full_screen\n"
    "NUM_OF_OBJ = 1\n"
    "OBJ_0 = STATIC.A\n"
    "[NORMAL.CENTRED]\n"
    "DLG_POS_TYPE = middle\n"
    "[CUSTOM.UNINST]\n"
    "ITEM_TYPE = NOT_INST, UNCHK, TYPE_UNIN\n"
    "BLOCK_CANCEL = 1\n"
    "[NORMAL.GARBAGE_RECT]\n"
    "DLG_RECT = a, b, c\n"
    "[NORMAL.INVERTED_RECT]\n"
    "BASE_ON = COMMON_PAGE\n"
    "DLG_RECT = 300, 300, 10, 10\n"
    "[NORMAL.ZERO_RECT]\n"
    "DLG_RECT = 0, 0, 0, 0\n"
    "[NORMAL.HUGE_COUNT]\n"
    "NUM_OF_OBJ = 2000000000\n"
    "OBJ_0 = STATIC.H0\n"
    "OBJ_2 = STATIC.H2\n"
    "OBJ_02 = STATIC.NOT_A_NUMBER\n"
    "[NORMAL.NEGATIVE_COUNT]\n"
    "NUM_OF_OBJ = -1\n"
    "OBJ_0 = STATIC.N0\n"
    "[NORMAL.SHORT_COUNT]\n"
    "NUM_OF_OBJ = 3\n"
    "OBJ_0 = STATIC.S0\n"
    "OBJ_2 = STATIC.S2\n"
    "OBJ_3 = STATIC.S3\n"
    "[NORMAL.SELF_BASED]\n"
    "BASE_ON = NORMAL.SELF_BASED\n"
    "NUM_OF_OBJ = 0\n"
    "[NORMAL.MISSING_BASE]\n"
    "BASE_ON = NO_SUCH_SECTION\n"
    "NUM_OF_OBJ = 0\n"
    "[NEXT.BASE]\n"
    "CMD_TYPE = CT_OPEN_DLG\n"
    "CMD_PARAM1 = NORMAL.NEXT\n"
    "CMD_PARAM2 = NORMAL.SKIP\n"
    "NAME = &Next\n"
    "[NORMAL.FIXED]\n"
    "NUM_OF_OBJ = 0\n"
    "FIXED_NEXT = NEXT.NO_POSITION\n"
    "NORMAL_DESC = DESC.COLOURED\n"
    "FIXED_BTN_MODAL_OK = MISSING.SECTION\n"
    "[NEXT.NO_POSITION]\n"
    "SIZE = 80, 24\n"
    "ENABLE = 0\n"
    "CMD_TYPE = CT_OPEN_DLG\n"
    "CMD_PARAM1 = NORMAL.ONLY\n"
    "[NORMAL.WORDS]\n"
    "NUM_OF_OBJ = 0\n"
    "FIXED_NEXT = NEXT.WORDS\n"
    "[NEXT.WORDS]\n"
    "POSITION = left, top\n"
    "SIZE = 80, high\n"
    "BACK_COLOR = red\n"
    "NAME = Next\n"
    "[DESC.COLOURED]\n"
    "POSITION = 5, 6\n"
    "NAME = Describe\n"
    "BACK_COLOR = 255, 0, 0\n";

// One row of the look-up table: the section to read, every field of DIALOG_DESCRIPTION it must
// yield, and what the call itself must report.
struct DescriptionCase {
    const char* section;
    const char* caption;
    const char* bitmap;
    PROFILE_RECT rect;
    bool ownRect;
    PositionType position;
    bool blockCancel;
    unsigned long itemType;
    std::vector<std::string> objects;
    // Expected return of ReadDialogDescription. In the table it is true exactly where NUM_OF_OBJ
    // is found on the page or its base, even where the count is then refused
    // (NORMAL.NEGATIVE_COUNT). It is false where only DLG_COMMON or nothing is left.
    bool countFound;
    // Expected number of lines the read appends to problems_. Read clears the list first, so this
    // counts one section's read only.
    std::size_t problems;
};

// Puts each problem on its own line, so a failed count check prints what was actually reported.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// Every test gets a new scratch folder holding the configure text and a small string file, opened
// into set_ before the test body runs.
class DialogDescriptionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // ASSERT_TRUE in SetUp ends the test at once if the folder is missing, before any file is
        // written into it.
        ASSERT_TRUE(scratch_.Created());
        test_support::WriteBytes(scratch_.File("kxinst.kxi"), kConfigure);
        test_support::WriteBytes(scratch_.File("lang.str"), "[MESSAGES]\nMSG_X = x\n");
        // The configure file is passed for both of the first two paths. The string file carries
        // one message only, since these tests read dialog keys and no texts.
        set_.Open(scratch_.File("kxinst.kxi").c_str(), scratch_.File("kxinst.kxi").c_str(),
                  scratch_.File("lang.str").c_str(), false);
    }
    // Reads one section with "Program" as the program name, which becomes the caption when no
    // section in the chain has CAPTION. problems_ is cleared first so each read is judged alone.
    // The return value goes to result only when a pointer is given.
    DIALOG_DESCRIPTION Read(const std::string& section, bool* result = nullptr) {
        DIALOG_DESCRIPTION description;
        problems_.clear();
        const bool read = ReadDialogDescription(set_, section, "Program", description, problems_);
        if (result) *result = read;
        return description;
    }

    test_support::ScratchFolder scratch_{"dlgdesc"};
    CProfileSet set_;
    std::vector<std::string> problems_;
};

TEST_F(DialogDescriptionTest, LookUpChainsAndDefaults) {
    // Copies of the DLG_RECT values of DLG_COMMON and COMMON_PAGE, the two rectangles a page can
    // fall back to.
    const PROFILE_RECT common{0, 0, 500, 400};
    const PROFILE_RECT base{0, 0, 640, 480};
    // Worked cases. NORMAL.OVERRIDE takes CAPTION and OBJ_1 from itself but BACK_BMP and OBJ_0
    // from COMMON_PAGE, so its objects are STATIC.BASE0 then LINK.OWN1. NORMAL.INVERTED_RECT has
    // right 10 below left 300; this is reported once and passed over, so the base's 640 by 480
    // rectangle is used and keeps the own mark. NORMAL.ZERO_RECT is passed over without a report,
    // leaving DLG_COMMON's rectangle and no own mark.
    const DescriptionCase cases[] = {
        // Everything from the base section; the base's rectangle is the page's own.
        {"NORMAL.BASED", "Base caption", "BASE_BMP", base, true, PositionType::Free, false, 0x21,
         {"STATIC.BASE0", "BUTTON.BASE1"}, true, 0},
        // The page's own keys win, object by object.
        {"NORMAL.OVERRIDE", "Own caption", "BASE_BMP", {10, 20, 110, 220}, true, PositionType::Free, false, 0x21,
         {"STATIC.BASE0", "LINK.OWN1"}, true, 0},
        // CAPTION and DLG_RECT only in DLG_COMMON: that caption, a size without the own mark.
        {"NORMAL.PLAIN", "Common caption", "", common, false, PositionType::Free, false, 0, {}, true, 0},
        {"NORMAL.FULL", "Common caption", "", common, false, PositionType::FullScreen, false, 0, {"STATIC.A"}, true, 0},
        {"NORMAL.CENTRED", "Common caption", "", common, false, PositionType::Centred, false, 0, {}, false, 0},
        {"CUSTOM.UNINST", "Common caption", "", common, false, PositionType::Free, true, 0x112, {}, false, 0},
        // Bad rectangles are reported and passed over for the next in the chain.
        {"NORMAL.GARBAGE_RECT", "Common caption", "", common, false, PositionType::Free, false, 0, {}, false, 1},
        {"NORMAL.INVERTED_RECT", "Base caption", "BASE_BMP", base, true, PositionType::Free, false, 0x21,
         {"STATIC.BASE0", "BUTTON.BASE1"}, true, 1},
        {"NORMAL.ZERO_RECT", "Common caption", "", common, false, PositionType::Free, false, 0, {}, false, 0},
        // Object counts: only numbers below the count that a key names; "OBJ_02" is not OBJ_2.
        {"NORMAL.HUGE_COUNT", "Common caption", "", common, false, PositionType::Free, false, 0,
         {"STATIC.H0", "STATIC.H2"}, true, 1},
        {"NORMAL.NEGATIVE_COUNT", "Common caption", "", common, false, PositionType::Free, false, 0, {}, true, 1},
        {"NORMAL.SHORT_COUNT", "Common caption", "", common, false, PositionType::Free, false, 0,
         {"STATIC.S0", "STATIC.S2"}, true, 1},
        {"NORMAL.SELF_BASED", "Common caption", "", common, false, PositionType::Free, false, 0, {}, true, 0},
        {"NORMAL.MISSING_BASE", "Common caption", "", common, false, PositionType::Free, false, 0, {}, true, 1},
        // A missing page section: the defaults and no objects.
        {"NORMAL.NOT_THERE", "Common caption", "", common, false, PositionType::Free, false, 0, {}, false, 1},
    };
    // Count cases: NORMAL.HUGE_COUNT keeps OBJ_0 and OBJ_2 and reports one problem.
    // NORMAL.SHORT_COUNT with a count of 3 yields S0 and S2, leaves OBJ_3 out since it is not
    // below the count, and reports one problem. NORMAL.SELF_BASED names itself as base without a
    // report and ends at DLG_COMMON, while NORMAL.MISSING_BASE reports its base. DLG_COMMON's FREE
    // gives Free to a page without its own DLG_POS_TYPE. The unknown word "middle" in
    // NORMAL.CENTRED gives Centred.
    for (const DescriptionCase& c : cases) {
        // Each failure below names the section being checked.
        SCOPED_TRACE(c.section);
        bool result = false;
        // result starts false; Read overwrites it with the call's return.
        const DIALOG_DESCRIPTION d = Read(c.section, &result);
        EXPECT_EQ(d.caption, c.caption);
        EXPECT_EQ(d.backBitmap, c.bitmap);
        EXPECT_EQ(d.rect.left, c.rect.left);
        EXPECT_EQ(d.rect.top, c.rect.top);
        EXPECT_EQ(d.rect.right, c.rect.right);
        EXPECT_EQ(d.rect.bottom, c.rect.bottom);
        EXPECT_EQ(d.ownRect, c.ownRect);
        EXPECT_EQ(d.positionType, c.position);
        EXPECT_EQ(d.blockCancel, c.blockCancel);
        EXPECT_EQ(d.itemType, c.itemType);
        EXPECT_EQ(d.objects, c.objects);
        EXPECT_EQ(result, c.countFound);
        // On a count mismatch the streamed text lists every problem line.
        EXPECT_EQ(problems_.size(), c.problems) << Joined(problems_);
    }
}

// Each message quotes the section in brackets, the raw value where there is one, and what was done
// instead. Every Read clears problems_, so each ASSERT_EQ sees only the lines of the read just
// before it.
TEST_F(DialogDescriptionTest, ProblemsNameTheSectionAndValue) {
    Read("NORMAL.GARBAGE_RECT");
    ASSERT_EQ(problems_.size(), 1u);
    EXPECT_EQ(problems_[0], "DLG_RECT [a, b, c] of [NORMAL.GARBAGE_RECT] is not a rectangle; ignored");
    Read("NORMAL.NEGATIVE_COUNT");
    ASSERT_EQ(problems_.size(), 1u);
    EXPECT_EQ(problems_[0], "NUM_OF_OBJ of [NORMAL.NEGATIVE_COUNT] is not a count (-1); no objects");
    Read("NORMAL.NOT_THERE");
    ASSERT_EQ(problems_.size(), 1u);
    EXPECT_EQ(problems_[0], "Dialog section [NORMAL.NOT_THERE] not found");
}

// STRETCH_BACK_BMP = 1 is only in COMMON_PAGE, so NORMAL.BASED gets it through BASE_ON.
// NORMAL.PLAIN has no base and DLG_COMMON has no such key, so the flag stays false.
TEST_F(DialogDescriptionTest, StretchFlagComesAlongTheChain) {
    EXPECT_TRUE(Read("NORMAL.BASED").stretchBackBitmap);
    EXPECT_FALSE(Read("NORMAL.PLAIN").stretchBackBitmap);
}

// bare.kxi has no DLG_COMMON and no base, so every value falls to its default: the caption is the
// program name passed in, the position is Centred and there is no own rectangle. The call still
// returns true because the page has NUM_OF_OBJ. A separate CProfileSet leaves the fixture's set_
// as it is; lang.str from SetUp is reused.
TEST_F(DialogDescriptionTest, CaptionDefaultsToTheProgramName) {
    test_support::WriteBytes(scratch_.File("bare.kxi"), "[NORMAL.X]\nNUM_OF_OBJ = 0\n");
    CProfileSet bare;
    bare.Open(scratch_.File("bare.kxi").c_str(), scratch_.File("bare.kxi").c_str(), scratch_.File("lang.str").c_str(),
              false);
    DIALOG_DESCRIPTION description;
    std::vector<std::string> problems;
    EXPECT_TRUE(ReadDialogDescription(bare, "NORMAL.X", "Program", description, problems));
    EXPECT_EQ(description.caption, "Program");
    EXPECT_EQ(description.positionType, PositionType::Centred);
    EXPECT_FALSE(description.ownRect);
    EXPECT_TRUE(problems.empty());
}

// PositionTypeFromText strips surrounding blanks and tabs and ignores case, but the word itself
// must match. "FULL SCREEN" with a blank, like the empty string, falls to Centred.
TEST(PositionTypeTest, WordsInAnyCase) {
    EXPECT_EQ(PositionTypeFromText("FREE"), PositionType::Free);
    EXPECT_EQ(PositionTypeFromText(" free\t"), PositionType::Free);
    EXPECT_EQ(PositionTypeFromText("Full_Screen"), PositionType::FullScreen);
    EXPECT_EQ(PositionTypeFromText("FULL SCREEN"), PositionType::Centred);
    EXPECT_EQ(PositionTypeFromText(""), PositionType::Centred);
}

// NORMAL.BASED has no FIXED_NEXT of its own. The key comes from COMMON_PAGE and points to
// NEXT.BASE, whose CMD_PARAM1 becomes Param(1).
TEST_F(DialogDescriptionTest, FixedControlsFromPageOrBase) {
    const DIALOG_DESCRIPTION based = Read("NORMAL.BASED");
    const FIXED_CONTROL next = ReadFixedControl(set_, based, kFixedNext);
    EXPECT_TRUE(next.present);
    EXPECT_EQ(next.section, "NEXT.BASE");
    EXPECT_EQ(next.command.type, "CT_OPEN_DLG");
    EXPECT_EQ(next.command.Param(1), "NORMAL.NEXT");
    EXPECT_EQ(next.name, "&Next");
    EXPECT_TRUE(next.enabled);  // no ENABLE: enabled
    EXPECT_FALSE(next.hasPosition);

    // NEXT.NO_POSITION has SIZE but no POSITION, and its ENABLE = 0 turns the button off.
    const DIALOG_DESCRIPTION fixed = Read("NORMAL.FIXED");
    const FIXED_CONTROL noPosition = ReadFixedControl(set_, fixed, kFixedNext);
    EXPECT_FALSE(noPosition.hasPosition);  // keeps the template's place
    EXPECT_TRUE(noPosition.hasSize);
    EXPECT_EQ(noPosition.size.cx, 80);
    EXPECT_FALSE(noPosition.enabled);
    // NORMAL_DESC points to DESC.COLOURED. BACK_COLOR 255, 0, 0 gives 0x0000FF because a Windows
    // COLORREF keeps red in its lowest byte.
    const FIXED_CONTROL desc = ReadFixedControl(set_, fixed, kNormalDesc);
    EXPECT_TRUE(desc.hasPosition);
    EXPECT_EQ(desc.position.x, 5);
    EXPECT_TRUE(desc.hasBackColor);
    EXPECT_EQ(desc.backColor, 0x0000FFul);
    EXPECT_EQ(desc.name, "Describe");
    EXPECT_TRUE(desc.command.Empty());  // a section without CMD_TYPE gives no command

    // A key naming a missing section: shown, but no command; a missing key: hidden.
    const FIXED_CONTROL missingSection = ReadFixedControl(set_, fixed, kFixedModalOk);
    EXPECT_TRUE(missingSection.present);
    EXPECT_TRUE(missingSection.command.Empty());
    EXPECT_FALSE(ReadFixedControl(set_, fixed, kFixedModalCancel).present);
}

// In NEXT.WORDS the values of POSITION, SIZE and BACK_COLOR are refused and their has-flags stay
// false, while NAME, which needs no number, is read. Each refused line is kept as "KEY = value" in
// the section's order, so it can be reported.
TEST_F(DialogDescriptionTest, FixedControlValuesThatAreNoNumbersAreNotUsedButNamed) {
    // The number reader would take the words as zeros: the Next button in the corner.
    const FIXED_CONTROL words = ReadFixedControl(set_, Read("NORMAL.WORDS"), kFixedNext);
    EXPECT_TRUE(words.present);
    EXPECT_FALSE(words.hasPosition);
    EXPECT_FALSE(words.hasSize);
    EXPECT_FALSE(words.hasBackColor);
    EXPECT_EQ(words.name, "Next");
    EXPECT_EQ(words.unreadable, (std::vector<std::string>{"POSITION = left, top", "SIZE = 80, high", "BACK_COLOR = red"}));
    // DESC.COLOURED holds numbers wherever numbers are expected, so nothing is listed.
    EXPECT_TRUE(ReadFixedControl(set_, Read("NORMAL.FIXED"), kNormalDesc).unreadable.empty());
}

// AlternativeCommand keeps the type, moves the second parameter into the first place and drops the
// rest, so the "x" in the third place is gone too. Without a second parameter the first one stays.
TEST(AlternativeCommandTest, SecondParameterBecomesTheOnlyOne) {
    const CMD_INFO next = MakeCommand("CT_OPEN_DLG", "NORMAL.NEXT", "NORMAL.SKIP", "x");
    const CMD_INFO alternative = AlternativeCommand(next);
    EXPECT_EQ(alternative.type, "CT_OPEN_DLG");
    EXPECT_EQ(alternative.Param(1), "NORMAL.SKIP");
    EXPECT_EQ(alternative.Param(2), "");
    EXPECT_EQ(alternative.Param(3), "");
    const CMD_INFO withoutSecond = MakeCommand("CT_OPEN_DLG", "NORMAL.NEXT");
    EXPECT_EQ(AlternativeCommand(withoutSecond).Param(1), "NORMAL.NEXT");
}

}  // namespace
