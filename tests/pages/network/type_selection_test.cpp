// The type selection page in a real window: the radio a person leaves checked decides which
// parameter of the page's Next command the wizard gets, and the configuration is not changed
// by it.
#include "pages/network/type_selection.h"

#include "pages/copy/page_fixture.h"
#include "pages/network/type_selection_ids.h"
#include "wizard/fixed_control.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace page_test;

namespace {

// Five radios (the first with a colour of its own) and a Next command with five parameters;
// pages where the start choice lies on a hidden radio or beyond the radios, and one whose Next
// command has only the framework's three parameters.
const char* const kConfigure =
    "[SELECT_TYPE.CHOICE]\nDLG_RECT = 0,0,640,420\nNUM_OF_OBJ = 0\nFIXED_NEXT = NEXT.CHOICE\n"
    "FIXED_RADIO_0 = RADIO.LOCAL\nFIXED_RADIO_1 = RADIO.NETWORK\nFIXED_RADIO_2 = RADIO.SHARED\n"
    "FIXED_RADIO_3 = RADIO.FOURTH\nFIXED_RADIO_4 = RADIO.FIFTH\n"
    "[NEXT.CHOICE]\nPOSITION = 520,370\nSIZE = 100,26\nNAME = Next\nCMD_TYPE = CT_OPEN_DLG\n"
    "CMD_PARAM1 = NORMAL.PAGE_A\nCMD_PARAM2 = NORMAL.PAGE_B\nCMD_PARAM3 = NORMAL.PAGE_C\n"
    "CMD_PARAM4 = NORMAL.PAGE_D\nCMD_PARAM5 = NORMAL.PAGE_E\n"
    "[NEXT.THREE]\nPOSITION = 520,370\nSIZE = 100,26\nNAME = Next\nCMD_TYPE = CT_OPEN_DLG\n"
    "CMD_PARAM1 = NORMAL.PAGE_A\nCMD_PARAM2 = NORMAL.PAGE_B\nCMD_PARAM3 = NORMAL.PAGE_C\n"
    "[RADIO.LOCAL]\nPOSITION = 40,100\nSIZE = 300,20\nNAME = Local printer\nBACK_COLOR = 200,16,32\n"
    "[RADIO.NETWORK]\nPOSITION = 40,130\nSIZE = 300,20\nNAME = Network printer\n"
    "[RADIO.SHARED]\nPOSITION = 40,160\nSIZE = 300,20\nNAME = Shared printer\n"
    "[RADIO.FOURTH]\nPOSITION = 40,190\nSIZE = 300,20\nNAME = Fourth\n"
    "[RADIO.FIFTH]\nPOSITION = 40,220\nSIZE = 300,20\nNAME = Fifth\n"
    "[SELECT_TYPE.INIT_ON_HIDDEN]\nDLG_RECT = 0,0,640,420\nNUM_OF_OBJ = 0\nFIXED_NEXT = NEXT.CHOICE\n"
    "FIXED_RADIO_0 = RADIO.LOCAL\nFIXED_RADIO_1 = RADIO.NETWORK\nFIXED_RADIO_INIT = 2\n"
    "[SELECT_TYPE.INIT_BEYOND]\nBASE_ON = SELECT_TYPE.CHOICE\nFIXED_RADIO_INIT = 7\n"
    "[SELECT_TYPE.INIT_FIFTH]\nBASE_ON = SELECT_TYPE.CHOICE\nFIXED_RADIO_INIT = 4\n"
    "[SELECT_TYPE.THREE_PARAMS]\nBASE_ON = SELECT_TYPE.CHOICE\nFIXED_NEXT = NEXT.THREE\n"
    "[SELECT_TYPE.NO_COMMAND]\nBASE_ON = SELECT_TYPE.CHOICE\nFIXED_NEXT = NEXT.NOT_THERE\n";

class TypeSelectionTest : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        if (HasFatalFailure()) return;
        CMyDialog::SetDialogBackColor(false, 0);
        WriteMedium(kConfigure);
        Start();
    }

    CTypeSelectionDlg& Show(const char* section) {
        CTypeSelectionDlg& page = Open<CTypeSelectionDlg>(section);
        page.Enter({});
        Pump();
        return page;
    }
    static HWND Radio(CTypeSelectionDlg& page, int n) { return GetDlgItem(page.Window(), IDC_TYPE_RADIO_0 + n); }
    static void Click(HWND button) {
        SendMessageA(button, BM_CLICK, 0, 0);
        test_support::PumpPending();
    }
    static void Next(CTypeSelectionDlg& page) { Click(GetDlgItem(page.Window(), IDC_TYPE_NEXT)); }
    static std::vector<int> Checked(CTypeSelectionDlg& page) {
        std::vector<int> checked;
        for (int n = 0; n < CTypeSelectionDlg::kRadioCount; ++n)
            if (IsDlgButtonChecked(page.Window(), IDC_TYPE_RADIO_0 + n) == BST_CHECKED) checked.push_back(n);
        return checked;
    }
    // The colour of the brush the page gives for painting `control`, and whether the text is
    // drawn without a background of its own.
    struct Painting {
        COLORREF brush = CLR_INVALID;
        bool transparent = false;
    };
    static Painting PaintingOf(CTypeSelectionDlg& page, HWND control) {
        Painting painting;
        HDC dc = CreateCompatibleDC(nullptr);
        auto brush = reinterpret_cast<HBRUSH>(
            SendMessageA(page.Window(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control)));
        LOGBRUSH info{};
        if (brush != nullptr && GetObjectA(brush, sizeof info, &info) == sizeof info) painting.brush = info.lbColor;
        painting.transparent = GetBkMode(dc) == TRANSPARENT;
        DeleteDC(dc);
        return painting;
    }
};

TEST_F(TypeSelectionTest, TheCheckedRadioPicksTheParameterTheNextCommandRunsWith) {
    const struct {
        const char* page;
        int click;             // the radio clicked; -1: the start choice stays
        const char* opened;    // CMD_PARAM1 of the posted command
    } cases[] = {
        {"SELECT_TYPE.CHOICE", -1, "NORMAL.PAGE_A"},
        {"SELECT_TYPE.CHOICE", 0, "NORMAL.PAGE_A"},
        {"SELECT_TYPE.CHOICE", 1, "NORMAL.PAGE_B"},
        {"SELECT_TYPE.CHOICE", 2, "NORMAL.PAGE_C"},
        {"SELECT_TYPE.CHOICE", 3, "NORMAL.PAGE_D"},
        {"SELECT_TYPE.CHOICE", 4, "NORMAL.PAGE_E"},
        {"SELECT_TYPE.INIT_FIFTH", -1, "NORMAL.PAGE_E"},
        // The start choice on a radio that is not shown still counts.
        {"SELECT_TYPE.INIT_ON_HIDDEN", -1, "NORMAL.PAGE_C"},
        // A click takes it away, hidden as it is.
        {"SELECT_TYPE.INIT_ON_HIDDEN", 1, "NORMAL.PAGE_B"},
        // A start choice beyond the radios checks none: the configured page.
        {"SELECT_TYPE.INIT_BEYOND", -1, "NORMAL.PAGE_A"},
        // Without a fourth parameter the fourth radio runs the command with none.
        {"SELECT_TYPE.THREE_PARAMS", 3, ""},
        {"SELECT_TYPE.THREE_PARAMS", 2, "NORMAL.PAGE_C"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.page) + " radio " + std::to_string(c.click));
        services_.posted.clear();
        CTypeSelectionDlg& page = Show(c.page);
        if (c.click >= 0) Click(Radio(page, c.click));
        Next(page);
        ASSERT_EQ(services_.posted.size(), 1u);
        const CMD_INFO& posted = services_.posted[0];
        EXPECT_EQ(posted.type, "CT_OPEN_DLG");
        EXPECT_EQ(posted.Param(1), c.opened);
        // Only the first parameter is replaced.
        EXPECT_EQ(posted.Param(2), "NORMAL.PAGE_B");
        EXPECT_EQ(posted.Param(3), "NORMAL.PAGE_C");
    }
}

TEST_F(TypeSelectionTest, TheRadiosAreOneChoiceAndShowTheStartChoice) {
    const struct {
        const char* page;
        std::vector<int> checkedAtStart;
        std::vector<int> hidden;
    } cases[] = {
        {"SELECT_TYPE.CHOICE", {0}, {}},
        {"SELECT_TYPE.INIT_FIFTH", {4}, {}},
        {"SELECT_TYPE.INIT_ON_HIDDEN", {2}, {2, 3, 4}},
        {"SELECT_TYPE.INIT_BEYOND", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        CTypeSelectionDlg& page = Show(c.page);
        EXPECT_EQ(Checked(page), c.checkedAtStart);
        for (int n = 0; n < CTypeSelectionDlg::kRadioCount; ++n) {
            const bool hidden = std::find(c.hidden.begin(), c.hidden.end(), n) != c.hidden.end();
            EXPECT_EQ(IsWindowVisible(Radio(page, n)) != FALSE, !hidden) << "radio " << n;
        }
        Click(Radio(page, 1));
        EXPECT_EQ(Checked(page), std::vector<int>{1});
        Click(Radio(page, 0));
        EXPECT_EQ(Checked(page), std::vector<int>{0});
    }
    CTypeSelectionDlg& page = Show("SELECT_TYPE.CHOICE");
    EXPECT_EQ(WindowText(Radio(page, 1)), "Network printer");
}

TEST_F(TypeSelectionTest, ALaterVisitRunsWithTheConfiguredParametersAgain) {
    CTypeSelectionDlg& page = Show("SELECT_TYPE.CHOICE");
    Click(Radio(page, 1));
    Next(page);
    Next(page);  // a second press in the same visit posts nothing more
    ASSERT_EQ(services_.posted.size(), 1u);
    EXPECT_EQ(services_.posted[0].Param(1), "NORMAL.PAGE_B");
    EXPECT_EQ(page.FixedControlCommand(setup::wizard::kFixedNext).Param(1), "NORMAL.PAGE_A");

    // Back on the page: the first radio now opens the configured page, not the one chosen before.
    page.Enter({});
    Click(Radio(page, 0));
    Next(page);
    ASSERT_EQ(services_.posted.size(), 2u);
    EXPECT_EQ(services_.posted[1].Param(1), "NORMAL.PAGE_A");

    page.Enter({});
    Click(Radio(page, 2));
    Next(page);
    ASSERT_EQ(services_.posted.size(), 3u);
    EXPECT_EQ(services_.posted[2].Param(1), "NORMAL.PAGE_C");
}

TEST_F(TypeSelectionTest, NextDoesNothingOutsideAVisitOrWithoutACommand) {
    CTypeSelectionDlg& notEntered = Open<CTypeSelectionDlg>("SELECT_TYPE.CHOICE");
    EXPECT_FALSE(notEntered.PressNext());
    CTypeSelectionDlg& noCommand = Show("SELECT_TYPE.NO_COMMAND");
    EXPECT_FALSE(noCommand.PressNext());
    EXPECT_TRUE(services_.posted.empty());
    EXPECT_TRUE(Logged("[SELECT_TYPE.NO_COMMAND] has no next command"));
}

TEST_F(TypeSelectionTest, ARadioWithABackColourIsPaintedOnItAndTheOthersKeepThePagesColouring) {
    CTypeSelectionDlg& page = Show("SELECT_TYPE.CHOICE");
    const Painting coloured = PaintingOf(page, Radio(page, 0));
    EXPECT_EQ(coloured.brush, RGB(200, 16, 32));
    EXPECT_TRUE(coloured.transparent);
    for (int n = 1; n < CTypeSelectionDlg::kRadioCount; ++n) {
        SCOPED_TRACE(n);
        const Painting plain = PaintingOf(page, Radio(page, n));
        EXPECT_NE(plain.brush, RGB(200, 16, 32));
        EXPECT_FALSE(plain.transparent);
    }
    Screenshot("type_selection");
}

}  // namespace
