// The install loop through the stand-in installer module, the result of one item, the commit
// and the uninstall that forgets what was removed.
#include "item_fixture.h"

#include "items/install_commit.h"
#include "items/install_pass.h"
#include "printers/my_printer.h"

using namespace item_test;

namespace {

// Records the reports and applies each result as the silent runs do.
class RecordingSink : public ApplyingSink {
public:
    // The base ApplyingSink gets the same items and policy, so the recorded runs also change
    // installed flags and the failure list.
    RecordingSink(CItem& items, FailurePolicy policy) : ApplyingSink(items, policy) {}
    void PassStarted() override { events.push_back("pass started"); }
    void ItemStarted(int index) override { events.push_back("start " + std::to_string(index)); }
    // The event is recorded first, then the base applies the result; without this forward the
    // installed and failure checks would see nothing.
    void ItemFinished(int index, bool success) override {
        events.push_back((success ? "success " : "failure ") + std::to_string(index));
        ApplyingSink::ItemFinished(index, success);
    }
    void PassFinished() override { events.push_back("pass finished"); }
    std::vector<std::string> events;
};

class InstallPassTest : public ItemTest {
protected:
    // A: installs (writes a file), B: its installer fails, C: never selected.
    void WriteItems() {
        const std::string task = StandinDir() + "\\installer_task.exe";
        WriteMedium("[ITEM_INFO]\nA\nB\nC\n"
                    "[A]\nDISPLAY_NAME = Alpha\nINST_CMD = " + task + "\nINST_PARAM = /write " + root_ + "\\a.txt\n"
                    "UNINST_CMD = " + task + "\nUNINST_PARAM = /exit 0\n"
                    "[B]\nDISPLAY_NAME = Beta\nINST_CMD = " + task + "\nINST_PARAM = /exit 3\nUNINST_CMD = " + task + "\n"
                    "[C]\nDISPLAY_NAME = Gamma\nINST_CMD = " + task + "\n");
    }
    void SelectAndStage(CItem& items, std::initializer_list<int> selected) {
        for (int i : selected) items.GetItem(i).selected = 1;
        items.PrepareInstall();
    }
};

TEST_F(InstallPassTest, ResultListPassInstallsCommitsAndUninstallForgets) {
    WriteItems();
    CItem& items = Load();
    ASSERT_EQ(items.GetCount(), 3);
    SetNumber(kInstalling, "Setup_Type", 1);
    SelectAndStage(items, {0, 1});
    EXPECT_EQ(Text(Staging("A"), "InstParam"), "/write " + root_ + "\\a.txt");

    RecordingSink sink(items, FailurePolicy::kRecordFailure);
    // A result-list pass reports a start and a finish for each selected item and no "pass
    // started". The unselected C produces no events at all.
    EXPECT_EQ(InstallPass(items, sink, InstallPassKind::kResultList), 1);
    EXPECT_EQ(sink.events,
              (std::vector<std::string>{"start 0", "success 0", "start 1", "failure 1", "pass finished"}));
    EXPECT_EQ(sink.Succeeded(), 1);
    EXPECT_EQ(sink.Failed(), 1);
    EXPECT_EQ(items.GetItem(0).installed, 1);
    EXPECT_EQ(items.GetItem(1).installed, 0);
    EXPECT_EQ(items.GetItem(2).installed, 0);
    EXPECT_TRUE(GetFileAttributesA((root_ + "\\a.txt").c_str()) != INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(LogHas(" Alpha Installation/ReInstallation/Uninstallation ==> Success"));
    EXPECT_TRUE(LogHas(" Beta Installation/ReInstallation/Uninstallation ==> Fail"));
    EXPECT_EQ(items.GetFailureCount(), 1u);
    EXPECT_EQ(items.GetFailedItemName(0), "Beta");
    // The staged InstallNow ends as 2 for the item that installed and 1 for the one that failed;
    // the commit below copies only the 2.
    EXPECT_EQ(Number(Staging("A"), "InstallNow"), 2u);
    EXPECT_EQ(Number(Staging("B"), "InstallNow"), 1u);

    // Only A is moved to Installed\Items; B's failed staging is left out, and Setup_Type is copied
    // to Installed as well.
    EXPECT_EQ(CommitInstallation(items), 1);
    EXPECT_EQ(Number(InstalledItem("A"), "InstallNow"), 2u);
    EXPECT_FALSE(KeyExists(InstalledItem("B")));
    EXPECT_EQ(Number(kInstalled, "Setup_Type"), 1u);

    // A later run finds A installed and removes it: its key under Installed goes, and
    // "Items" with it as it was the last one.
    SetText(kInstalled, "Dest_Dir", Destination());
    // Load drops the previous CItem, so the earlier items reference is not used after this line.
    CItem& again = Load();
    ASSERT_EQ(again.GetCount(), 3);
    EXPECT_EQ(again.GetItem(0).installed, 1);
    EXPECT_TRUE(again.HasInstalledItems());
    SetNumber(kInstalling, "Setup_Type", 2);
    // Only items flagged installed are selected for removal: A is selected, B is not, and the call
    // returns 1.
    EXPECT_EQ(again.PrepareUninstallAll(), 1);
    EXPECT_EQ(again.GetItem(0).selected, 1);
    EXPECT_EQ(again.GetItem(1).selected, 0);
    ApplyingSink uninstall(again, FailurePolicy::kRecordFailure);
    EXPECT_EQ(InstallPass(again, uninstall, InstallPassKind::kResultList), 1);
    EXPECT_EQ(again.GetItem(0).installed, 0);
    EXPECT_FALSE(KeyExists(InstalledItem("A")));
    EXPECT_FALSE(KeyExists(std::string(kInstalled) + "\\Items"));
    EXPECT_FALSE(again.HasInstalledItems());
}

// In a rows pass, kClearInstalled turns B's failure into a cleared installed flag instead of an
// entry in the failure list. The pass reports "pass started" and then only finishes, with no
// per-item starts.
TEST_F(InstallPassTest, RowsPassReportsOnceAndClearsFailedItems) {
    WriteItems();
    CItem& items = Load();
    ASSERT_EQ(items.GetCount(), 3);
    SetNumber(kInstalling, "Setup_Type", 3);
    // B is flagged as installed beforehand so that the clearing on failure can be seen.
    items.GetItem(1).installed = 1;
    SelectAndStage(items, {1, 2});
    RecordingSink sink(items, FailurePolicy::kClearInstalled);
    EXPECT_EQ(InstallPass(items, sink, InstallPassKind::kRows), 1);
    EXPECT_EQ(sink.events, (std::vector<std::string>{"pass started", "failure 1", "success 2", "pass finished"}));
    EXPECT_EQ(items.GetItem(1).installed, 0);
    EXPECT_EQ(items.GetItem(2).installed, 1);
    EXPECT_EQ(items.GetFailureCount(), 0u);
}

// Nothing is selected, so the pass returns 0 but still reports its start and its finish.
TEST_F(InstallPassTest, NothingSelectedOrNoInstallerModule) {
    WriteItems();
    CItem& items = Load();
    RecordingSink sink(items, FailurePolicy::kRecordFailure);
    EXPECT_EQ(InstallPass(items, sink, InstallPassKind::kRows), 0);
    EXPECT_EQ(sink.events, (std::vector<std::string>{"pass started", "pass finished"}));
}

TEST_F(InstallPassTest, ResultOfOneItem) {
    // A two-byte file stands in as the install command that both items point at on the medium.
    Write("tools\\setup.exe", "MZ");
    WriteMedium("[ITEM_INFO]\nDRV\nAPP\n[DRV]\nDISPLAY_NAME = D\nINST_CMD = " + Medium("tools\\setup.exe") +
                "\nDRIVER_NAME = Orvane FS-1\nPRINTER_NAME = Office\n"
                "[APP]\nDISPLAY_NAME = A\nINST_CMD = " + Medium("tools\\setup.exe") + "\n");
    CItem& items = Load();
    ASSERT_EQ(items.GetCount(), 2);
    // With the printer list attached and filled, a successful DRV result can also mark its printer
    // record as installed.
    CMyPrinter printers(*global_);
    items.SetPrinters(&printers);
    items.FillPrinterList(false);

    // Index -1 and index 7 (there are only two items) are ignored, even the failure, so the
    // failure count stays 0.
    ApplyItemResult(items, -1, true, FailurePolicy::kRecordFailure);  // no item: nothing
    ApplyItemResult(items, 7, false, FailurePolicy::kRecordFailure);
    EXPECT_EQ(items.GetFailureCount(), 0u);

    // Install mode (Setup_Type missing counts as 1).
    ApplyItemResult(items, 0, true, FailurePolicy::kRecordFailure);
    EXPECT_EQ(items.GetItem(0).installed, 1);
    EXPECT_TRUE(global_->PrinterInstalled());
    PRINTER_DATA record;
    ASSERT_TRUE(printers.GetPrinterData(0, &record));
    EXPECT_EQ(record.isInstalled, 1);

    // Uninstall mode: the item is forgotten under the Installed key.
    SetNumber(kInstalling, "Setup_Type", 2);
    // Both items are put under Installed\Items so that removing APP can be checked against DRV
    // staying.
    SetNumber(InstalledItem("APP"), "InstallNow", 2);
    SetNumber(InstalledItem("DRV"), "InstallNow", 2);
    items.GetItem(1).installed = 1;
    ApplyItemResult(items, 1, true, FailurePolicy::kRecordFailure);
    EXPECT_EQ(items.GetItem(1).installed, 0);
    EXPECT_FALSE(KeyExists(InstalledItem("APP")));
    EXPECT_TRUE(KeyExists(InstalledItem("DRV")));  // "Items" stays while another item is in it
    // A failed removal leaves the flag and is listed.
    ApplyItemResult(items, 0, false, FailurePolicy::kRecordFailure);
    EXPECT_EQ(items.GetItem(0).installed, 1);
    EXPECT_EQ(items.GetFailureCount(), 1u);
    // Removing everything counts as an uninstall too.
    SetNumber(kInstalling, "Setup_Type", 6);
    // Under Setup_Type 6 a success clears DRV's flag and deletes its Installed key, just as in
    // uninstall mode.
    ApplyItemResult(items, 0, true, FailurePolicy::kRecordFailure);
    EXPECT_EQ(items.GetItem(0).installed, 0);
    EXPECT_FALSE(KeyExists(InstalledItem("DRV")));
    // A new run's pass does not report the failures a killed run left.
    items.ClearFailureList();
    EXPECT_EQ(items.GetFailureCount(), 0u);
    // Returns false once the key is already deleted, and also for an index with no item.
    EXPECT_FALSE(items.ForgetInstalled(1));  // already gone
    EXPECT_FALSE(items.ForgetInstalled(5));
}

// An item is committed only if InstallNow is 2 and it can be removed later, through a non-empty
// UninstCmd or a value name found under UninstallInfo. EMPTY_CMD shows that an empty UninstCmd is
// not made good by a valid value name.
TEST_F(InstallPassTest, CommitRules) {
    Write("tools\\setup.exe", "MZ");
    std::string data = "[ITEM_INFO]\n";
    const char* names[] = {"CMD", "VALUE", "NO_VALUE", "NOT_DONE", "EMPTY_CMD"};
    for (const char* name : names) data += std::string(name) + "\n";
    for (const char* name : names)
        data += std::string("[") + name + "]\nDISPLAY_NAME = " + name + "\nINST_CMD = " + Medium("tools\\setup.exe") + "\n";
    data += "[SHORTCUT_INFO]\nSC\n";
    // The shortcut section goes into the command file; the commit copies it to
    // Installed\Shortcut\SC.
    WriteMedium(data, "[SC]\nNAME = Tool\nTARGET = C:\\tool.exe\n");
    CItem& items = Load();
    ASSERT_EQ(items.GetCount(), 5);
    items.PrepareInstall();
    struct Case {
        const char* item;
        DWORD installNow;
        const char* uninstallCommand;  // null: no value
        const char* valueName;
        bool committed;
    } cases[] = {
        {"CMD", 2, "C:\\remove.exe", nullptr, true},
        {"VALUE", 2, nullptr, "ValueApp", true},
        {"NO_VALUE", 2, nullptr, "Missing", false},
        {"NOT_DONE", 1, "C:\\remove.exe", nullptr, false},
        {"EMPTY_CMD", 2, "", "ValueApp", false},
    };
    SetText(kUninstallInfo, "ValueApp", "C:\\uninstall.exe");
    for (const Case& c : cases) {
        SetNumber(Staging(c.item), "InstallNow", c.installNow);
        if (c.uninstallCommand) SetText(Staging(c.item), "UninstCmd", c.uninstallCommand);
        if (c.valueName) SetText(Staging(c.item), "Uninstall_Value_Name", c.valueName);
    }
    // The run's shortcut record under Installing is moved by the commit into
    // Installed\InstHistory, and the Installing copy is removed.
    const std::string running = std::string(kInstalling) + "\\InstHistory";
    SetNumber(running, "NumOfShortcuts", 1);
    SetText(running, "Shortcut0", "C:\\users\\Public\\Desktop\\Tool.lnk");
    SetText(kInstalling, "Dest_Dir", Destination());

    // Two items qualify: CMD through its command and VALUE through ValueApp.
    EXPECT_EQ(CommitInstallation(items), 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(KeyExists(InstalledItem(c.item)), c.committed);
    }
    EXPECT_TRUE(LogHas("NO_VALUE is installed but cannot be removed later: not committed"));
    EXPECT_EQ(Text(kInstalled, "Dest_Dir"), Destination());
    EXPECT_EQ(Text(std::string(kInstalled) + "\\Shortcut\\SC", "Name"), "Tool");
    EXPECT_FALSE(KeyExists(running));
    const std::string installedRecord = std::string(kInstalled) + "\\InstHistory";
    bool found = false;
    // The test does not fix the slot the shortcut lands in under Installed, so it searches
    // Shortcut0 to Shortcut7.
    for (int i = 0; i < 8; ++i)
        if (Text(installedRecord, ("Shortcut" + std::to_string(i)).c_str()) == "C:\\users\\Public\\Desktop\\Tool.lnk")
            found = true;
    EXPECT_TRUE(found);
}

}  // namespace
