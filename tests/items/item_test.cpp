// Loading the item list: which items stay, what they read, installed detection, check states
// and the device check against the stand-ins' simulated printers.
#include "item_fixture.h"

#include "items/item_text.h"

#include <cstdio>

using namespace item_test;

namespace {

// Adds a helper that writes an installer program on the medium, for items that have their own
// command.
class ItemLoadTest : public ItemTest {
protected:
    // An existing program for items with their own installer.
    std::string Tool() {
        Write("tools\\setup.exe", "MZ");
        return Medium("tools\\setup.exe");
    }
};

TEST_F(ItemLoadTest, WhichItemsStayInTheList) {
    std::string tool = Tool();
    // The list holds APP twice, a "KEY = VALUE" line, MISSING with no section, FILTERED, and
    // ONLY_NAME with a display name but no command or INF.
    WriteMedium("[ITEM_INFO]\nAPP\nKEY = VALUE\nMISSING\nFILTERED\nONLY_NAME\nAPP\n"
                "[APP]\nDISPLAY_NAME = Application\nINST_CMD = " + tool + "\nDESCRIPTION = common\nINST_DESC = for %s\n"
                "[MISSING_SECTION_NOT_LISTED]\n"
                "[FILTERED]\nDISPLAY_NAME = Old\nINST_CMD = " + tool + "\nUNSUPPORTED_OS = 0X0001040A, 0x00020601 \n"
                "[ONLY_NAME]\nDISPLAY_NAME = Only a name\n");
    CItem& items = Load("0X00020601");
    // Both APP lines are kept, so duplicates are not merged. FILTERED, MISSING, ONLY_NAME and the
    // key line are dropped.
    ASSERT_EQ(items.GetCount(), 2);
    EXPECT_STREQ(items.GetItemName(0), "APP");
    EXPECT_STREQ(items.GetItemName(1), "APP");
    EXPECT_EQ(items.GetItemName(2), nullptr);
    // An index past the end or below zero gives nullptr.
    EXPECT_EQ(items.GetItemName(-1), nullptr);
    // FindItem matches without regard to case and returns the first of the duplicate entries.
    EXPECT_EQ(items.FindItem("app"), 0);
    EXPECT_EQ(items.FindItem("FILTERED"), -1);
    // INST_DESC serves installing. DESCRIPTION is the remove text.
    EXPECT_EQ(items.GetItem(0).installDescription, "for %s");
    EXPECT_EQ(items.GetItem(0).removeDescription, "common");
    EXPECT_EQ(items.GetItem(0).checkState, setup::items::kCheckUnchk);
    // With no REG_WAIT_INT_DATA, waitRegNumber is 0xFFFF. With no INDEX, printerIndex is -1.
    EXPECT_EQ(items.GetItem(0).waitRegNumber, 0xFFFFu);
    EXPECT_EQ(items.GetItem(0).printerIndex, -1);
    // Without PROGRAM_INFO, the default uninstall section name is used.
    EXPECT_EQ(items.GetOsUninstallSection(), "ADD_REG.UNINSTKEY");

    EXPECT_TRUE(LogHas("KEY = VALUE item is invalid because inf, install command and display name are empty"));
    EXPECT_TRUE(LogHas("MISSING item is invalid because inf, install command and display name are empty"));
    // The list value is trimmed and compared without regard to case, so " 0x00020601 " matches the
    // code passed to Load.
    EXPECT_TRUE(LogHas(" FILTERED is not available in this OS(0X00020601)"));
    EXPECT_TRUE(LogHas("[Only a name] Inf name[] and installation command[] are invalid!!!"));
    EXPECT_TRUE(LogHas("Only a name item is not available!!"));
    EXPECT_TRUE(LogHas(" item is not available!!"));
    EXPECT_TRUE(LogHas("Application item is available!!"));
}

// Checks that a code missing from UNSUPPORTED_OS keeps the item, and that a key suffixed with the
// code wins over the plain key.
TEST_F(ItemLoadTest, OtherPlatformKeepsTheItemAndPlatformKeysWin) {
    std::string tool = Tool();
    Write("tools\\xp.exe", "MZ");
    WriteMedium("[ITEM_INFO]\nFILTERED\n[PROGRAM_INFO]\nOS_UNINST_REG_KEY = MY_UNINST\n"
                "[FILTERED]\nDISPLAY_NAME = Old\nINST_CMD = " + tool + "\nINST_CMD.0X00020501 = " +
                Medium("tools\\xp.exe") + "\nUNSUPPORTED_OS = 0X0001040A, 0x00020601 \n");
    CItem& items = Load("0X00020501");
    ASSERT_EQ(items.GetCount(), 1);
    // INST_CMD.0X00020501 overrides INST_CMD for the matching load code.
    EXPECT_EQ(items.GetItem(0).installCommand, Medium("tools\\xp.exe"));
    EXPECT_EQ(items.GetOsUninstallSection(), "MY_UNINST");
}

TEST_F(ItemLoadTest, MissingOrOversizedListSectionLoadsNothing) {
    std::string tool = Tool();
    WriteMedium("[OTHER]\nX = 1\n");
    CItem& items = Load("0X00020601", false);
    EXPECT_EQ(items.GetCount(), 0);
    EXPECT_EQ(items.GetListSection(), "");
    // A missing list section loads nothing and leaves GetListSection empty.
    EXPECT_TRUE(LogHas("Item list section [ITEM_INFO] is missing or its names do not fit"));
    // Names that do not fit 16384 bytes: loading fails as for a missing section.
    std::string list = "[ITEM_INFO]\n";
    // Traced: each name is "ITEM_" plus 100 letters plus up to three digits, about 108 bytes. Two
    // hundred of them come to roughly 21,600 bytes, more than 16384.
    for (int i = 0; i < 200; ++i) list += "ITEM_" + std::string(100, 'N') + std::to_string(i) + "\n";
    WriteMedium(list + "[APP]\nDISPLAY_NAME = A\nINST_CMD = " + tool + "\n");
    CItem& again = Load("0X00020601", false);
    EXPECT_EQ(again.GetCount(), 0);
}

// Records the start-up window's step messages.
LRESULT CALLBACK StepWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    // The vector's address is placed in GWLP_USERDATA before loading, and each step message is
    // appended to it.
    if (message == WM_USER + 1019) {
        auto* steps = reinterpret_cast<std::vector<std::pair<WPARAM, LPARAM>>*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        steps->emplace_back(wparam, lparam);
        return 0;
    }
    return DefWindowProcA(window, message, wparam, lparam);
}

TEST_F(ItemLoadTest, StartUpWindowGetsItsSteps) {
    std::string tool = Tool();
    // GONE has no section. It is still counted among the three names, although only two items are
    // kept.
    WriteMedium("[OPTION]\nPRECREATE_DLG = 0\n[ITEM_INFO]\nA\nGONE\nB\n[A]\nDISPLAY_NAME = A\nINST_CMD = " + tool +
                "\n[B]\nDISPLAY_NAME = B\nINST_CMD = " + tool + "\n");
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = StepWindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "ItemStepWindow";
    RegisterClassA(&windowClass);
    // HWND_MESSAGE makes a message-only window, which is enough to receive the step messages.
    HWND window = CreateWindowA("ItemStepWindow", "", 0, 0, 0, 10, 10, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    std::vector<std::pair<WPARAM, LPARAM>> steps;
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&steps));
    // The global and the item list are built by hand, not with Load, so that the window can be
    // passed to LoadItems.
    global_ = std::make_unique<CGlobal>();
    ASSERT_TRUE(global_->Initialise(medium_ + "\\Setup.exe"));
    items_ = std::make_unique<CItem>(*global_);
    EXPECT_TRUE(items_->LoadItems("", window));
    EXPECT_EQ(items_->GetCount(), 2);
    // 70 % of the bar over three names, then one step per name.
    EXPECT_EQ(steps, (std::vector<std::pair<WPARAM, LPARAM>>{{70, 3}, {0, 0}, {0, 0}, {0, 0}}));
    // Reloading starts from an empty list.
    steps.clear();
    EXPECT_TRUE(items_->Reload(window));
    EXPECT_EQ(items_->GetCount(), 2);
    // Reload sends the same opening step, so its count covers the whole list again.
    EXPECT_EQ(steps.front(), (std::pair<WPARAM, LPARAM>{70, 3}));
    steps.clear();
    EXPECT_TRUE(items_->Reload(nullptr));
    EXPECT_EQ(items_->GetCount(), 2);
    // Without a window, no step messages are sent.
    EXPECT_TRUE(steps.empty());
    DestroyWindow(window);
}

// Checks how one item's values are read: a message-resolved display name, a hex INDEX, a
// mixed-case check state and the raw copy list.
TEST_F(ItemLoadTest, ValuesAndNumbersOfAnItem) {
    std::string tool = Tool();
    WriteMedium("[ITEM_INFO]\nDRV\n"
                "[DRV]\nDISPLAY_NAME = @MSG_NAME@\nINST_CMD = " + tool + "\nDRIVER_NAME = Orvane FS-1 PCL\n"
                "PRINTER_NAME = Office\nSHARE_NAME = off1\nDEFAULT_PRINTER = 1\nSHARE_PRINTER = 0\nINDEX = 0x3\n"
                "SUCCESS_RET_VAL = 3010\nREG_WAIT_INT_DATA = 7\nDEFAULT_INST_TYPE = grayCHK\nTOOLTIP = tip\n"
                "COPY_FILE = A,B\nUNINST_KEY = drv\nDEVICE_STRING = PCL\n");
    CItem& items = Load();
    ASSERT_EQ(items.GetCount(), 1);
    const ITEM_DATA& item = items.GetItem(0);
    // "@MSG_NAME@" is resolved through the message text to "Message Name".
    EXPECT_EQ(item.displayName, "Message Name");
    EXPECT_TRUE(item.IsDriverItem());
    EXPECT_EQ(item.defaultPrinter, 1);
    EXPECT_EQ(item.sharePrinter, 0);
    // INDEX = 0x3 is read as hex.
    EXPECT_EQ(item.printerIndex, 3);
    EXPECT_EQ(item.successReturn, 3010u);
    EXPECT_EQ(item.waitRegNumber, 7u);
    // "grayCHK" decodes to the gray-checked state, so case does not matter.
    EXPECT_EQ(item.checkState, setup::items::kCheckGrayChk);
    // COPY_FILE is kept as raw text, which is split only when staging.
    EXPECT_EQ(item.copySections, "A,B");
    EXPECT_EQ(item.deviceString, "PCL");
    EXPECT_EQ(item.installed, 0);  // no such driver in the spooler
    // " PCL" in the driver name turns the AGFA option on.
    EXPECT_TRUE(global_->Agfa());
    EXPECT_TRUE(LogHas("AGFA Option is ON"));
}

// Each case leaves the global option off: an explicit value of 0 in [OPTION], or a driver name
// with no blank before "PCL".
TEST_F(ItemLoadTest, AgfaRuleNeedsTheLeadingBlankAndNoGivenOption) {
    std::string tool = Tool();
    struct Case {
        const char* name;
        const char* option;
        const char* driver;
        bool on;
    } cases[] = {
        {"option given as 0", "[OPTION]\nAGFA = 0\n", "Orvane PCL", false},
        {"no leading blank", "", "OrvanePCL", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteMedium(std::string(c.option) + "[ITEM_INFO]\nDRV\n[DRV]\nDISPLAY_NAME = D\nINST_CMD = " + tool +
                    "\nDRIVER_NAME = " + c.driver + "\n");
        // Each case writes its own medium and reloads, so the flag is decided afresh.
        Load();
        EXPECT_EQ(global_->Agfa(), c.on);
    }
}

TEST_F(ItemLoadTest, ItemLanguageFromTheMap) {
    std::string tool = Tool();
    char chosen[16];
    std::snprintf(chosen, sizeof(chosen), "0X%04X", 0x0409);
    // LANGMAP maps 0X0409 and 0X0009. OTHERMAP maps only 0X0001, so UNMAPPED keeps the global
    // language unless that language is 0x0001.
    WriteMedium("[ITEM_INFO]\nMAPPED\nUNMAPPED\n[LANGMAP]\n0X0409 = 0x0412\n0X0009 = 0x0407\n[OTHERMAP]\n0X0001 = 0x0412\n"
                "[LANGUAGE_ABBR]\n0X0412 = KO\n"
                "[MAPPED]\nDISPLAY_NAME = M\nINST_CMD = " + tool + "\nITEM_LANG = LANGMAP\n"
                "[UNMAPPED]\nDISPLAY_NAME = U\nINST_CMD = " + tool + "\nITEM_LANG = OTHERMAP\n");
    CItem& items = Load();
    ASSERT_EQ(items.GetCount(), 2);
    unsigned short language = global_->LanguageId();
    // The mapped language can only be checked when the running language is 0x0409.
    if (language == 0x0409) {
        EXPECT_EQ(items.GetItem(0).languageId, 0x0412);
        EXPECT_EQ(items.GetItem(0).languageAbbr, "KO");
    }
    EXPECT_EQ(items.GetItem(1).languageId, language);
    // The abbreviation is looked up in LANGUAGE_ABBR for the item's language.
    EXPECT_EQ(items.GetItem(1).languageAbbr, global_->LookupLanguageName("LANGUAGE_ABBR", language));
}

TEST_F(ItemLoadTest, InstalledDetectionByRule) {
    std::string tool = Tool();
    WriteMedium("[ITEM_INFO]\nBY_VALUE\nBY_RECORD\nNOT_YET\nBY_DRIVER\n"
                "[BY_VALUE]\nDISPLAY_NAME = V\nINST_CMD = " + tool + "\nUNINST_KEY = ValueApp\n"
                "[BY_RECORD]\nDISPLAY_NAME = R\nINST_CMD = " + tool + "\n"
                "[NOT_YET]\nDISPLAY_NAME = N\nINST_CMD = " + tool + "\n"
                "[BY_DRIVER]\nDISPLAY_NAME = D\nINST_CMD = " + tool + "\nDRIVER_NAME = No Such Driver\nUNINST_KEY = ValueApp\n");
    // A value named by UNINST_KEY under kUninstallInfo marks BY_VALUE installed.
    SetText(kUninstallInfo, "ValueApp", "x");
    // An installed record with InstallNow = 2 counts as installed. A value of 1 (NOT_YET) does
    // not.
    SetNumber(InstalledItem("BY_RECORD"), "InstallNow", 2);
    SetNumber(InstalledItem("NOT_YET"), "InstallNow", 1);
    SetNumber(InstalledItem("BY_DRIVER"), "InstallNow", 2);
    CItem& items = Load();
    ASSERT_EQ(items.GetCount(), 4);
    EXPECT_EQ(items.GetItem(0).installed, 1);
    EXPECT_EQ(items.GetItem(1).installed, 1);
    EXPECT_EQ(items.GetItem(2).installed, 0);
    EXPECT_EQ(items.GetItem(3).installed, 0);  // the driver rule wins over the others
    EXPECT_TRUE(LogHas("V is installed"));
    // IsInstalled looks up the item by section name without regard to case.
    EXPECT_TRUE(items.IsInstalled("by_record", nullptr, false));
    EXPECT_FALSE(items.IsInstalled("NO_SUCH_ITEM", nullptr, false));
    // Printer mode: no printer uses a driver here, and the other items count as before.
    EXPECT_TRUE(items.AnyStillInstalled());
    // Installed items need "Dest_Dir" under the Installed key to count.
    EXPECT_FALSE(items.HasInstalledItems());
    // Only once Dest_Dir exists under kInstalled do the installed items count.
    SetText(kInstalled, "Dest_Dir", Destination());
    EXPECT_TRUE(items.HasInstalledItems());
}

// Checks when VerifyUninstall accepts an item: it needs an uninstall command, or an uninstall
// value that holds data.
TEST_F(ItemLoadTest, UninstallCheckRules) {
    std::string tool = Tool();
    WriteMedium("[ITEM_INFO]\nCMD\nVALUE\nEMPTY_VALUE\n"
                "[CMD]\nDISPLAY_NAME = C\nINST_CMD = " + tool + "\nUNINST_CMD = " + tool + "\n"
                "[VALUE]\nDISPLAY_NAME = V\nINST_CMD = " + tool + "\nUNINST_KEY = App\n"
                "[EMPTY_VALUE]\nDISPLAY_NAME = E\nINST_CMD = " + tool + "\nUNINST_KEY = Empty\n");
    SetText(kUninstallInfo, "App", "C:\\x");
    SetText(kUninstallInfo, "Empty", "");
    CItem& items = Load();
    ASSERT_EQ(items.GetCount(), 3);
    // An UNINST_CMD is enough.
    EXPECT_TRUE(items.VerifyUninstall(items.GetItem(0), true));
    // An uninstall value with data passes.
    EXPECT_TRUE(items.VerifyUninstall(items.GetItem(1), true));
    // An empty uninstall value fails.
    EXPECT_FALSE(items.VerifyUninstall(items.GetItem(2), true));
    EXPECT_TRUE(LogHas("Verify Uninstall Item(V)"));
    ITEM_DATA blank;
    blank.sectionName = "BLANK";
    // An item with neither a command nor a value fails.
    EXPECT_FALSE(items.VerifyUninstall(blank, true));
}

TEST_F(ItemLoadTest, CheckStateForTheInstallationType) {
    std::string tool = Tool();
    WriteMedium("[ITEM_INFO]\nTYPED\nUNTYPED\n"
                "[TYPED]\nDISPLAY_NAME = T\nINST_CMD = " + tool + "\nDEFAULT_INST_TYPE = UNCHK\nSILENT_INST = ALL\n"
                "[UNTYPED]\nDISPLAY_NAME = U\nINST_CMD = " + tool + "\nDEFAULT_INST_TYPE = CHK\n");
    CItem& items = Load();
    ASSERT_EQ(items.GetCount(), 2);
    // No installation type: the state decoded at load.
    EXPECT_EQ(items.GetCheckState(0, false), setup::items::kCheckUnchk);
    SetText(kInstalling, "Install_Type", "SILENT_INST");
    // With true, the state decoded at load is returned. With false, the key named by Install_Type
    // (SILENT_INST = ALL) decides.
    EXPECT_EQ(items.GetCheckState(0, true), setup::items::kCheckUnchk);
    EXPECT_EQ(items.GetCheckState(0, false), setup::items::kCheckAll);
    EXPECT_EQ(items.GetCheckState(1, false), setup::items::kCheckChk);  // falls back to DEFAULT_INST_TYPE
    // An index past the list gives kCheckNo.
    EXPECT_EQ(items.GetCheckState(5, false), setup::items::kCheckNo);
    // ALL and CHK both select, so two items are selected.
    EXPECT_EQ(items.SelectForInstallType(), 2);
    // A type the item has no key for: DEFAULT_INST_TYPE.
    SetText(kInstalling, "Install_Type", "OTHER");
    EXPECT_EQ(items.GetCheckState(0, false), setup::items::kCheckUnchk);
    // TYPED has no OTHER key and falls back to UNCHK, so only UNTYPED is selected.
    EXPECT_EQ(items.SelectForInstallType(), 1);
    // ClearSelection returns 2 here and leaves item 1 unselected.
    EXPECT_EQ(items.ClearSelection(), 2);
    EXPECT_EQ(items.GetItem(1).selected, 0);
}

// Checks how DEVCHK is resolved against the connected device: its ID must carry the item's
// DEVICE_STRING under CMD and a matching MFG.
TEST_F(ItemLoadTest, DeviceCheckAgainstTheConnectedPrinter) {
    std::string tool = Tool();
    WriteMedium("[ITEM_INFO]\nDEV\nNO_STRING\n"
                "[DEV]\nDISPLAY_NAME = D\nINST_CMD = " + tool + "\nDEFAULT_INST_TYPE = DEVCHK\nDEVICE_STRING = PCL\n"
                "[NO_STRING]\nDISPLAY_NAME = N\nINST_CMD = " + tool + "\nDEFAULT_INST_TYPE = DEVCHK\n");
    struct Case {
        const char* name;
        const char* sim;
        unsigned long dev;
    } cases[] = {
        {"no device", "", setup::items::kCheckUnchk},
        {"matching printer", "[USB]\nCount=1\n[USB.0]\nMFG=ItemTestMaker\nMDL=FS-1\nPort=USB001\n"
                             "DeviceID=MFG:ItemTestMaker;MDL:FS-1;CMD:PJL,PCL;\n", setup::items::kCheckChk},
        {"device string there, maker not", "[USB]\nCount=1\n[USB.0]\nVIDPID=VID_0482&PID_0001\nPort=USB001\n"
                                           "DeviceID=MFG:Other;MDL:FS-1;CMD:PJL,PCL;\n", setup::items::kCheckNo},
        {"device without an ID", "[USB]\nCount=1\n[USB.0]\nMFG=ItemTestMaker\nMDL=FS-1\nPort=USB001\n",
         setup::items::kCheckUnchk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteSim(c.sim);
        CItem& items = Load();
        ASSERT_EQ(items.GetCount(), 2);
        // At load the device string is not known yet: DEVCHK starts unchecked.
        EXPECT_EQ(items.GetItem(0).checkState, setup::items::kCheckUnchk);
        SetText(kInstalling, "Install_Type", "SILENT_INST");
        EXPECT_EQ(items.GetCheckState(0, false), c.dev);
        // DEVCHK without a DEVICE_STRING stays unchecked whatever the device.
        EXPECT_EQ(items.GetCheckState(1, false), setup::items::kCheckUnchk);
        // With no item given, DEVCHK decodes to unchecked.
        EXPECT_EQ(items.DecodeCheckState("DEVCHK", nullptr), setup::items::kCheckUnchk);
        // Deletes the test's registry tree so that the next case starts from empty state.
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, kBase);
    }
}

TEST_F(ItemLoadTest, DeviceCheckUsesTheChosenPort) {
    std::string tool = Tool();
    WriteMedium("[ITEM_INFO]\nDEV\n[DEV]\nDISPLAY_NAME = D\nINST_CMD = " + tool +
                "\nDEFAULT_INST_TYPE = DEVCHK\nDEVICE_STRING = PCL\n");
    // Device 0 on USB001 has a non-matching ID. Device 1 on LPT1: matches.
    WriteSim("[USB]\nCount=2\n[USB.0]\nMFG=ItemTestMaker\nMDL=FS-1\nPort=USB001\nDeviceID=MFG:Other;\n"
             "[USB.1]\nMFG=X\nMDL=Y\nPort=LPT1:\nDeviceID=MFG:ItemTestMaker;MDL:FS-1;CMD:PCL;\n");
    CItem& items = Load();
    ASSERT_EQ(items.GetCount(), 1);
    // With no chosen port, the device check does not find the match.
    EXPECT_EQ(items.DecodeCheckState("DEVCHK", &items.GetItem(0)), setup::items::kCheckNo);
    global_->SetPort("LPT1:");
    global_->SetPortChosen(true);
    // Once LPT1: is chosen, the device on that port is used, and it matches.
    EXPECT_EQ(items.DecodeCheckState("DEVCHK", &items.GetItem(0)), setup::items::kCheckChk);
}

}  // namespace
