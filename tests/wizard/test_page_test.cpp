// The test page page as a person meets it: the check box or the radios, Next pressed, the
// printer connected or not (the stand-ins' simulation file), the connect question answered.
#include "wizard/test_page_dialog.h"

#include "pages/copy/page_fixture.h"
#include "wizard/test_page_ids.h"

using namespace page_test;

namespace {

// Keys that every TEST_PAGE.T section gets. FIXED_NEXT names the NEXT.TP object: its CMD_PARAM1 is
// the page opened after a printed test page, and its CMD_PARAM2 is the page opened otherwise. The
// connect message is the text the tests expect in the question box.
const char* const kCommon =
    "NUM_OF_OBJ = 1\nOBJ_0 = STATIC.TP_TITLE\nDLG_RECT = 0,0,640,420\nFIXED_NEXT = NEXT.TP\n"
    "DEVICE_CONNECT_MSG = Connect the printer with its USB cable and press OK.\n"
    "TESTPAGE_STRING = Hello from the test page\nTESTPAGE_URL = www.example.invalid/testpage\n"
    "TESTPAGE_BITMAP = IDB_LOGO\nTESTPAGE_FILE = .\\data\\test.prn\n";

// CHECK.TP_TICKED takes everything from CHECK.TP through BASE_ON and only adds the initial tick.
// The check box and the Yes radios share a position because a page uses either the box or the
// radios.
const char* const kObjects =
    "[STATIC.TP_TITLE]\nPOSITION = 20,20\nSIZE = 600,24\nNAME = The installation is complete.\n"
    "[NEXT.TP]\nPOSITION = 520,370\nSIZE = 100,26\nNAME = Next >\nCMD_TYPE = CT_OPEN_DLG\n"
    "CMD_PARAM1 = FINISH.PRINTED\nCMD_PARAM2 = FINISH.SKIPPED\n"
    "[CHECK.TP]\nPOSITION = 20,100\nSIZE = 300,22\nNAME = Print a test page\nBACK_COLOR = 255,255,224\n"
    "[CHECK.TP_TICKED]\nBASE_ON = CHECK.TP\nCHECK_BOX_INIT = 1\n"
    "[RADIO.TP_YES]\nPOSITION = 20,100\nSIZE = 200,22\nNAME = Yes, print one\n"
    "[RADIO.TP_YES_NO_AT_START]\nPOSITION = 20,100\nSIZE = 200,22\nNAME = Yes, print one\nRADIO_INIT = 1\n"
    "[RADIO.TP_NO]\nPOSITION = 20,126\nSIZE = 200,22\nNAME = No, thank you\n";

// Simulates exactly one USB printer on port USB001, which the page treats as connected.
const char* const kConnected = "[USB]\nCount=1\n[USB.0]\nMFG=PageTestMaker\nMDL=FS-1\nPort=USB001\n";

class TestPageTest : public PageTest {
protected:
    // A page section named TEST_PAGE.<name> with the common keys and `keys`.
    CTestPageDlg& OpenPage(const std::string& keys) {
        // The page keys must come before kObjects. kObjects opens new sections, so any key after
        // it would belong to the last object section instead of TEST_PAGE.T.
        WriteMedium("[TEST_PAGE.T]\n" + std::string(kCommon) + keys + kObjects);
        Start();
        CTestPageDlg& page = Open<CTestPageDlg>("TEST_PAGE.T");
        page.Enter({});
        return page;
    }
    void PressNext(CTestPageDlg& page) {
        // BM_CLICK goes through the button's own click handling; Pump then lets the page handle
        // what the click posted.
        SendMessageA(GetDlgItem(page.Window(), IDC_TEST_PAGE_NEXT), BM_CLICK, 0, 0);
        Pump();
    }
    std::string PostedPage() const {
        // Gives "?" unless exactly one command was posted, so a page that posts twice or not at
        // all fails every comparison; a good result looks like "CT_OPEN_DLG FINISH.PRINTED".
        return services_.posted.size() == 1 ? services_.posted[0].type + " " + services_.posted[0].Param(1) : "?";
    }
};

TEST(TestPageType, NamedByItsWordWhateverTheCaseAndQuotes) {
    struct Case {
        const char* text;
        TestPageType type;
    } cases[] = {{"PRN", TestPageType::kPrn},   {" \"prn\"\t", TestPageType::kPrn}, {"Wmf", TestPageType::kWmf},
                 {"", TestPageType::kStandard}, {"PRN2", TestPageType::kStandard}, {"\"\"", TestPageType::kStandard}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Surrounding blanks and quotes are dropped and case is ignored. Any other word, including
        // an empty one or PRN2, falls back to the standard page.
        EXPECT_EQ(TestPageTypeOf(c.text), c.type);
    }
    TEST_PAGE_CONTENT content{"BMP", "URL", "TEXT", "FILE"};
    CMD_INFO standard = TestPageCommand(TestPageType::kStandard, "P", content);
    EXPECT_EQ(standard.type, "CT_PRINT_TEST_PAGE");
    // The standard command carries the text, the URL and the bitmap as parameters 2, 3 and 4, in
    // that order; the PRN command carries the file as parameter 2.
    EXPECT_EQ(standard.Param(2) + standard.Param(3) + standard.Param(4), "TEXTURLBMP");
    EXPECT_EQ(TestPageCommand(TestPageType::kWmf, "P", content).type, "CT_PRINT_META_TEST_PAGE");
    EXPECT_EQ(TestPageCommand(TestPageType::kPrn, "P", content).Param(2), "FILE");
}

TEST_F(TestPageTest, TickedAndConnectedRunsTheDiagnosisAndTheTestPageThenTheNormalCommand) {
    WriteSim(kConnected);
    CTestPageDlg& page = OpenPage("FIXED_CHECKBOX = CHECK.TP_TICKED\n");
    EXPECT_EQ(IsDlgButtonChecked(page.Window(), IDC_TEST_PAGE_CHECKBOX), BST_CHECKED);
    // With a check box configured, the radio buttons stay hidden.
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(page.Window(), IDC_TEST_PAGE_RADIO_YES)));
    Screenshot("test_page_check_box");
    PressNext(page);
    // The diagnosis runs before the print, and in these tests both run only when the page is
    // wanted and the printer is connected.
    ASSERT_EQ(services_.RunTypes(), (std::vector<std::string>{"CT_DIAGNOSIS", "CT_PRINT_TEST_PAGE"}));
    EXPECT_EQ(services_.run[1].Param(2), "Hello from the test page");
    EXPECT_EQ(services_.run[1].Param(3), "www.example.invalid/testpage");
    EXPECT_EQ(services_.run[1].Param(4), "IDB_LOGO");
    EXPECT_EQ(PostedPage(), "CT_OPEN_DLG FINISH.PRINTED");
    // A second press on the same entering posts nothing more.
    PressNext(page);
    // Still only the one command from the first press.
    EXPECT_EQ(services_.posted.size(), 1u);
}

TEST_F(TestPageTest, NotWantedFinishesWithTheAlternativeAndPrintsNothing) {
    struct Case {
        const char* name;
        const char* keys;
        int click;  // a control the person clicks before Next, 0 for none
    } cases[] = {
        {"box not ticked", "FIXED_CHECKBOX = CHECK.TP\n", 0},
        {"box unticked by the person", "FIXED_CHECKBOX = CHECK.TP_TICKED\n", IDC_TEST_PAGE_CHECKBOX},
        {"No selected at start", "FIXED_RADIO_0 = RADIO.TP_YES_NO_AT_START\nFIXED_RADIO_1 = RADIO.TP_NO\n", 0},
        {"No chosen by the person", "FIXED_RADIO_0 = RADIO.TP_YES\nFIXED_RADIO_1 = RADIO.TP_NO\n",
         IDC_TEST_PAGE_RADIO_NO},
    };
    WriteSim(kConnected);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // services_ is shared by all the cases, so its records are cleared before each one.
        services_.run.clear();
        services_.posted.clear();
        CTestPageDlg& page = OpenPage(c.keys);
        // Clicking the ticked box unticks it; clicking No selects it over Yes.
        if (c.click) SendMessageA(GetDlgItem(page.Window(), c.click), BM_CLICK, 0, 0);
        if (c.click == IDC_TEST_PAGE_RADIO_NO) Screenshot("test_page_radios");
        PressNext(page);
        EXPECT_TRUE(services_.run.empty());
        // When nothing is printed, the posted command carries the CMD_PARAM2 page as its first
        // parameter.
        EXPECT_EQ(PostedPage(), "CT_OPEN_DLG FINISH.SKIPPED");
    }
}

TEST_F(TestPageTest, NotConnectedAsksUntilThePrinterIsThereOrTheUserCancels) {
    {
        SCOPED_TRACE("OK twice, the printer connected before the second");
        // The quoted, blank-padded PRN type selects the PRN test page, which prints TESTPAGE_FILE
        // instead of the text, URL and bitmap.
        CTestPageDlg& page = OpenPage("FIXED_CHECKBOX = CHECK.TP_TICKED\nTEST_PAGE_TYPE = \" prn \"\n");
        // Each entry answers one box. The first answer only takes a screenshot, so the printer is
        // still missing and the page asks again. The second answer writes the simulation first, so
        // the next check finds the printer.
        BoxAnswerer answerer({{1079, [&](HWND) {
                                   Sleep(300);
                                   Screenshot("test_page_connect_question");
                               }},
                              {1079, [&](HWND) { WriteSim(kConnected); }}});
        PressNext(page);
        EXPECT_EQ(answerer.Answered(), 2);
        ASSERT_EQ(answerer.Texts().size(), 2u);
        EXPECT_EQ(answerer.Texts()[0], "Connect the printer with its USB cable and press OK.");
        // After both boxes were answered, the diagnosis and the PRN print ran in that order.
        ASSERT_EQ(services_.RunTypes(), (std::vector<std::string>{"CT_DIAGNOSIS", "CT_PRINT_PRN_TEST_PAGE"}));
        EXPECT_EQ(services_.run[1].Param(2), ".\\data\\test.prn");
        EXPECT_EQ(PostedPage(), "CT_OPEN_DLG FINISH.PRINTED");
    }
    {
        SCOPED_TRACE("Cancel");
        // An empty simulation leaves no printer connected.
        WriteSim("");
        services_.run.clear();
        services_.posted.clear();
        CTestPageDlg& page = OpenPage("FIXED_RADIO_0 = RADIO.TP_YES\nFIXED_RADIO_1 = RADIO.TP_NO\n");
        // A single answer that ends the asking: the page stops after one box, prints nothing and
        // goes to the CMD_PARAM2 page.
        BoxAnswerer answerer({{1080, nullptr}});
        PressNext(page);
        EXPECT_EQ(answerer.Answered(), 1);
        EXPECT_TRUE(services_.run.empty());
        EXPECT_EQ(PostedPage(), "CT_OPEN_DLG FINISH.SKIPPED");
    }
}

TEST_F(TestPageTest, USBSwitchedOffCountsAsNotConnected) {
    // The installer module answers a port count of -1 when USB is not available.
    WriteSim("[USB]\nAvailable=0\n");
    // Even a ticked box prints nothing when the port count says USB is off.
    CTestPageDlg& page = OpenPage("FIXED_CHECKBOX = CHECK.TP_TICKED\n");
    BoxAnswerer answerer({{1080, nullptr}});
    PressNext(page);
    EXPECT_EQ(answerer.Answered(), 1);
    EXPECT_TRUE(services_.run.empty()) << "a test page was printed without a printer";
    EXPECT_EQ(PostedPage(), "CT_OPEN_DLG FINISH.SKIPPED");
}

TEST_F(TestPageTest, WithoutAConnectQuestionANotConnectedPrinterIsLoggedNotAskedForever) {
    // This section has none of kCommon's keys, so DEVICE_CONNECT_MSG is missing, and no simulation
    // is written in this test. The page cannot ask, so it logs the empty message and goes straight
    // to the CMD_PARAM2 page instead of repeating the question.
    WriteMedium("[TEST_PAGE.BARE]\nNUM_OF_OBJ = 0\nFIXED_CHECKBOX = CHECK.TP_TICKED\nFIXED_NEXT = NEXT.TP\n" +
                std::string(kObjects));
    Start();
    CTestPageDlg& page = Open<CTestPageDlg>("TEST_PAGE.BARE");
    page.Enter({});
    PressNext(page);
    EXPECT_TRUE(services_.run.empty());
    EXPECT_EQ(PostedPage(), "CT_OPEN_DLG FINISH.SKIPPED");
    EXPECT_TRUE(Logged("DEVICE_CONNECT_MSG is empty"));
}

}  // namespace
