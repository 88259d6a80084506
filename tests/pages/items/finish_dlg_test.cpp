// The finish page in a real window: initial states of its boxes and radios, and what End runs
// and posts.
#include "pages/copy/page_fixture.h"

#include "pages/items/finish_dlg.h"
#include "pages/items/item_pages_ids.h"

using namespace page_test;

namespace {

// Builds the FINISH.END configuration. keys is inserted into the page section, onlineInit sets
// CHECK_BOX_INIT of the online box, and radio is inserted into the FIXED.RADIO_YES section. The
// test-print box is always initialised to 1, and the restart box has no CHECK_BOX_INIT.
std::string FinishPage(const std::string& keys, const std::string& onlineInit = "1", const std::string& radio = {}) {
    return "[FINISH.END]\nDLG_RECT = 0, 0, 600, 400\nFIXED_END = FIXED.END\nFIXED_CHECKBOX = FIXED.ONLINE\n"
           "FIXED_CHECKBOX_TESTPRINT = FIXED.TESTPRINT\nFIXED_CHECKBOX_REBOOT = FIXED.REBOOT\n"
           "FIXED_RADIO_REBOOT = FIXED.RADIO_YES\nFIXED_RADIO_NO_REBOOT = FIXED.RADIO_NO\nNUM_OF_OBJ = 0\n" + keys +
           "[FIXED.END]\nPOSITION = 500, 360\nSIZE = 85, 26\nNAME = Finish\n"
           "[FIXED.ONLINE]\nPOSITION = 20, 100\nSIZE = 400, 22\nNAME = Register online\nBACK_COLOR = 255, 255, 255\n"
           "CHECK_BOX_INIT = " + onlineInit + "\n"
           "[FIXED.TESTPRINT]\nPOSITION = 20, 126\nSIZE = 400, 22\nNAME = Print a test page\nCHECK_BOX_INIT = 1\n"
           "[FIXED.REBOOT]\nPOSITION = 20, 152\nSIZE = 400, 22\nNAME = Restart\n"
           "[FIXED.RADIO_YES]\nPOSITION = 40, 178\nSIZE = 400, 22\nNAME = Yes, restart now.\n" + radio +
           "[FIXED.RADIO_NO]\nPOSITION = 40, 204\nSIZE = 400, 22\nNAME = No, later.\n";
}

class FinishTest : public PageTest {
protected:
    CFinishDlg& Show() {
        CFinishDlg& page = Open<CFinishDlg>("FINISH.END");
        EXPECT_TRUE(page.Refresh());
        page.Enter({});
        Pump();
        return page;
    }
    void PressEnd(CFinishDlg& page) {
        SendMessageA(GetDlgItem(page.Window(), IDC_FINISH_END), BM_CLICK, 0, 0);
        Pump();
    }
    // Only BST_CHECKED counts; BST_INDETERMINATE counts as unchecked.
    bool Checked(CFinishDlg& page, int id) { return IsDlgButtonChecked(page.Window(), id) == BST_CHECKED; }
};

TEST_F(FinishTest, EndOpensTheWebPagePrintsTheTestPageAndTerminates) {
    WriteMedium(FinishPage("ONLINE_REG_URL = www.example.invalid/register\nTESTPAGE_STRING = Hello\n"
                           "TESTPAGE_URL = www.example.invalid\nTESTPAGE_BITMAP = LOGO_BMP\n"));
    Start();
    CFinishDlg& page = Show();
    EXPECT_TRUE(Checked(page, IDC_FINISH_ONLINE));
    EXPECT_TRUE(Checked(page, IDC_FINISH_TEST_PRINT));
    EXPECT_FALSE(Checked(page, IDC_FINISH_REBOOT));
    // RADIO_INIT missing: neither restart choice.
    EXPECT_FALSE(Checked(page, IDC_FINISH_RADIO_REBOOT));
    EXPECT_FALSE(Checked(page, IDC_FINISH_RADIO_NO_REBOOT));
    // Entering the page blocked closing once; Leave later adds false.
    EXPECT_EQ(services_.closeBlocked, std::vector<bool>{true});
    Screenshot("finish");

    PressEnd(page);
    // The two checked boxes run in order: the web address first, then the test print with the
    // string, address and bitmap in params 2 to 4.
    ASSERT_EQ(services_.run.size(), 2u);
    EXPECT_EQ(services_.run[0].type, "CT_OPEN_URL");
    EXPECT_EQ(services_.run[0].Param(1), "www.example.invalid/register");
    EXPECT_EQ(services_.run[1].type, "CT_PRINT_TEST_PAGE");
    EXPECT_EQ(services_.run[1].Param(2), "Hello");
    EXPECT_EQ(services_.run[1].Param(3), "www.example.invalid");
    EXPECT_EQ(services_.run[1].Param(4), "LOGO_BMP");
    // Terminating is posted after the run commands.
    ASSERT_EQ(services_.posted.size(), 1u);
    EXPECT_EQ(services_.posted[0].type, "CT_APP_TERMINATE");

    // The second press adds nothing, so End acts only once per visit.
    PressEnd(page);  // once per visit
    EXPECT_EQ(services_.posted.size(), 1u);
    page.Leave();
    EXPECT_EQ(services_.closeBlocked, (std::vector<bool>{true, false}));
}

TEST_F(FinishTest, QuotedPrnKindAndOnlineWithoutAddress) {
    // The quotes around prn are accepted, giving the prn kind with the file in param 2. RADIO_INIT
    // = 1 checks the no-restart radio.
    WriteMedium(FinishPage("TEST_PAGE_TYPE = \"prn\"\nTESTPAGE_FILE = .\\data\\test.prn\n", "1",
                           "RADIO_INIT = 1\n"));
    Start();
    CFinishDlg& page = Show();
    EXPECT_FALSE(Checked(page, IDC_FINISH_RADIO_REBOOT));
    EXPECT_TRUE(Checked(page, IDC_FINISH_RADIO_NO_REBOOT));
    PressEnd(page);
    ASSERT_EQ(services_.run.size(), 1u);  // no address: the online box does nothing
    EXPECT_EQ(services_.run[0].type, "CT_PRINT_PRN_TEST_PAGE");
    EXPECT_EQ(services_.run[0].Param(2), ".\\data\\test.prn");
    ASSERT_EQ(services_.posted.size(), 1u);
    EXPECT_EQ(services_.posted[0].type, "CT_APP_TERMINATE");
}

TEST_F(FinishTest, NothingCheckedOnlyTerminatesAndGarbageRadioIsLogged) {
    std::string page = FinishPage("ONLINE_REG_URL = www.example.invalid\nTEST_PAGE_TYPE = WMF\n", "0",
                                  "RADIO_INIT = 7\n");
    // With onlineInit "0", the first "CHECK_BOX_INIT = 1" is the test-print box's. 18 is the
    // length of that text, so it is unchecked too.
    page.replace(page.find("CHECK_BOX_INIT = 1"), 18, "CHECK_BOX_INIT = 0");
    WriteMedium(page);
    Start();
    CFinishDlg& shown = Show();
    EXPECT_FALSE(Checked(shown, IDC_FINISH_RADIO_REBOOT));
    EXPECT_FALSE(Checked(shown, IDC_FINISH_RADIO_NO_REBOOT));
    EXPECT_TRUE(Logged("RADIO_INIT 7 selects no restart choice"));
    PressEnd(shown);
    // With both boxes unchecked, neither the address nor the WMF type leads to a run command.
    EXPECT_TRUE(services_.run.empty());
    ASSERT_EQ(services_.posted.size(), 1u);
    EXPECT_EQ(services_.posted[0].type, "CT_APP_TERMINATE");
}

TEST_F(FinishTest, MissingSectionStillEnds) {
    WriteMedium("[FINISH.OTHER]\nNUM_OF_OBJ = 0\n");
    Start();
    CFinishDlg& page = Show();
    // The End button is shown by hand here, since the page has no FINISH.END section.
    ShowWindow(GetDlgItem(page.Window(), IDC_FINISH_END), SW_SHOW);
    // Even without its section the page ends with the terminate command.
    EXPECT_TRUE(page.PressEnd());
    ASSERT_EQ(services_.posted.size(), 1u);
    EXPECT_EQ(services_.posted[0].type, "CT_APP_TERMINATE");
}

}  // namespace
