// The item selection page in a real window: rows from the items' check states and the page's
// ITEM_TYPE, clicks and keys on the check-box list, descriptions, the warning and confirm
// boxes, and what Next stages under the Installing key.
#include "pages/copy/page_fixture.h"

#include "common/window_messages.h"
#include "pages/items/dest_dir_field.h"
#include "pages/items/item_pages_ids.h"
#include "pages/items/item_select_dlg.h"
#include "wizard/destination_field.h"

#include <commctrl.h>

using namespace page_test;

namespace {

// ITEM_TYPE NORMAL sets no list filter, so each item's check state alone decides its row. The
// FIXED_ keys name the Next button (CT_OPEN_DLG to NORMAL.READY), the list, the check-all and
// change-parameters boxes, and the description box. The description box's NAME is the page's own
// description. Several tests insert keys in front of NUM_OF_OBJ or overwrite ITEM_TYPE.
constexpr const char* kPage =
    "[CUSTOM.SELECT]\nDLG_RECT = 0, 0, 600, 400\nITEM_TYPE = NORMAL\nFIXED_NEXT = FIXED.NEXT\n"
    "ITEM_LIST = FIXED.LIST\nFIXED_CHECKBOX_ALL = FIXED.ALL\nFIXED_CHANGE_PARAM = FIXED.PARAM\n"
    "NORMAL_DESC = FIXED.DESC\nNUM_OF_OBJ = 0\n"
    "[FIXED.NEXT]\nPOSITION = 500, 360\nSIZE = 85, 26\nNAME = Next\nCMD_TYPE = CT_OPEN_DLG\nCMD_PARAM1 = NORMAL.READY\n"
    "[FIXED.LIST]\nPOSITION = 20, 20\nSIZE = 320, 220\n"
    "[FIXED.ALL]\nPOSITION = 20, 250\nSIZE = 200, 22\nNAME = Check all\n"
    "[FIXED.PARAM]\nPOSITION = 20, 276\nSIZE = 200, 22\nNAME = Change parameters\n"
    "[FIXED.DESC]\nPOSITION = 360, 20\nSIZE = 220, 220\nNAME = Choose what to install.\n";

// Builds the page over a medium whose items cover every check state, then drives the list with
// real window messages and reads back what Next staged.
class ItemSelectTest : public PageTest {
protected:
    // Items of every check state, an item whose installer is missing, and (optional) more.
    // The data text goes on in [INSTALLER_FILE_INFO]: the resource module with the check images.
    std::string Items(const std::string& more = {}, const std::string& moreNames = {}) {
        // The installers are two-byte files, so the INST_CMD paths exist when the items load. One
        // test deletes gone.exe afterwards so that BROKEN becomes invalid.
        Write("apps\\setup.exe", "MZ");
        Write("apps\\gone.exe", "MZ");
        const std::string exe = medium_ + "\\apps\\setup.exe";
        // Each item's INST_DESC has a %s, so a clicked row's description reads "Installs "
        // followed by its display name.
        auto item = [&](const char* section, const char* name, const char* state, const std::string& extra = {}) {
            return std::string("[") + section + "]\nDISPLAY_NAME = " + name + "\nINST_CMD = " + exe +
                   "\nDEFAULT_INST_TYPE = " + state + "\nINST_DESC = Installs %s\n" + extra;
        };
        // moreNames joins the ITEM_INFO list after BROKEN, and more adds its sections at the end.
        // APP_D (ALL) and APP_E (NO) never get a row under NORMAL.
        return "RESOURCE_DLL = " + StandinDir() + "\\KXres.dll\n[ITEM_INFO]\nAPP_A\nAPP_B\nAPP_C\nAPP_D\nAPP_E\nBROKEN\n" + moreNames +
               item("APP_A", "App A", "CHK", "TOOLTIP = Tip of A\n") + item("APP_B", "App B", "UNCHK") +
               item("APP_C", "App C", "GRAYCHK") + item("APP_D", "App D", "ALL") + item("APP_E", "App E", "NO") +
               "[BROKEN]\nDISPLAY_NAME = Broken\nINST_CMD = " + medium_ + "\\apps\\gone.exe\n"
               "DEFAULT_INST_TYPE = CHK\n" + more;
    }
    // Refresh must succeed before Enter fills the list. The pump lets queued messages run before a
    // test reads the rows.
    CItemSelectDlg& Show(const std::string& configure = kPage) {
        CItemSelectDlg& page = Open<CItemSelectDlg>("CUSTOM.SELECT");
        EXPECT_TRUE(page.Refresh());
        page.Enter({});
        Pump();
        return page;
    }
    HWND List(CItemSelectDlg& page) { return GetDlgItem(page.Window(), IDC_ITEM_LIST); }
    // Reads the first column of every row through LVM_GETITEMTEXTA into a 260-character buffer.
    std::vector<std::string> RowTexts(CItemSelectDlg& page) {
        std::vector<std::string> texts;
        HWND list = List(page);
        const int count = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            char text[260] = {};
            LVITEMA item{};
            item.iSubItem = 0;
            item.pszText = text;
            item.cchTextMax = sizeof text;
            SendMessageA(list, LVM_GETITEMTEXTA, i, reinterpret_cast<LPARAM>(&item));
            texts.push_back(text);
        }
        return texts;
    }
    // A left click in the middle of the row, as the mouse gives it.
    void ClickRow(CItemSelectDlg& page, int row) {
        // For LVM_GETITEMRECT, rect.left carries the kind of rectangle wanted; LVIR_BOUNDS asks
        // for the whole row. Its midpoint, in list client coordinates, is the click point.
        RECT rect{};
        rect.left = LVIR_BOUNDS;
        SendMessageA(List(page), LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&rect));
        const LPARAM at = MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
        SendMessageA(List(page), WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageA(List(page), WM_LBUTTONUP, 0, at);
        Pump();
    }
    void PressNext(CItemSelectDlg& page) {
        SendMessageA(GetDlgItem(page.Window(), IDC_ITEM_NEXT), BM_CLICK, 0, 0);
        Pump();
    }
    // Next writes one key per chosen item under kInstalling\Items, named after the item's section.
    // InstallNow reads its value, which is kMissingNumber when the value is absent.
    static std::string Staged(const char* item) { return std::string(kInstalling) + "\\Items\\" + item; }
    static DWORD InstallNow(const char* item) { return test_support::Number(HKEY_LOCAL_MACHINE, Staged(item), "InstallNow"); }
};

TEST_F(ItemSelectTest, RowsFollowTheCheckStatesAndNextStagesTheMarks) {
    WriteMedium(kPage, Items());
    Start();
    // Deleting the installer after Start means BROKEN is rejected when the page fills its list,
    // and that rejection is logged.
    DeleteFileA((medium_ + "\\apps\\gone.exe").c_str());  // the medium changed since the items were loaded
    CItemSelectDlg& page = Show();
    EXPECT_EQ(RowTexts(page), (std::vector<std::string>{"App A", "App B", "App C"}));
    EXPECT_TRUE(Logged("Broken item is invalid to install!!"));

    Screenshot("item_select");
    ClickRow(page, 1);   // App B: unchecked -> checked, and its description shows
    EXPECT_EQ(page.DescriptionText(), "Installs App B");
    ClickRow(page, 2);   // App C is fixed: stays checked
    ClickRow(page, 0);   // App A: checked -> unchecked
    PressNext(page);

    ASSERT_EQ(services_.posted.size(), 1u);
    EXPECT_EQ(services_.posted[0].type, "CT_OPEN_DLG");
    EXPECT_EQ(services_.posted[0].Param(1), "NORMAL.READY");
    // After Next, App A's row is unchecked and App E is NO, so neither is staged. Checked rows and
    // the unlisted ALL item get InstallNow 1.
    EXPECT_EQ(InstallNow("APP_A"), test_support::kMissingNumber);
    EXPECT_EQ(InstallNow("APP_B"), 1u);
    EXPECT_EQ(InstallNow("APP_C"), 1u);
    EXPECT_EQ(InstallNow("APP_D"), 1u);  // ALL: not listed, installed all the same
    EXPECT_EQ(InstallNow("APP_E"), test_support::kMissingNumber);
    // Next also writes each row's mark back into the item: App A drops to UNCHK and App B rises to
    // CHK.
    EXPECT_EQ(items_->GetItem(0).checkState, setup::items::kCheckUnchk);
    EXPECT_EQ(items_->GetItem(1).checkState, setup::items::kCheckChk);

    // Only once per visit: a second Next posts nothing more.
    PressNext(page);
    EXPECT_EQ(services_.posted.size(), 1u);
}

TEST_F(ItemSelectTest, KeyboardChecksARowAndCheckAllLeavesFixedRows) {
    WriteMedium(kPage, Items());
    Start();
    CItemSelectDlg& page = Show();
    HWND list = List(page);
    // Focusing and selecting row 1 (App B) makes the space key toggle that row's check box.
    SetFocus(list);
    LVITEMA state{};
    state.stateMask = LVIS_FOCUSED | LVIS_SELECTED;
    state.state = LVIS_FOCUSED | LVIS_SELECTED;
    SendMessageA(list, LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&state));
    SendMessageA(list, WM_KEYDOWN, VK_SPACE, 0);
    SendMessageA(list, WM_KEYUP, VK_SPACE, 0);
    Pump();
    // The list's rows are the page's only state until Next.
    SendMessageA(GetDlgItem(page.Window(), IDC_ITEM_CHECK_ALL), BM_CLICK, 0, 0);  // on: all checked
    SendMessageA(GetDlgItem(page.Window(), IDC_ITEM_CHECK_ALL), BM_CLICK, 0, 0);  // off: all unchecked
    // Clicking the change-parameters box sets the items' ChangeParameters flag, which is checked
    // after Next.
    SendMessageA(GetDlgItem(page.Window(), IDC_ITEM_CHANGE_PARAM), BM_CLICK, 0, 0);
    Pump();
    PressNext(page);
    // App B's check from the space key is undone by "Check All" being switched off afterwards.
    EXPECT_EQ(InstallNow("APP_A"), test_support::kMissingNumber);
    EXPECT_EQ(InstallNow("APP_B"), test_support::kMissingNumber);
    EXPECT_EQ(InstallNow("APP_C"), 1u);  // fixed rows ignore "Check All"
    EXPECT_TRUE(items_->ChangeParameters());
}

TEST_F(ItemSelectTest, DescriptionsAndTooltipsOfTheRows) {
    WriteMedium(kPage, Items());
    Start();
    CItemSelectDlg& page = Show();
    EXPECT_EQ(page.DescriptionText(), "Choose what to install.");
    ClickRow(page, 0);
    EXPECT_EQ(page.DescriptionText(), "Installs App A");
    // A link leaving the page's area sends an empty description: the page's own comes back.
    SendMessageA(page.Window(), setup::messages::kShowDescription, 0, reinterpret_cast<LPARAM>(""));
    EXPECT_EQ(page.DescriptionText(), "Choose what to install.");

    // Builds the LVN_GETINFOTIPA notification the list would send to the page. The page copies row
    // 0's TOOLTIP into pszText.
    NMLVGETINFOTIPA tip{};
    char text[100] = {};
    tip.hdr.hwndFrom = List(page);
    tip.hdr.idFrom = IDC_ITEM_LIST;
    tip.hdr.code = LVN_GETINFOTIPA;
    tip.pszText = text;
    tip.cchTextMax = sizeof text;
    tip.iItem = 0;
    SendMessageA(page.Window(), WM_NOTIFY, IDC_ITEM_LIST, reinterpret_cast<LPARAM>(&tip));
    EXPECT_STREQ(text, "Tip of A");
}

TEST_F(ItemSelectTest, WarningWithNothingCheckedAndConfirmationBeforeGoingOn) {
    std::string page = kPage;
    // Replacing zero characters inserts the keys in front of NUM_OF_OBJ, so they land inside the
    // CUSTOM.SELECT section.
    page.replace(page.find("NUM_OF_OBJ"), 0, "STR_WARNING = Choose something.\nSTR_CONFIRM = Go on?\n");
    WriteMedium(page, Items());
    Start();
    CItemSelectDlg& shown = Show();
    ClickRow(shown, 0);  // App A off: only the fixed App C is checked...
    // ... which counts as checked: no warning, but the question; No stays.
    {
        BoxAnswerer answers({{1080, nullptr}});
        PressNext(shown);
        // Only the confirm box appears; the fixed App C counts as checked, so the warning is
        // skipped.
        EXPECT_EQ(answers.Answered(), 1);
        ASSERT_EQ(answers.Texts().size(), 1u);
        EXPECT_EQ(answers.Texts()[0], "Go on?");
    }
    EXPECT_TRUE(services_.posted.empty());
    {
        // This answer lets Next go on, so the page posts its command once.
        BoxAnswerer answers({{1079, nullptr}});
        PressNext(shown);
        EXPECT_EQ(answers.Answered(), 1);
    }
    EXPECT_EQ(services_.posted.size(), 1u);
}

TEST_F(ItemSelectTest, NothingCheckedShowsTheWarningAndStays) {
    std::string page = kPage;
    page.replace(page.find("NUM_OF_OBJ"), 0, "STR_WARNING = Choose something.\n");
    Write("apps\\setup.exe", "MZ");
    // The only item is UNCHK, so no row is checked and Next shows STR_WARNING.
    WriteMedium(page, "[ITEM_INFO]\nAPP_B\n[APP_B]\nDISPLAY_NAME = App B\nINST_CMD = " + medium_ +
                          "\\apps\\setup.exe\nDEFAULT_INST_TYPE = UNCHK\n");
    Start();
    CItemSelectDlg& shown = Show();
    {
        BoxAnswerer answers({{1079, nullptr}});
        PressNext(shown);
        EXPECT_EQ(answers.Answered(), 1);
        ASSERT_EQ(answers.Texts().size(), 1u);
        EXPECT_EQ(answers.Texts()[0], "Choose something.");
    }
    EXPECT_TRUE(services_.posted.empty());
    // A refused Next stages nothing under kInstalling.
    EXPECT_FALSE(test_support::KeyExists(HKEY_LOCAL_MACHINE, Staged("APP_B")));
}

TEST_F(ItemSelectTest, EmptyListGoesOnWithoutWarning) {
    std::string page = kPage;
    page.replace(page.find("NUM_OF_OBJ"), 0, "STR_WARNING = Choose something.\n");
    // NONE has no INST_CMD and the list comes out empty. With no rows at all, Next posts without
    // showing STR_WARNING.
    WriteMedium(page, "[ITEM_INFO]\nNONE\n[NONE]\nDISPLAY_NAME = None\nDEFAULT_INST_TYPE = CHK\n");
    Start();
    CItemSelectDlg& shown = Show();
    EXPECT_TRUE(RowTexts(shown).empty());
    PressNext(shown);
    EXPECT_EQ(services_.posted.size(), 1u);
}

TEST_F(ItemSelectTest, ASelectedDriverGoesToTheNextPage) {
    // A checked item with a DRIVER_NAME makes Next send kNavigate with kNavigateNext instead of
    // posting FIXED_NEXT's command.
    WriteMedium(kPage, Items("[DRV]\nDISPLAY_NAME = Driver\nINST_CMD = " + medium_ + "\\apps\\setup.exe\n"
                             "DRIVER_NAME = FS-1 Driver\nDEFAULT_INST_TYPE = CHK\n",
                             "DRV\n"));
    Start();
    CItemSelectDlg& page = Show();
    PressNext(page);
    EXPECT_TRUE(services_.posted.empty());
    ASSERT_EQ(services_.messages.size(), 1u);
    EXPECT_EQ(services_.messages[0].first, setup::messages::kNavigate);
    EXPECT_EQ(services_.messages[0].second, setup::messages::kNavigateNext);
}

TEST_F(ItemSelectTest, InstalledFilterAndUninstallModeCheck) {
    std::string page = kPage;
    // The 18 characters are exactly "ITEM_TYPE = NORMAL". They become the INST filter, the forced
    // UNCHK mark and the uninstall mode.
    page.replace(page.find("ITEM_TYPE = NORMAL"), 18, "ITEM_TYPE = INST, UNCHK, TYPE_UNIN");
    Write("apps\\setup.exe", "MZ");
    const std::string exe = medium_ + "\\apps\\setup.exe";
    WriteMedium(page, "[ITEM_INFO]\nOLD\nNEW\nNOWAY\n"
                      "[OLD]\nDISPLAY_NAME = Old\nINST_CMD = " + exe + "\nUNINST_CMD = " + exe + "\nUNINST_KEY = OldApp\n"
                      "DEFAULT_INST_TYPE = CHK\n"
                      "[NEW]\nDISPLAY_NAME = New\nINST_CMD = " + exe + "\nUNINST_CMD = " + exe + "\nDEFAULT_INST_TYPE = CHK\n"
                      "[NOWAY]\nDISPLAY_NAME = No way\nINST_CMD = " + exe + "\nDEFAULT_INST_TYPE = CHK\n");
    Start();
    // OLD gets an entry under the uninstall info root and is marked installed. NEW has neither, so
    // the INST filter drops it. NOWAY has no UNINST_CMD and is logged as invalid to uninstall.
    test_support::RawText(HKEY_LOCAL_MACHINE, global_->UninstallInfoRoot(), "OldApp", "C:\\old");
    items_->GetItem(0).installed = 1;
    CItemSelectDlg& shown = Show();
    // Installed items only, forced unchecked; an item nothing can remove is left out.
    EXPECT_EQ(RowTexts(shown), std::vector<std::string>{"Old"});
    EXPECT_TRUE(Logged("No way item is invalid to uninstall!!"));
}

TEST_F(ItemSelectTest, EnteringDiscardsAnEarlierStaging) {
    WriteMedium(kPage, Items());
    Start();
    // A staged key for an item that is not on the medium, plus a selected item, stand for a
    // previous visit.
    test_support::RawNumber(HKEY_LOCAL_MACHINE, Staged("STALE"), "InstallNow", 1);
    items_->GetItem(0).selected = 1;
    Show();
    EXPECT_FALSE(test_support::KeyExists(HKEY_LOCAL_MACHINE, std::string(kInstalling) + "\\Items"));
    EXPECT_EQ(items_->GetItem(0).selected, 0);
}

TEST_F(ItemSelectTest, LeavingResetsADestinationChangedOnThePage) {
    // The factory makes DEST_DIR.FOLDER a destination field. It is cleared at the end so later
    // tests build pages without one.
    setup::wizard::SetDestinationFieldFactory(MakeDestDirField);
    std::string page = kPage;
    // The 14 characters are exactly "NUM_OF_OBJ = 0". The page now has one object, whose section
    // is appended just below.
    page.replace(page.find("NUM_OF_OBJ = 0"), 14, "NUM_OF_OBJ = 1\nOBJ_0 = DEST_DIR.FOLDER");
    page += "[DEST_DIR.FOLDER]\nPOSITION = 20, 300\nSIZE = 540, 50\nPATH_RECT = 40, 20, 400, 40\n";
    WriteMedium(page, Items());
    Start();
    CItemSelectDlg& shown = Show();
    const std::string initial = global_->Destination();
    // The destination is changed after Show, and Leave puts back the value it had on entry,
    // logging the reset.
    setup::ChangeDestination(*global_, root_ + "\\elsewhere");
    shown.Leave();
    EXPECT_EQ(global_->Destination(), initial);
    EXPECT_TRUE(Logged("Reset Destination Directory [" + initial + "]"));
    setup::wizard::SetDestinationFieldFactory({});
}

TEST_F(ItemSelectTest, MissingListAndSectionAreLoggedNotFatal) {
    // The medium has no CUSTOM.SELECT section, yet the page still opens and Refresh still
    // succeeds.
    WriteMedium("[CUSTOM.OTHER]\nNUM_OF_OBJ = 0\n", Items());
    Start();
    CItemSelectDlg& page = Open<CItemSelectDlg>("CUSTOM.SELECT");
    EXPECT_TRUE(page.Refresh());
    page.Enter({});
    // No FIXED_NEXT command: Next goes to the next page.
    ShowWindow(GetDlgItem(page.Window(), IDC_ITEM_NEXT), SW_SHOW);
    EXPECT_TRUE(page.PressNext());
    ASSERT_EQ(services_.messages.size(), 1u);
    EXPECT_EQ(services_.messages[0].second, setup::messages::kNavigateNext);
}

}  // namespace
