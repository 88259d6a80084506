// The printer naming page in a real window: rows from the printer records, typing into the
// cells, the server box, Tab through the cells, and what Next accepts and stores: names that
// clash among the rows or with the system's printers, unique share names, ports and the
// installation record's share mark.
#include "pages/network/printer_naming.h"

#include "pages/copy/page_fixture.h"
#include "pages/network/printer_naming_ids.h"
#include "support/demo_queue.h"
#include "support/message_pump.h"
#include "support/wait_until.h"

#include <commctrl.h>

#include <cstring>
#include <string>
#include <vector>

using namespace page_test;

namespace {

// Under Wine a window may be activated again only after a message box returned.
bool FocusComes(HWND window) {
    // Pumps pending messages and polls until the given window holds keyboard focus, giving up
    // after the 5000 limit passed to WaitUntil; returns false if focus never arrives.
    return test_support::WaitUntil([&] {
        test_support::PumpPending();
        return GetFocus() == window;
    }, 5000);
}

// The page section in kConfigure that Show opens.
constexpr const char* kSection = "SET_PRINTER.NAMES";
// These three texts must equal the STR_WARNING_* values in kConfigure, because the tests compare
// the message boxes' texts with them.
constexpr const char* kSamePrinter = "These names cannot be used.";
constexpr const char* kPrinterNameWarning = "A printer name cannot hold these characters.";
constexpr const char* kShareNameWarning = "A share name cannot hold these characters.";

// The list's captions: the first from its own section, the others from the one it is based on.
const char* const kConfigure =
    "[SET_PRINTER.NAMES]\nDLG_RECT = 0,0,640,420\nNUM_OF_OBJ = 0\nFIXED_NEXT = FIXED.NEXT\n"
    "FIXED_CTL_LIST = FIXED.LIST\nFIXED_INSTALL_SERVER = FIXED.SERVER\n"
    "STR_WARNING_SAME_PRINTER = These names cannot be used.\n"
    "STR_WARNING_PRINTER_NAME = A printer name cannot hold these characters.\n"
    "STR_WARNING_SHARE_NAME = A share name cannot hold these characters.\n"
    "STR_TOOLTIP_INSTALL_SERVER = Shares every printer.\n"
    "[FIXED.NEXT]\nPOSITION = 520,370\nSIZE = 100,26\nNAME = Next\nCMD_TYPE = CT_OPEN_DLG\nCMD_PARAM1 = NORMAL.READY\n"
    "[FIXED.LIST]\nPOSITION = 20,20\nSIZE = 600,220\nBASE_ON = LIST.BASE\nCOLUMN_NAME_0 = Printer name\n"
    "[LIST.BASE]\nCOLUMN_NAME_0 = Not this one\nCOLUMN_NAME_1 = Port\nCOLUMN_NAME_2 = Default\nCOLUMN_NAME_3 = Share\n"
    "[FIXED.SERVER]\nPOSITION = 20,250\nSIZE = 300,22\nNAME = Install a printer as server\n";

// A page that poses as another system.
class PosingPage : public CPrinterNamingDlg {
public:
    explicit PosingPage(PageContext& context) : CPrinterNamingDlg(context) {}
    // Static, because Show builds the page through Open and cannot pass it a value; a test sets it
    // before Show, and TearDown puts it back to 17 so a change never carries into the next test.
    static inline unsigned long family = 17;

protected:
    // The page reads the system family through this override, so the tests pick it with
    // PosingPage::family.
    unsigned long OsFamily() const override { return family; }
};

// One row of input for StartWith, copied field by field into a PRINTER_DATA record; a record with
// an empty name ends the rows the page shows.
struct Printer {
    const char* name;
    const char* port;
    bool isDefault;
    bool isShared;
    const char* share;
};

class PrinterNamingTest : public PageTest {
protected:
    void TearDown() override {
        // Every queue AddQueue recorded is deleted here, including one whose creation failed or
        // whose test stopped early.
        for (const std::string& queue : queues_) test_support::DeleteQueue(queue);
        PosingPage::family = 17;
        PageTest::TearDown();
    }

    // Three items the records belong to (records 0, 1, 2 to items 0, 1, 2).
    void StartWith(const std::vector<Printer>& printers) {
        // The three items' INST_CMD lines point at this file on the medium.
        Write("apps\\setup.exe", "MZ");
        std::string items = "[ITEM_INFO]\nPRN_A\nPRN_B\nPRN_C\n";
        for (const char* item : {"PRN_A", "PRN_B", "PRN_C"})
            items += std::string("[") + item + "]\nDISPLAY_NAME = " + item + "\nINST_CMD = " + medium_ +
                     "\\apps\\setup.exe\nDEFAULT_INST_TYPE = CHK\n";
        WriteMedium(kConfigure, items);
        Start();
        // Only the records given here exist; each gets itemIndex equal to its position, so record
        // 0 belongs to PRN_A, record 1 to PRN_B and record 2 to PRN_C, which is where ShareMark
        // looks.
        printers_->ClearPrinterData();
        int index = 0;
        for (const Printer& p : printers) {
            PRINTER_DATA record;
            record.driverName = std::string("Driver ") + p.name;
            record.printerName = p.name;
            record.portName = p.port;
            record.isDefault = p.isDefault;
            record.isShared = p.isShared;
            record.shareName = p.share;
            record.itemIndex = index++;
            ASSERT_TRUE(printers_->AddPrinterData(&record));
        }
    }
    CPrinterNamingDlg& Show() {
        // Opened as PosingPage so that OsFamily returns the family the test chose; Pump then lets
        // the page finish whatever Enter posted.
        CPrinterNamingDlg& page = Open<PosingPage>(kSection);
        page.Enter({});
        Pump();
        return page;
    }
    void AddQueue(const std::string& name) {
        // The name is recorded before the queue is added, so TearDown removes it even when adding
        // fails.
        queues_.push_back(name);
        ASSERT_TRUE(test_support::AddDemoQueue(name)) << name;
    }

    static HWND Server(CPrinterNamingDlg& page) { return GetDlgItem(page.Window(), IDC_PRINTER_NAMING_SERVER); }
    static HWND Next(CPrinterNamingDlg& page) { return GetDlgItem(page.Window(), IDC_PRINTER_NAMING_NEXT); }
    static void Click(HWND button) {
        // BM_CLICK is sent, so the click is handled before SendMessageA returns; the pump then
        // handles whatever the click posted.
        SendMessageA(button, BM_CLICK, 0, 0);
        test_support::PumpPending();
    }
    // Next with a warning expected or not; the warnings' texts. A box that should not come is
    // answered all the same, so that the test fails rather than waits.
    std::vector<std::string> PressNext(CPrinterNamingDlg& page, bool warned) {
        // Two answers for one expected box: an unexpected second box is closed too, so the count
        // check fails instead of the test hanging.
        BoxAnswerer answers({{1079, nullptr}, {1079, nullptr}});
        Click(Next(page));
        EXPECT_EQ(answers.Answered(), warned ? 1 : 0);
        return answers.Texts();
    }
    static void Type(HWND edit, const std::string& text) {
        // Each character arrives as WM_CHAR with a repeat count of 1, as a keystroke would; the
        // cast to unsigned char keeps characters above 127 from being sign-extended into the
        // WPARAM.
        for (char c : text) SendMessageA(edit, WM_CHAR, static_cast<unsigned char>(c), 1);
        test_support::PumpPending();
    }
    PRINTER_DATA Record(int index) {
        PRINTER_DATA record;
        // The return value is not checked, so an index with no record yields a default-constructed
        // record.
        printers_->GetPrinterData(index, &record);
        return record;
    }
    static std::string Caption(HWND list, int column) {
        char text[100] = {};
        LVCOLUMNA lv{};
        lv.mask = LVCF_TEXT;
        lv.pszText = text;
        // The buffer's 100 bytes are the limit LVM_GETCOLUMNA may fill.
        lv.cchTextMax = sizeof text;
        SendMessageA(list, LVM_GETCOLUMNA, column, reinterpret_cast<LPARAM>(&lv));
        return text;
    }
    static DWORD ShareMark(const char* item) {
        // Reads the Share number under the installation record's Items key for the item; the tests
        // expect kMissingNumber for an item that was never marked.
        return test_support::Number(HKEY_LOCAL_MACHINE, std::string(kInstalling) + "\\Items\\" + item, "Share");
    }

    std::vector<std::string> queues_;
};

TEST_F(PrinterNamingTest, RowsComeFromTheRecordsUpToTheFirstWithoutAName) {
    // Two named records, then one with an empty name; a fourth added after it must not appear.
    StartWith({{"Office", "FILE:", true, false, ""},
               {"Laser", "LPT1:", false, true, "LASER"},
               {"", "LPT1:", false, false, ""}});
    PRINTER_DATA later;
    later.printerName = "After the gap";
    // Added behind the empty-named record, so it shows whether the page keeps reading past the
    // gap.
    ASSERT_TRUE(printers_->AddPrinterData(&later));
    CPrinterNamingDlg& page = Show();
    Screenshot("printer_naming");
    auto& list = page.List();
    // Two rows: reading stops at the third record, and the record added after it is never reached.
    ASSERT_EQ(list.RowCount(), 2);
    EXPECT_EQ(page.Records().size(), 2u);
    EXPECT_EQ(list.Cells(0).printerName, "Office");
    EXPECT_EQ(list.Cells(0).portName, "FILE:");
    EXPECT_TRUE(list.Cells(0).isDefault);
    EXPECT_EQ(list.Cells(1).portName, "LPT1:");
    EXPECT_TRUE(list.Cells(1).isShared);
    EXPECT_EQ(list.Cells(1).shareName, "LASER");

    HWND listWindow = GetDlgItem(page.Window(), IDC_PRINTER_NAMING_LIST);
    // Column 0 takes FIXED.LIST's own COLUMN_NAME_0 over the base's "Not this one"; columns 1 to 3
    // come from LIST.BASE.
    EXPECT_EQ(Caption(listWindow, 0), "Printer name");
    EXPECT_EQ(Caption(listWindow, 1), "Port");
    EXPECT_EQ(Caption(listWindow, 2), "Default");
    EXPECT_EQ(Caption(listWindow, 3), "Share");
    RECT client{};
    GetClientRect(listWindow, &client);
    // The Default column is an eighth of the list's client width, within a pixel; e.g. a client
    // 596 wide gives 596 / 8 = 74.
    EXPECT_NEAR(SendMessageA(listWindow, LVM_GETCOLUMNWIDTH, 2, 0), client.right / 8, 1);

    // The ports are the system's local ones, serial ports left out.
    const LRESULT ports = SendMessageA(list.PortList(0), CB_GETCOUNT, 0, 0);
    // Needs at least one non-serial local port on the machine running the test.
    EXPECT_GT(ports, 0);
    for (LRESULT i = 0; i < ports; ++i) {
        char port[100] = {};
        SendMessageA(list.PortList(0), CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(port));
        EXPECT_EQ(std::string(port).find("COM"), std::string::npos) << port;
    }

    // A record with a share name lets the server box be used (not ticked).
    EXPECT_TRUE(IsWindowEnabled(Server(page)));
    EXPECT_NE(IsDlgButtonChecked(page.Window(), IDC_PRINTER_NAMING_SERVER), BST_CHECKED);
}

TEST_F(PrinterNamingTest, RightAlignLaysTheListOutFromTheRight) {
    Write("apps\\setup.exe", "MZ");
    WriteMedium(kConfigure, {}, "[OPTION]\nRIGHT_ALIGN = 1\n");
    Start();
    ASSERT_TRUE(global_->RightAlign());
    // The record's itemIndex is left at its default.
    PRINTER_DATA record;
    record.printerName = "Office";
    record.portName = "LPT1:";
    ASSERT_TRUE(printers_->AddPrinterData(&record));
    CPrinterNamingDlg& page = Show();
    Screenshot("printer_naming_rtl");
    HWND list = GetDlgItem(page.Window(), IDC_PRINTER_NAMING_LIST);
    EXPECT_TRUE(GetWindowLongPtrA(list, GWL_EXSTYLE) & WS_EX_LAYOUTRTL);
    // The name column comes first from the right.
    RECT listRect{};
    RECT nameRect{};
    GetWindowRect(list, &listRect);
    GetWindowRect(page.List().NameEdit(0), &nameRect);
    // Window rectangles are in screen coordinates, which mirroring does not flip, so the name edit
    // lying nearer the list's right edge than its left shows the name column starts from the
    // right.
    EXPECT_GT(nameRect.left - listRect.left, listRect.right - nameRect.right);
}

TEST_F(PrinterNamingTest, TheServerBoxNeedsAShareNameAndAnNtSystem) {
    struct Case {
        const char* what;
        unsigned long family;
        const char* share;
        bool enabled;
    };
    const Case cases[] = {
        {"Windows XP with a share name", 17, "LASER", true},
        {"Windows XP without any", 17, "", false},
        {"Windows NT 4 with a share name", 15, "LASER", true},
        {"Windows 98 with a share name", 10, "LASER", false},
    };
    // Neither record is shared; each round changes only Laser's share name.
    StartWith({{"Office", "LPT1:", false, false, ""}, {"Laser", "LPT1:", false, false, ""}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Record 1 is read again each round so that only its shareName changes before it is
        // stored.
        PRINTER_DATA laser = Record(1);
        laser.shareName = c.share;
        ASSERT_TRUE(printers_->SetPrinterData(&laser));
        PosingPage::family = c.family;
        CPrinterNamingDlg& page = Show();
        // IsWindowEnabled returns a BOOL, hence the comparison with FALSE before comparing with
        // the bool.
        EXPECT_EQ(IsWindowEnabled(Server(page)) != FALSE, c.enabled);
        // Windows 9x keeps printer names to 31 characters.
        EXPECT_EQ(SendMessageA(page.List().NameEdit(0), EM_GETLIMITTEXT, 0, 0), c.family == 10 ? 31 : 220);
        // Dropping the current page lets the next round's Show build a new page that reads the new
        // family and record.
        services_.current = nullptr;
        pages_.clear();
    }
}

TEST_F(PrinterNamingTest, TheServerBoxSharesEveryPrinterUntilItIsCleared) {
    // Both records carry share names but start unshared.
    StartWith({{"Office", "LPT1:", false, false, "OFFICE"}, {"Laser", "LPT1:", false, false, "LASER"}});
    CPrinterNamingDlg& page = Show();
    auto& list = page.List();
    // Ticking the server box shares every row, locks each row's share box so it cannot be unticked
    // alone, and enables every share edit.
    Click(Server(page));
    for (int row = 0; row < 2; ++row) {
        EXPECT_TRUE(list.Cells(row).isShared);
        EXPECT_FALSE(IsWindowEnabled(list.ShareBox(row)));
        EXPECT_TRUE(IsWindowEnabled(list.ShareEdit(row)));
    }
    // Focus ends in the last row's share edit; FocusComes waits because it arrives through
    // messages.
    EXPECT_TRUE(FocusComes(list.ShareEdit(1)));
    // Unticking clears isShared on every row and gives the share boxes back.
    Click(Server(page));
    for (int row = 0; row < 2; ++row) {
        EXPECT_FALSE(list.Cells(row).isShared);
        EXPECT_TRUE(IsWindowEnabled(list.ShareBox(row)));
        EXPECT_FALSE(IsWindowEnabled(list.ShareEdit(row)));
    }
    // Ticked a third time, so Next stores both records as shared and marks PRN_A and PRN_B.
    Click(Server(page));
    PressNext(page, false);
    ASSERT_EQ(services_.posted.size(), 1u);
    EXPECT_TRUE(Record(0).isShared);
    EXPECT_TRUE(Record(1).isShared);
    EXPECT_EQ(ShareMark("PRN_A"), 1u);
    EXPECT_EQ(ShareMark("PRN_B"), 1u);
}

TEST_F(PrinterNamingTest, RefusedCharactersAreTakenOutWithTheirWarning) {
    // Shared with an empty share name, so the share edit is usable for the last part of the test.
    StartWith({{"Printer", "LPT1:", false, true, ""}});
    CPrinterNamingDlg& page = Show();
    HWND name = page.List().NameEdit(0);
    // The wizard is brought to the foreground first so that SetFocus gives the edit real focus,
    // which FocusComes later checks for.
    SetForegroundWindow(services_.wizard);
    SetFocus(name);
    SetWindowTextA(name, "");
    std::string caption;
    {
        // The first answer records the box's caption; the second only catches a box that should
        // not come.
        BoxAnswerer answers({{1079, [&](HWND box) { caption = WindowText(box); }}, {1079, nullptr}});
        // The comma is refused: one warning, and the edit keeps "Office1".
        Type(name, "Office,1");
        ASSERT_EQ(answers.Answered(), 1);
        EXPECT_EQ(answers.Texts()[0], kPrinterNameWarning);
    }
    EXPECT_EQ(caption, kProgramName);
    EXPECT_EQ(WindowText(name), "Office1");
    EXPECT_TRUE(FocusComes(name));

    // Pasted: every refused character goes, one warning.
    ASSERT_TRUE(OpenClipboard(page.Window()));
    EmptyClipboard();
    const char pasted[] = " !2\\3";
    // sizeof pasted includes the terminating null; after SetClipboardData succeeds the clipboard
    // owns the memory, so it is not freed here.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, sizeof pasted);
    memcpy(GlobalLock(memory), pasted, sizeof pasted);
    GlobalUnlock(memory);
    ASSERT_NE(SetClipboardData(CF_TEXT, memory), nullptr);
    CloseClipboard();
    // Caret after the seven characters of "Office1", so the paste is appended.
    SendMessageA(name, EM_SETSEL, 7, 7);
    {
        BoxAnswerer answers({{1079, nullptr}, {1079, nullptr}});
        SendMessageA(name, WM_PASTE, 0, 0);
        test_support::PumpPending();
        ASSERT_EQ(answers.Answered(), 1);
        EXPECT_EQ(answers.Texts()[0], kPrinterNameWarning);
    }
    EXPECT_EQ(WindowText(name), "Office1 23");

    HWND share = page.List().ShareEdit(0);
    SetFocus(share);
    {
        BoxAnswerer answers({{1079, nullptr}, {1079, nullptr}});
        // The slash is refused with the share-name warning, and the kept letters are upper-cased:
        // "ab/c" becomes "ABC".
        Type(share, "ab/c");
        ASSERT_EQ(answers.Answered(), 1);
        EXPECT_EQ(answers.Texts()[0], kShareNameWarning);
    }
    EXPECT_EQ(WindowText(share), "ABC");
    EXPECT_TRUE(FocusComes(share));

    // Next stores what the cells now hold.
    PressNext(page, false);
    EXPECT_EQ(Record(0).printerName, "Office1 23");
    EXPECT_EQ(Record(0).shareName, "ABC");
}

TEST_F(PrinterNamingTest, SameNamesAmongTheRowsKeepThePage) {
    StartWith({{"Office", "LPT1:", false, false, ""}, {"Laser", "LPT1:", false, false, ""}});
    CPrinterNamingDlg& page = Show();
    // Differs from row 0's "Office" only in case and a trailing space, and still counts as the
    // same name.
    SetWindowTextA(page.List().NameEdit(1), "office ");
    // Row 0's default is ticked so the next checks can see whether anything was stored.
    Click(page.List().DefaultBox(0));
    EXPECT_EQ(PressNext(page, true), std::vector<std::string>{kSamePrinter});
    EXPECT_TRUE(services_.posted.empty());
    EXPECT_EQ(Record(1).printerName, "Laser");
    // Row 0 is not stored either: a clash among the rows refuses the whole page before any record
    // is written.
    EXPECT_FALSE(Record(0).isDefault);  // the first row is refused too: nothing stored

    // A distinct name passes; the posted command's first parameter is FIXED.NEXT's CMD_PARAM1.
    SetWindowTextA(page.List().NameEdit(1), "Office 2");
    PressNext(page, false);
    ASSERT_EQ(services_.posted.size(), 1u);
    EXPECT_EQ(services_.posted[0].Param(1), "NORMAL.READY");
    EXPECT_EQ(Record(1).printerName, "Office 2");
    EXPECT_TRUE(Record(0).isDefault);
}

TEST_F(PrinterNamingTest, ANameOfAnotherPrinterOfTheSystemIsRefusedItsOwnIsNot) {
    AddQueue("Naming Test Own");
    AddQueue("Naming Test Other");
    // Row 0 is named after one of the two real queues, as if that queue were this printer's own.
    StartWith({{"Naming Test Own", "LPT1:", false, false, ""}, {"Laser", "LPT1:", false, false, ""}});
    CPrinterNamingDlg& page = Show();
    Click(page.List().DefaultBox(0));
    // Clashes, ignoring case, with the other real queue.
    SetWindowTextA(page.List().NameEdit(1), "naming test other");
    EXPECT_EQ(PressNext(page, true), std::vector<std::string>{kSamePrinter});
    EXPECT_TRUE(services_.posted.empty());
    // The rows before the refused one are stored already.
    EXPECT_TRUE(Record(0).isDefault);
    EXPECT_EQ(Record(0).printerName, "Naming Test Own");
    EXPECT_EQ(Record(1).printerName, "Laser");

    // Its own name in other letters is still its own.
    SetWindowTextA(page.List().NameEdit(0), "NAMING TEST OWN");
    SetWindowTextA(page.List().NameEdit(1), "Laser 2");
    PressNext(page, false);
    EXPECT_EQ(services_.posted.size(), 1u);
    EXPECT_EQ(Record(0).printerName, "NAMING TEST OWN");
    EXPECT_EQ(Record(1).printerName, "Laser 2");
}

TEST_F(PrinterNamingTest, ShareNamesAreMadeUniqueAndMarkedInTheInstallationRecord) {
    // Two shared records with the same share name, and a third with a share name but not shared.
    StartWith({{"Laser A", "LPT1:", false, true, "LASER"},
               {"Laser B", "LPT1:", false, true, "LASER"},
               {"Office", "LPT1:", false, false, "PRINTERS"}});
    CPrinterNamingDlg& page = Show();
    PressNext(page, false);
    EXPECT_EQ(Record(0).shareName, "LASER");
    // The second LASER gets a counter appended, and the cell shows the new name as well.
    EXPECT_EQ(Record(1).shareName, "LASER1");
    EXPECT_EQ(page.List().Cells(1).shareName, "LASER1");
    EXPECT_EQ(Record(2).shareName, "PRINTERS");  // not shared: kept, unmarked
    EXPECT_FALSE(Record(2).isShared);
    EXPECT_EQ(ShareMark("PRN_A"), 1u);
    EXPECT_EQ(ShareMark("PRN_B"), 1u);
    // The unshared record gets no mark at all.
    EXPECT_EQ(ShareMark("PRN_C"), test_support::kMissingNumber);
}

TEST_F(PrinterNamingTest, EightLetterShareNamesGiveWayToTheCounter) {
    // PRINTERS and printers are the same name ignoring case; at eight letters the counter replaces
    // the last letter, keeping PRINTER1 at eight characters, and the second name is stored
    // upper-cased.
    StartWith({{"One", "LPT1:", false, true, "PRINTERS"}, {"Two", "LPT1:", false, true, "printers"}});
    CPrinterNamingDlg& page = Show();
    PressNext(page, false);
    EXPECT_EQ(Record(0).shareName, "PRINTERS");
    EXPECT_EQ(Record(1).shareName, "PRINTER1");
}

TEST_F(PrinterNamingTest, ATickedShareWithoutANameTakesTheRecordsOrIsDropped) {
    StartWith({{"One", "LPT1:", false, false, "ONE"}, {"Two", "LPT1:", false, false, ""}});
    CPrinterNamingDlg& page = Show();
    auto& list = page.List();
    for (int row = 0; row < 2; ++row) {
        Click(list.ShareBox(row));
        // Each row's share box is ticked and its share edit filled with blanks only.
        SetWindowTextA(list.ShareEdit(row), "  ");
    }
    PressNext(page, false);
    EXPECT_TRUE(Record(0).isShared);
    // Row 0 falls back to the record's own share name ONE and is marked.
    EXPECT_EQ(Record(0).shareName, "ONE");
    EXPECT_EQ(ShareMark("PRN_A"), 1u);
    // Row 1 has no name to fall back on, so its share is dropped and PRN_B stays unmarked.
    EXPECT_FALSE(Record(1).isShared);
    EXPECT_EQ(ShareMark("PRN_B"), test_support::kMissingNumber);
}

TEST_F(PrinterNamingTest, OnlyAnotherPortMarksThePortToBeSet) {
    StartWith({{"Kept", "LPT1:", false, false, ""}, {"Marked before", "LPT1:", false, false, ""},
               {"Moved", "LPT1:", false, false, ""}});
    PRINTER_DATA marked = Record(1);
    // Record 1 already carries the mark, to show Next keeps an existing mark.
    marked.setPort = 1;
    ASSERT_TRUE(printers_->SetPrinterData(&marked));
    CPrinterNamingDlg& page = Show();
    auto& list = page.List();
    // Rows 0 and 1 get a changed default but keep their port.
    Click(list.DefaultBox(0));
    Click(list.DefaultBox(1));
    HWND port = list.PortList(2);
    // A start index of -1 searches the whole list; the test needs FILE: among the local ports.
    const LRESULT file = SendMessageA(port, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("FILE:"));
    ASSERT_NE(file, CB_ERR);
    // CB_SETCURSEL sends no selection notification, so the page has to read the port when Next is
    // pressed.
    SendMessageA(port, CB_SETCURSEL, file, 0);
    PressNext(page, false);
    EXPECT_TRUE(Record(0).isDefault);
    // A changed default alone sets no mark; record 1 keeps its 1, and record 2 gets one for its
    // new port.
    EXPECT_EQ(Record(0).setPort, 0);
    EXPECT_EQ(Record(1).setPort, 1);
    EXPECT_EQ(Record(2).setPort, 1);
    EXPECT_EQ(Record(2).portName, "FILE:");
}

TEST_F(PrinterNamingTest, LongPrinterNamesAreCutTo220Characters) {
    const std::string longName(221, 'L');
    const std::string longer(300, 'M');
    // One name a character over the limit and one well over it.
    StartWith({{longName.c_str(), "LPT1:", false, false, ""}, {longer.c_str(), "LPT1:", false, false, ""}});
    CPrinterNamingDlg& page = Show();
    // The cell already holds 220 characters when the page opens, before anything is stored.
    EXPECT_EQ(page.List().Cells(0).printerName, std::string(220, 'L'));
    PressNext(page, false);
    EXPECT_EQ(Record(0).printerName, std::string(220, 'L'));
    EXPECT_EQ(Record(1).printerName, std::string(220, 'M'));
}

TEST_F(PrinterNamingTest, TabMovesThroughTheCellsAndOnToTheServerBox) {
    StartWith({{"Office", "LPT1:", false, true, "OFFICE"}, {"Laser", "LPT1:", false, false, "LASER"}});
    CPrinterNamingDlg& page = Show();
    auto& list = page.List();
    // Row 1 has no share edit in the order: Laser is not shared, so its share edit is disabled and
    // Tab passes over it.
    const std::vector<HWND> order = {list.NameEdit(0), list.PortList(0), list.DefaultBox(0), list.ShareBox(0),
                                     list.ShareEdit(0), list.NameEdit(1), list.PortList(1), list.DefaultBox(1),
                                     list.ShareBox(1), Server(page), Next(page)};
    SetForegroundWindow(services_.wizard);
    SetFocus(order[0]);
    ASSERT_EQ(GetFocus(), order[0]);
    for (std::size_t i = 1; i < order.size(); ++i) {
        PostMessageA(GetFocus(), WM_KEYDOWN, VK_TAB, 1);
        // The key-up lParam sets the previous-state and transition bits with a repeat count of 1,
        // as a real key release has.
        PostMessageA(GetFocus(), WM_KEYUP, VK_TAB, 0xC0000001);
        test_support::PumpPending(page.Window());
        // Each Tab must move focus to the next control in the order.
        EXPECT_EQ(GetFocus(), order[i]) << "Tab " << i;
    }
}

}  // namespace
