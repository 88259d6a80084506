// The INSTALL. page: one configured row per selected item and one for the system update, each
// row's text and icon following the pass; bad row descriptions are logged and left out.
#include "pages/items/install_rows_page.h"

#include "pages/copy/page_fixture.h"
#include "pages/items/install_pages_ids.h"

using namespace page_test;

namespace {

// Four row rectangles are described, but the items fill only two rows plus the system update row,
// so the fourth row stays hidden. STR_INSTALLING, STR_COMPLETED and STR_FAIL are formats whose %s
// takes the row's display name, which gives "Alpha: done" and "Beta: failed" below. FIXED_NEXT is
// the CT_OPEN_DLG command to FINISH.END that is posted once the pass is over.
const char* const kConfigure =
    "[INSTALL.PAGE]\nDLG_RECT = 0,0,640,420\nNUM_OF_OBJ = 1\nOBJ_0 = STATIC.ROWS_TITLE\n"
    "NUM_OF_CONTENT = 4\nCONTENT_BK_COLOR = 255,255,224\n"
    "CONTENT_RECT_0 = 80,80,600,112\nCONTENT_RECT_1 = 80,120,600,152\nCONTENT_RECT_2 = 80,160,600,192\n"
    "CONTENT_RECT_3 = 80,200,600,232\nFIXED_CANCEL = BUTTON.ROWS_CANCEL\nFIXED_NEXT = NEXT.ROWS\n"
    "STR_INSTALLING = Waiting for %s\nSTR_COMPLETED = %s: done\nSTR_FAIL = %s: failed\n"
    "STR_SYSTEMUPDATE = System update\n"
    "[STATIC.ROWS_TITLE]\nPOSITION = 20,20\nSIZE = 600,24\nNAME = Installing\n"
    "[BUTTON.ROWS_CANCEL]\nPOSITION = 520,370\nSIZE = 100,26\nNAME = Cancel\n"
    "[NEXT.ROWS]\nCMD_TYPE = CT_OPEN_DLG\nCMD_PARAM1 = FINISH.END\n";

// Gives the page two items that run the same helper program, and lets a test hold the first one
// back until it chooses to let it go.
class InstallRowsPageTest : public PageTest {
protected:
    // A held Alpha waits for the test's go-ahead (Release) before it writes its file.
    std::string Items(bool alphaHeld = false) const {
        // The helper's parameters choose what it does. Alpha writes a.txt, after first waiting for
        // go.txt when it is held. Beta exits with code 3, and the page shows that as a failed row.
        const std::string task = StandinDir() + "\\installer_task.exe";
        return "[ITEM_INFO]\nA\nB\n"
               "[A]\nDISPLAY_NAME = Alpha\nINST_CMD = " + task + "\nINST_PARAM = " +
               (alphaHeld ? "/waitfor " + GoAhead() + " " : std::string()) + "/write " + root_ + "\\a.txt\n"
               "[B]\nDISPLAY_NAME = Beta\nINST_CMD = " + task + "\nINST_PARAM = /exit 3\n";
    }
    // The go-ahead is only the existence of this file. Release creates it, and a held Alpha then
    // goes on.
    std::string GoAhead() const { return root_ + "\\go.txt"; }
    void Release() { test_support::WriteBytes(GoAhead(), "go"); }
    // A test that stopped early must not leave the installer waiting.
    void TearDown() override {
        Release();
        PageTest::TearDown();
    }
    // Both items are selected before PrepareInstall stages them. Beta is also marked installed
    // beforehand, so the test can see its failure clear the flag. Setup_Type 1 marks the run as an
    // install. The count assert guards the two GetItem indexes.
    void StageBoth() {
        ASSERT_EQ(items_->GetCount(), 2);
        items_->GetItem(0).selected = 1;
        items_->GetItem(1).selected = 1;
        items_->GetItem(1).installed = 1;  // a failure clears the flag on this page
        items_->PrepareInstall();
        test_support::RawNumber(HKEY_LOCAL_MACHINE, kInstalling, "Setup_Type", 1);
    }
    // The pass counts as over once the page has posted its Next command or sent a navigation
    // message; tests pump until one of these appears.
    bool Moved() const { return !services_.posted.empty() || !services_.messages.empty(); }
    static HICON Icon(HWND control) { return reinterpret_cast<HICON>(SendMessageA(control, STM_GETICON, 0, 0)); }
    // With LR_SHARED, loading the same icon resource at the same size returns the same handle, so
    // a row's icon can be compared by handle.
    static HICON Loaded(int id) {
        return static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id), IMAGE_ICON, 32, 32,
                                             LR_SHARED));
    }
};

TEST_F(InstallRowsPageTest, RowsFollowThePassAndTheSystemUpdateRowEndsIt) {
    WriteMedium(kConfigure, Items(true));
    Start();
    StageBoth();
    CInstallDlg& page = Open<CInstallDlg>("INSTALL.PAGE");
    // The row count follows the four CONTENT_RECT keys, not the number of items.
    ASSERT_EQ(page.RowCount(), 4);
    bool pageEnabledDuringCommands = true;
    // The hook runs when the page executes a command (here only CT_INSTALL_UPDATE). It records
    // whether the page window was enabled at that moment and takes the screenshot during the
    // system update.
    services_.onRun = [&](const CMD_INFO&) {
        pageEnabledDuringCommands = IsWindowEnabled(page.Window()) != FALSE;
        Screenshot("install_rows_page_system_update");
    };
    page.Enter({});
    EXPECT_EQ(WindowText(page.RowText(2)), "System update");
    EXPECT_FALSE(IsWindowVisible(page.RowText(3)));  // no item for the fourth row
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page.Window(), IDC_INSTALL_CANCEL)));
    // Alpha's installer waits for the go-ahead: meanwhile its row shows the running frames, one
    // after the other.
    auto runningFrame = [&] {
        // Returns the index of the running frame that Alpha's row currently shows, or -1 while it
        // shows some other icon.
        for (int frame = 0; frame < 5; ++frame)
            if (Icon(page.RowIcon(0)) == Loaded(IDI_INSTALL_RUNNING_0 + frame)) return frame;
        return -1;
    };
    int firstFrame = -1;
    // The first frame seen is kept, and pumping stops at the first different frame. That proves
    // the icon animates, and Alpha being held means it cannot finish first.
    const bool animated = PumpUntil([&] {
        const int frame = runningFrame();
        if (firstFrame < 0) firstFrame = frame;
        return frame >= 0 && firstFrame >= 0 && frame != firstFrame;
    });
    Screenshot("install_rows_page_running");
    // Letting Alpha go only after the screenshot lets the pass go on to Beta and the system update
    // row.
    Release();
    EXPECT_TRUE(animated) << "first running frame seen: " << firstFrame;
    ASSERT_TRUE(PumpUntil([&] { return Moved(); }));

    EXPECT_EQ(WindowText(page.RowText(0)), "Alpha: done");
    EXPECT_EQ(WindowText(page.RowText(1)), "Beta: failed");
    EXPECT_EQ(Icon(page.RowIcon(0)), Loaded(IDI_INSTALL_SUCCESS));
    EXPECT_EQ(Icon(page.RowIcon(1)), Loaded(IDI_INSTALL_FAILURE));
    EXPECT_EQ(Icon(page.RowIcon(2)), Loaded(IDI_INSTALL_SUCCESS));
    // Alpha's success keeps its installed flag; Beta's failure clears the flag that StageBoth set.
    EXPECT_EQ(items_->GetItem(0).installed, 1);
    EXPECT_EQ(items_->GetItem(1).installed, 0);
    EXPECT_FALSE(pageEnabledDuringCommands);
    EXPECT_TRUE(IsWindowEnabled(page.Window()));
    EXPECT_EQ(services_.RunTypes(), (std::vector<std::string>{"CT_INSTALL_UPDATE"}));
    EXPECT_EQ(services_.endCommands, 1);
    ASSERT_EQ(services_.posted.size(), 1u);
    EXPECT_EQ(services_.posted[0].Param(1), "FINISH.END");
    // Each result reaches the run's summary; this kind leaves the watcher threads alone even
    // with DEVICE_INSTALL on (its default).
    EXPECT_EQ(services_.itemResults, (std::vector<bool>{true, false}));
    EXPECT_EQ(services_.hardwareWizardInFront, 0);
}

TEST_F(InstallRowsPageTest, BadRowDescriptionsAreLoggedAndThePassStillRuns) {
    struct Case {
        const char* name;
        const char* keys;
        int rows;
        const char* logged;
    } cases[] = {
        {"no count", "", 0, "NUM_OF_CONTENT is missing"},
        {"absurd count", "NUM_OF_CONTENT = 4000000\nCONTENT_RECT_0 = 80,80,600,112\n", 1, "only 64 rows are made"},
        {"garbage rectangle",
         "NUM_OF_CONTENT = 3\nCONTENT_RECT_0 = 600,80,80,40\nCONTENT_RECT_1 = a,b\n"
         "CONTENT_RECT_2 = -2147483648,0,2147483647,20\n",
         0,
         "no row has a CONTENT_RECT"},
        {"fewer rows than items", "NUM_OF_CONTENT = 1\nCONTENT_RECT_0 = 80,80,600,112\n", 1,
         "1 rows for 2 items and the system update"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the registry state left by the previous case before this case's medium is written
        // and staged.
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, kBase);
        WriteMedium(std::string("[INSTALL.BAD]\nNUM_OF_OBJ = 0\n") + c.keys, Items());
        Start();
        StageBoth();
        // Empties the records so that Moved reacts only to this case's pass.
        services_.posted.clear();
        services_.messages.clear();
        CInstallDlg& page = Open<CInstallDlg>("INSTALL.BAD");
        EXPECT_EQ(page.RowCount(), c.rows);
        page.Enter({});
        ASSERT_TRUE(PumpUntil([&] { return Moved(); }));
        EXPECT_TRUE(Logged(c.logged)) << c.logged;
        // Alpha is installed even when no row exists for it: bad rows do not stop the pass.
        EXPECT_EQ(items_->GetItem(0).installed, 1);
        // INSTALL.BAD sets no STR_ formats, and the single row is expected to keep Alpha's bare
        // display name after the pass.
        if (c.rows == 1) {
            EXPECT_EQ(WindowText(page.RowText(0)), "Alpha");
        }
    }
}

}  // namespace
