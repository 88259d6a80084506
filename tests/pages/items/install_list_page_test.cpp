// The INSTALL1. page over the stand-in installer: each item reported in the state line and the
// result list, a failing installer in the failure list, the closing commands, the failure
// summary.
#include "pages/items/install_list_page.h"

#include "common/window_messages.h"
#include "pages/copy/page_fixture.h"
#include "pages/items/install_pages_ids.h"
#include "pages/items/install_result_list.h"

#include <commctrl.h>

using namespace page_test;

namespace {

constexpr const char* kPage = "INSTALL1.PAGE";

// The page section names the state line, result list, progress bar and Next command. The STR_
// texts fill %s with an item's DISPLAY_NAME, and the tests compare against these exact texts.
const char* const kConfigure =
    "[INSTALL1.PAGE]\nDLG_RECT = 0,0,640,420\nNUM_OF_OBJ = 1\nOBJ_0 = STATIC.INSTALL_TITLE\n"
    "FIXED_STATIC_STATE = STATE.INSTALL\nFIXED_LIST_RESULT = LIST.INSTALL\nPROGRESS_BAR = PROGRESS.INSTALL\n"
    "FIXED_NEXT = NEXT.INSTALL\n"
    "STR_INSTALLING = Installing %s ...\nSTR_COMPLETED = %s is installed\nSTR_FAIL = %s could not be installed\n"
    "STR_SYSTEMUPDATE = Updating the system ...\nSTR_INST_ERROR = These items were not installed:\n"
    "[STATIC.INSTALL_TITLE]\nPOSITION = 20,14\nSIZE = 600,22\nNAME = Installing the software\n"
    "[STATE.INSTALL]\nPOSITION = 20,44\nSIZE = 600,20\n"
    "[LIST.INSTALL]\nPOSITION = 20,70\nSIZE = 600,200\n"
    "[PROGRESS.INSTALL]\nPOSITION = 20,290\nSIZE = 600,22\n"
    "[NEXT.INSTALL]\nCMD_TYPE = CT_OPEN_DLG\nCMD_PARAM1 = FINISH.END\n";

class InstallListPageTest : public PageTest {
protected:
    // A installs (writes a file), B's installer fails, C is not selected. A held installer waits
    // for the test's go-ahead (Release) before it writes its file.
    std::string Items(bool alphaHeld = false) const {
        // Each item runs the same helper program. /waitfor holds it until the go-ahead file
        // exists, /write creates the given file, and /exit 3 ends it with a non-zero code that the
        // tests expect to be recorded as a failure.
        const std::string task = StandinDir() + "\\installer_task.exe";
        return "[ITEM_INFO]\nA\nB\nC\n"
               "[A]\nDISPLAY_NAME = Alpha\nINST_CMD = " + task + "\nINST_PARAM = " +
               (alphaHeld ? "/waitfor " + GoAhead() + " " : std::string()) + "/write " + root_ + "\\a.txt\n"
               "[B]\nDISPLAY_NAME = Beta\nINST_CMD = " + task + "\nINST_PARAM = /exit 3\n"
               "[C]\nDISPLAY_NAME = Gamma\nINST_CMD = " + task + "\n";
    }
    // The file whose creation lets a held installer go on.
    std::string GoAhead() const { return root_ + "\\go.txt"; }
    void Release() { test_support::WriteBytes(GoAhead(), "go"); }
    // A test that stopped early must not leave the installer waiting.
    void TearDown() override {
        // Release comes before the base teardown, so a still-waiting installer can finish.
        Release();
        PageTest::TearDown();
    }
    // Selects Alpha and Beta, prepares the install, then sets Setup_Type 1. With Setup_Type 1 the
    // tests expect the system update at the end; with 2 they expect CT_DELETE_ALL.
    void StageAB() {
        ASSERT_EQ(items_->GetCount(), 3);
        items_->GetItem(0).selected = 1;
        items_->GetItem(1).selected = 1;
        items_->PrepareInstall();
        test_support::RawNumber(HKEY_LOCAL_MACHINE, kInstalling, "Setup_Type", 1);
    }
    // The page has moved on either by a posted command or by a navigation message.
    bool Moved() const { return !services_.posted.empty() || !services_.messages.empty(); }
};

TEST_F(InstallListPageTest, ReportsEveryItemRecordsTheFailureAndRunsTheClosingCommands) {
    WriteMedium(kConfigure, Items(true));
    Start();
    StageAB();
    CInstall1Dlg& page = Open<CInstall1Dlg>(kPage);
    std::vector<std::string> statesSeen;
    int creptTo = -1, runningImage = -1;
    std::string runningState;
    bool shot = false;
    // Records the state line when each run command starts. Only the system update runs one, so
    // exactly one state is expected.
    services_.onRun = [&](const CMD_INFO&) {
        statesSeen.push_back(WindowText(page.StateText()));
        if (!shot) Screenshot("install1_page_system_update");
        shot = true;
    };
    page.Enter({});
    // Alpha's installer waits for the go-ahead: the bar creeps meanwhile (two ticks at the start
    // rate of three steps: two items and the update), its row animates.
    const bool crept = PumpUntil([&] { return SendMessageA(page.ProgressBar(), PBM_GETPOS, 0, 0) >= 2 * 1332; });
    // Read right after the wait, while Alpha is still held, so the values show the running state
    // rather than the end.
    creptTo = static_cast<int>(SendMessageA(page.ProgressBar(), PBM_GETPOS, 0, 0));
    runningImage = page.Results().RowImage(0);
    runningState = WindowText(page.StateText());
    Screenshot("install1_page_running");
    Release();
    EXPECT_TRUE(crept) << "the bar stayed at " << creptTo;
    // Only after Release can Alpha finish and the pass reach its end.
    ASSERT_TRUE(PumpUntil([&] { return Moved(); }));
    EXPECT_GE(creptTo, 2 * 1332);  // two ticks at the start rate of three steps (two items and the update)
    // Well below half of the bar's final 100000, so the creeping has not run on to the end.
    EXPECT_LT(creptTo, 50000);
    EXPECT_GE(runningImage, 0);
    EXPECT_LT(runningImage, CInstallResultList::kFrames);
    EXPECT_EQ(runningState, "Installing Alpha ...");

    const CInstallResultList& results = page.Results();
    // Gamma was not selected, so it has no row: the rows are Alpha, Beta and the system update.
    ASSERT_EQ(results.RowCount(), 3);
    EXPECT_EQ(results.RowText(0), "Alpha is installed");
    EXPECT_EQ(results.RowImage(0), CInstallResultList::kSuccessImage);
    EXPECT_EQ(results.RowText(1), "Beta could not be installed");
    EXPECT_EQ(results.RowImage(1), CInstallResultList::kFailureImage);
    EXPECT_EQ(results.RowText(2), "Updating the system ...");
    EXPECT_EQ(results.RowImage(2), CInstallResultList::kSuccessImage);
    EXPECT_EQ(WindowText(page.StateText()), "Updating the system ...");
    EXPECT_EQ(SendMessageA(page.ProgressBar(), PBM_GETPOS, 0, 0), 100000);

    EXPECT_EQ(items_->GetItem(0).installed, 1);
    EXPECT_EQ(items_->GetItem(1).installed, 0);
    EXPECT_EQ(items_->GetFailureCount(), 1u);
    EXPECT_EQ(items_->GetFailedItemName(0), "Beta");
    EXPECT_TRUE(Exists(root_ + "\\a.txt"));

    // The items run their installers themselves; the only run command is the system update.
    EXPECT_EQ(services_.RunTypes(), (std::vector<std::string>{"CT_INSTALL_UPDATE"}));
    EXPECT_EQ(statesSeen, (std::vector<std::string>{"Updating the system ..."}));
    EXPECT_EQ(services_.endCommands, 1);
    ASSERT_EQ(services_.posted.size(), 1u);
    EXPECT_EQ(services_.posted[0].Param(1), "FINISH.END");
    // Closing is blocked while the pass runs and released at its end. itemResults holds one entry
    // per installed item, true for Alpha and false for Beta.
    EXPECT_EQ(services_.closeBlocked, (std::vector<bool>{true, false}));
    EXPECT_EQ(services_.itemResults, (std::vector<bool>{true, false}));
    EXPECT_FALSE(page.Working());
}

TEST_F(InstallListPageTest, KeepsTheHardwareWizardInFrontOnlyWithDeviceInstallAndOncePerPass) {
    struct Case {
        const char* name;
        const char* option;
        int calls;
    } cases[] = {
        {"option absent (on by default)", "", 1},
        {"option on", "[OPTION]\nDEVICE_INSTALL = 1\n", 1},
        {"option off", "[OPTION]\nDEVICE_INSTALL = 0\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each pass starts from cleared registry state, cleared service records and no go-ahead
        // file, so Alpha is held again.
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, kBase);
        services_.hardwareWizardInFront = 0;
        services_.itemResults.clear();
        services_.posted.clear();
        services_.messages.clear();
        test_support::RemoveTree(GoAhead());
        WriteMedium(kConfigure, Items(true) + c.option);
        Start();
        items_->GetItem(0).selected = 1;
        items_->PrepareInstall();
        test_support::RawNumber(HKEY_LOCAL_MACHINE, kInstalling, "Setup_Type", 1);
        CInstall1Dlg& page = Open<CInstall1Dlg>(kPage);
        page.Enter({});
        // The second Enter arrives while Alpha is still held. The expected counts show it starts
        // no second pass and no second call that keeps the hardware wizard in front.
        page.Enter({});  // shown again while the pass runs (Alpha waits for the go-ahead)
        Release();
        ASSERT_TRUE(PumpUntil([&] { return Moved(); }));
        EXPECT_EQ(services_.hardwareWizardInFront, c.calls);
        EXPECT_EQ(services_.itemResults, (std::vector<bool>{true}));
    }
}

TEST_F(InstallListPageTest, FailureSummaryOnlyWithTheOptionAndOnlyWhenSomethingFailed) {
    struct Case {
        const char* name;
        bool option;
        bool failing;
        bool boxShown;
    } cases[] = {
        {"option on, a failure", true, true, true},
        {"option on, no failure", true, false, false},
        {"option off, a failure", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, kBase);
        WriteMedium(kConfigure, Items() + (c.option ? "[OPTION]\nSHOW_INST_ERROR = 1\n" : ""));
        Start();
        items_->GetItem(0).selected = 1;
        items_->GetItem(1).selected = c.failing ? 1 : 0;
        items_->PrepareInstall();
        test_support::RawNumber(HKEY_LOCAL_MACHINE, kInstalling, "Setup_Type", 1);
        services_.posted.clear();
        CInstall1Dlg& page = Open<CInstall1Dlg>(kPage);
        std::unique_ptr<BoxAnswerer> answerer;
        // The box answerer exists only when a summary box is expected, because a box nobody
        // answers would keep the page from moving on.
        if (c.boxShown) answerer = std::make_unique<BoxAnswerer>(std::vector<BoxAnswerer::Answer>{{1079, nullptr}});
        page.Enter({});
        ASSERT_TRUE(PumpUntil([&] { return Moved(); }));
        if (answerer) {
            EXPECT_EQ(answerer->Answered(), 1);
            ASSERT_EQ(answerer->Texts().size(), 1u);
            // The summary is STR_INST_ERROR, an empty line, then each failed display name, joined
            // with "\r\n".
            EXPECT_EQ(answerer->Texts()[0], "These items were not installed:\r\n\r\nBeta\r\n");
        }
        // A box nobody expected would have kept the page from moving on.
        EXPECT_EQ(services_.posted.size(), 1u);
    }
}

TEST_F(InstallListPageTest, AnUninstallRunsDeleteAllAndWithoutNextCommandTheNextPageOpens) {
    // The section has no STR_ keys and no FIXED_NEXT. Setup_Type 2 then runs CT_DELETE_ALL instead
    // of the update, and the page leaves through a kNavigateNext message.
    WriteMedium("[INSTALL1.BARE]\nNUM_OF_OBJ = 0\n", Items());
    Start();
    items_->GetItem(0).selected = 1;
    items_->PrepareInstall();
    test_support::RawNumber(HKEY_LOCAL_MACHINE, kInstalling, "Setup_Type", 2);
    CInstall1Dlg& page = Open<CInstall1Dlg>("INSTALL1.BARE");
    page.Enter({});
    ASSERT_TRUE(PumpUntil([&] { return Moved(); }));
    EXPECT_EQ(services_.RunTypes(), (std::vector<std::string>{"CT_DELETE_ALL"}));
    ASSERT_EQ(services_.messages.size(), 1u);
    EXPECT_EQ(services_.messages[0].second, setup::messages::kNavigateNext);
    // Texts without keys: the display name alone, the system update key's own name.
    EXPECT_EQ(page.Results().RowText(0), "Alpha");
    EXPECT_EQ(page.Results().RowText(1), "STR_SYSTEMUPDATE");
}

TEST_F(InstallListPageTest, EndCommandsThatOpenedAnotherPageAreNotOverruled) {
    WriteMedium(kConfigure, Items());
    Start();
    items_->GetItem(0).selected = 1;
    items_->PrepareInstall();
    test_support::RawNumber(HKEY_LOCAL_MACHINE, kInstalling, "Setup_Type", 1);
    CInstall1Dlg& page = Open<CInstall1Dlg>(kPage);
    // Clearing current makes it look as if the end commands opened another page.
    services_.onRun = [&](const CMD_INFO&) { services_.current = nullptr; };  // another page is shown
    page.Enter({});
    // Waits for the pass to end with its end commands run once and closing blocked and released
    // again, and only then checks that the page did not navigate or post anything.
    ASSERT_TRUE(PumpUntil([&] { return !page.Working() && services_.endCommands == 1 &&
                                       services_.closeBlocked.size() == 2; }));
    EXPECT_TRUE(services_.posted.empty());
    EXPECT_TRUE(services_.messages.empty());
}

TEST_F(InstallListPageTest, TheResultImagesOutliveTheListWindow) {
    WriteMedium(kConfigure, Items());
    Start();
    CInstall1Dlg& page = Open<CInstall1Dlg>(kPage);
    HWND list = GetDlgItem(page.Window(), IDC_INSTALL_RESULTS);
    HIMAGELIST images = ListView_GetImageList(list, LVSIL_SMALL);
    ASSERT_NE(images, nullptr);
    // The page owns the images and frees them itself: the list window must not free them first.
    DestroyWindow(list);
    EXPECT_GT(ImageList_GetImageCount(images), 0);
}

}  // namespace
