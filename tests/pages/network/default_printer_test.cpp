// The default printer page in a real window over Wine's spooler: the name edit, the question
// (asked only when the machine has printers this run did not install), and Next renaming the
// queue and setting the default printer. The test program's Wine prefix is its own, so every
// test starts from a spooler without queues.
#include "pages/network/default_printer.h"

#include "pages/copy/page_fixture.h"
#include "pages/network/default_printer_ids.h"
#include "support/demo_queue.h"
#include "support/wait_until.h"

#include <windows.h>
#include <winspool.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace page_test;

namespace {

// SET_PRINTER1.DEFAULT is the full page: a Next button that posts CT_OPEN_DLG to FINISH.END, the
// name edit, the question label, two radios and the texts of the two warning boxes. The other
// sections build on it through BASE_ON. SAY_NO swaps in a Yes radio with RADIO_INIT = 1, which the
// tests show leaves No checked. PLAIN drops both BACK_COLOR keys. NO_LABEL repeats the page
// without the question label key.
const char* const kConfigure =
    "[SET_PRINTER1.DEFAULT]\nDLG_RECT = 0,0,640,420\nNUM_OF_OBJ = 0\nFIXED_NEXT = NEXT.DEF\n"
    "FIXED_EDIT_SETDEFAULT = EDIT.NAME\nFIXED_STATIC_SETDEFAULT = STATIC.QUESTION\n"
    "FIXED_RADIO_0 = RADIO.YES\nFIXED_RADIO_1 = RADIO.NO\n"
    "FIXED_MSG_PRINTERNAME = A printer name cannot hold these characters.\n"
    "FIXED_MSG_SAMEPRINTER = Another printer has this name.\n"
    "[NEXT.DEF]\nPOSITION = 520,370\nSIZE = 100,26\nNAME = Next\nCMD_TYPE = CT_OPEN_DLG\nCMD_PARAM1 = FINISH.END\n"
    "[EDIT.NAME]\nPOSITION = 40,60\nSIZE = 400,24\n"
    "[STATIC.QUESTION]\nPOSITION = 40,110\nSIZE = 500,40\nNAME = Use it as the default printer?\n"
    "BACK_COLOR = 10,120,200\n"
    "[RADIO.YES]\nPOSITION = 60,160\nSIZE = 200,20\nNAME = Yes\nBACK_COLOR = 240,230,140\n"
    "[RADIO.NO]\nPOSITION = 60,190\nSIZE = 200,20\nNAME = No\n"
    "[SET_PRINTER1.SAY_NO]\nBASE_ON = SET_PRINTER1.DEFAULT\nFIXED_RADIO_0 = RADIO.YES_INIT_NO\n"
    "[RADIO.YES_INIT_NO]\nPOSITION = 60,160\nSIZE = 200,20\nNAME = Yes\nRADIO_INIT = 1\n"
    "[SET_PRINTER1.PLAIN]\nBASE_ON = SET_PRINTER1.DEFAULT\nFIXED_STATIC_SETDEFAULT = STATIC.PLAIN\n"
    "FIXED_RADIO_0 = RADIO.PLAIN\n"
    "[STATIC.PLAIN]\nPOSITION = 40,110\nSIZE = 500,40\nNAME = Use it as the default printer?\n"
    "[RADIO.PLAIN]\nPOSITION = 60,160\nSIZE = 200,20\nNAME = Yes\n"
    "[SET_PRINTER1.NO_LABEL]\nDLG_RECT = 0,0,640,420\nNUM_OF_OBJ = 0\nFIXED_NEXT = NEXT.DEF\n"
    "FIXED_EDIT_SETDEFAULT = EDIT.NAME\nFIXED_RADIO_0 = RADIO.YES\nFIXED_RADIO_1 = RADIO.NO\n";

constexpr const char* kQueue = "PageTest Queue";      // what this run installed
constexpr const char* kEarlier = "Earlier Printer";   // a printer the machine had before

// Uses EnumPrintersA twice: the first call has no buffer and only reports the bytes needed, so
// zero there means no local printer and the list comes back empty. The second call fills level 2
// entries, and entries without a name are skipped.
std::vector<std::string> ListedQueues() {
    std::vector<std::string> names;
    DWORD needed = 0, count = 0;
    EnumPrintersA(PRINTER_ENUM_LOCAL, nullptr, 2, nullptr, 0, &needed, &count);
    if (needed == 0) return names;
    std::vector<BYTE> buffer(needed);
    // A failed second call also gives an empty list rather than part of one.
    if (!EnumPrintersA(PRINTER_ENUM_LOCAL, nullptr, 2, buffer.data(), needed, &needed, &count)) return names;
    const auto* printers = reinterpret_cast<const PRINTER_INFO_2A*>(buffer.data());
    for (DWORD i = 0; i < count; ++i)
        if (printers[i].pPrinterName) names.push_back(printers[i].pPrinterName);
    return names;
}

// Every queue away, also one Wine renamed in its listing only (it opens under its key's name),
// and no default printer left behind.
void DeleteAllQueues() {
    for (const std::string& name : ListedQueues()) test_support::DeleteQueue(name);
    HKEY printers = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "System\\CurrentControlSet\\Control\\Print\\Printers", 0, KEY_READ,
                      &printers) == ERROR_SUCCESS) {
        // Key names are collected first and deleted only after the key is closed, so deleting does
        // not shift the indexes RegEnumKeyExA walks through.
        std::vector<std::string> keys;
        char name[MAX_PATH];
        for (DWORD i = 0;; ++i) {
            // Reset each round, because RegEnumKeyExA overwrites size with the length of the name
            // it returned.
            DWORD size = sizeof name;
            if (RegEnumKeyExA(printers, i, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
            keys.push_back(name);
        }
        RegCloseKey(printers);
        for (const std::string& key : keys) test_support::DeleteQueue(key);
    }
    HKEY windows = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows NT\\CurrentVersion\\Windows", 0, KEY_SET_VALUE,
                      &windows) == ERROR_SUCCESS) {
        // The default printer is kept in the user's Device value, so removing it leaves no default
        // behind; the next test's DefaultAtStart then reads empty.
        RegDeleteValueA(windows, "Device");
        RegCloseKey(windows);
    }
}

// A queue on Wine's PostScript driver; the driver may be there from an earlier test.
bool AddQueue(const std::string& name) {
    test_support::AddDemoDriver(name);
    PRINTER_INFO_2A printer{};
    printer.pPrinterName = const_cast<char*>(name.c_str());
    printer.pPortName = const_cast<char*>("FILE:");
    printer.pDriverName = const_cast<char*>(name.c_str());
    printer.pPrintProcessor = const_cast<char*>("WinPrint");
    printer.pDatatype = const_cast<char*>("RAW");
    // Success is judged by QueueExists and not by the handle, so a queue that is already there
    // also counts as added.
    HANDLE handle = AddPrinterA(nullptr, 2, reinterpret_cast<BYTE*>(&printer));
    if (handle != nullptr) ClosePrinter(handle);
    return test_support::QueueExists(name);
}

std::string DefaultPrinter() {
    char name[MAX_PATH] = {};
    DWORD size = sizeof name;
    // Gives an empty name when GetDefaultPrinterA fails, as it does when no default is set.
    return GetDefaultPrinterA(name, &size) ? name : "";
}

// Answers the system's message boxes of this process with OK, from a thread of its own, and
// keeps their captions and texts.
class SystemBoxAnswerer {
public:
    struct Box {
        std::string caption;
        std::string text;
    };
    // count is how many boxes to answer. The thread starts at once, so the object has to exist
    // before the action that shows a box, because that action blocks inside the box on the test
    // thread.
    explicit SystemBoxAnswerer(int count) : thread_([this, count] { Run(count); }) {}
    ~SystemBoxAnswerer() { Join(); }
    // Joins first, so this waits until count boxes were answered or a wait ran out; in the second
    // case the list is shorter than count.
    const std::vector<Box>& Boxes() {
        Join();
        return boxes_;
    }

private:
    void Join() {
        if (thread_.joinable()) thread_.join();
    }
    // EnumWindows callback. It skips every window except a visible one of this process with class
    // #32770 and a child with ID 0xFFFF, writes that window through data and returns FALSE to end
    // the enumeration.
    static BOOL CALLBACK Find(HWND window, LPARAM data) {
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        // 16 characters hold "#32770"; longer class names are cut and never match.
        char className[16] = {};
        GetClassNameA(window, className, sizeof className);
        if (process != GetCurrentProcessId() || !IsWindowVisible(window) || lstrcmpA(className, "#32770") != 0 ||
            GetDlgItem(window, 0xFFFF) == nullptr)
            return TRUE;
        *reinterpret_cast<HWND*>(data) = window;
        return FALSE;
    }
    static std::string Text(HWND window) {
        char text[1024] = {};
        // Texts longer than 1023 characters are cut.
        GetWindowTextA(window, text, sizeof text);
        return text;
    }
    // For each box: wait for it, keep its caption and the text of child 0xFFFF, post an OK click,
    // then wait until the window is gone so the next round cannot find the same box again. If a
    // box never shows within WaitUntil's time, the thread stops early.
    void Run(int count) {
        for (int n = 0; n < count; ++n) {
            HWND box = nullptr;
            if (!test_support::WaitUntil([&] {
                    EnumWindows(Find, reinterpret_cast<LPARAM>(&box));
                    return box != nullptr;
                }))
                return;
            boxes_.push_back({Text(box), Text(GetDlgItem(box, 0xFFFF))});
            // Posted rather than sent, so this thread does not wait on the box's modal loop, which
            // runs on the test thread.
            PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK)));
            test_support::WaitUntil([&] { return !IsWindow(box); });
        }
    }

    std::vector<Box> boxes_;
    std::thread thread_;  // last: starts once the list is there
};

class DefaultPrinterTest : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        // A fatal failure in the base SetUp ends here, so no spooler work runs on a broken setup.
        if (HasFatalFailure()) return;
        CMyDialog::SetDialogBackColor(false, 0);
        // The spooler is emptied after the base SetUp, so leftovers of an earlier test cannot
        // reach this one.
        DeleteAllQueues();
    }
    void TearDown() override {
        PageTest::TearDown();
        // The base TearDown runs first, then the queues go, so the next test again finds none.
        DeleteAllQueues();
    }

    // The run over the medium; the printer object reads the default printer it starts with.
    void StartRun() {
        WriteMedium(kConfigure);
        Start();
    }
    // The printer record of the queue this run installed.
    void AddRecord(const std::string& name = kQueue, bool installed = true) {
        PRINTER_DATA record;
        record.driverName = name;
        record.printerName = name;
        record.isDefault = 1;
        // isDefault is set every time; installed decides whether the page counts the queue as one
        // this run installed, which the last case of the question test turns off.
        record.isInstalled = installed ? 1 : 0;
        record.itemIndex = 0;
        // An ASSERT inside a void helper ends only the helper, so callers check HasFatalFailure
        // afterwards.
        ASSERT_TRUE(printers_->AddPrinterData(&record));
    }

    CDefaultPrinterDlg& Show(const char* section = "SET_PRINTER1.DEFAULT") {
        CDefaultPrinterDlg& page = Open<CDefaultPrinterDlg>(section);
        // Entered with empty arguments, then the pending messages are pumped so the page is laid
        // out before the checks.
        page.Enter({});
        Pump();
        return page;
    }
    static HWND Item(CDefaultPrinterDlg& page, int id) { return GetDlgItem(page.Window(), id); }
    static bool Shown(CDefaultPrinterDlg& page, int id) { return IsWindowVisible(Item(page, id)) != FALSE; }
    static void PressNext(CDefaultPrinterDlg& page) {
        // BM_CLICK is sent, so the page's click handler runs before SendMessageA returns;
        // PumpPending then runs what the handler posted.
        SendMessageA(Item(page, IDC_DEFPRN_NEXT), BM_CLICK, 0, 0);
        test_support::PumpPending();
    }
    static void Click(CDefaultPrinterDlg& page, int id) {
        SendMessageA(Item(page, id), BM_CLICK, 0, 0);
        test_support::PumpPending();
    }
    static std::pair<DWORD, DWORD> Selection(CDefaultPrinterDlg& page) {
        DWORD start = 0, end = 0;
        // EM_GETSEL fills in the start and end of the selection in characters; equal values mean a
        // bare caret.
        SendMessageA(Item(page, IDC_DEFPRN_NAME), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        return {start, end};
    }
    std::string RecordName() const {
        PRINTER_DATA record;
        // Record 0 is the one AddRecord made with itemIndex 0.
        printers_->GetPrinterData(0, &record);
        return record.printerName;
    }
    // A printer the user had, and this run's queue with its record; with `earlierIsDefault`
    // the earlier one is the default when the run starts.
    void StartWithEarlierPrinter(bool earlierIsDefault) {
        ASSERT_TRUE(AddQueue(kEarlier));
        if (earlierIsDefault) ASSERT_TRUE(SetDefaultPrinterA(kEarlier));
        ASSERT_TRUE(AddQueue(kQueue));
        StartRun();
        if (earlierIsDefault) ASSERT_EQ(printers_->DefaultAtStart(), kEarlier);
        AddRecord();
    }
    // The earlier printer the default at the start, the other one meanwhile; the question
    // answered with the radio `answer`.
    void AnswerTheQuestion(int answer) {
        StartWithEarlierPrinter(true);
        if (HasFatalFailure()) return;
        // After the start the default is moved to the printer the answer does not pick, so the
        // final check only passes if Next really changed it: Yes has to make kQueue the default,
        // No has to give the default back to kEarlier.
        ASSERT_TRUE(SetDefaultPrinterA(answer == IDC_DEFPRN_YES ? kEarlier : kQueue));
        CDefaultPrinterDlg& page = Show();
        ASSERT_TRUE(page.QuestionShown());
        Click(page, answer);
        EXPECT_EQ(IsDlgButtonChecked(page.Window(), answer), BST_CHECKED);
        PressNext(page);
        // Exactly one command is posted, the one from Next.
        EXPECT_EQ(services_.posted.size(), 1u);
    }
    // The brush the page gives for painting `id`, and whether the text goes without a background.
    static std::pair<COLORREF, bool> Painting(CDefaultPrinterDlg& page, int id) {
        HDC dc = CreateCompatibleDC(nullptr);
        // The page's WM_CTLCOLORSTATIC handler is called directly with a memory DC, so the brush
        // it returns and the background mode it sets can be read without drawing anything.
        auto brush = reinterpret_cast<HBRUSH>(SendMessageA(page.Window(), WM_CTLCOLORSTATIC,
                                                           reinterpret_cast<WPARAM>(dc),
                                                           reinterpret_cast<LPARAM>(Item(page, id))));
        LOGBRUSH info{};
        COLORREF color = CLR_INVALID;
        // The brush colour is read back through GetObjectA; CLR_INVALID stays when no brush comes
        // back or the LOGBRUSH cannot be read.
        if (brush != nullptr && GetObjectA(brush, sizeof info, &info) == sizeof info) color = info.lbColor;
        const bool transparent = GetBkMode(dc) == TRANSPARENT;
        DeleteDC(dc);
        return {color, transparent};
    }
};

TEST_F(DefaultPrinterTest, TheEditShowsTheQueueAndTheQuestionIsAskedBesideAnEarlierPrinter) {
    StartWithEarlierPrinter(false);
    ASSERT_FALSE(HasFatalFailure());
    CDefaultPrinterDlg& page = Show();
    EXPECT_EQ(page.OldName(), kQueue);
    EXPECT_EQ(WindowText(Item(page, IDC_DEFPRN_NAME)), kQueue);
    const DWORD length = static_cast<DWORD>(std::string(kQueue).size());
    // "PageTest Queue" has 14 characters, so with the caret after the last one both ends are 14.
    EXPECT_EQ(Selection(page), std::make_pair(length, length));  // the caret at the end
    // The edit's text limit has to equal the page's kNameLimit.
    EXPECT_EQ(SendMessageA(Item(page, IDC_DEFPRN_NAME), EM_GETLIMITTEXT, 0, 0), CDefaultPrinterDlg::kNameLimit);

    EXPECT_TRUE(page.QuestionShown());
    EXPECT_TRUE(Shown(page, IDC_DEFPRN_QUESTION));
    EXPECT_TRUE(Shown(page, IDC_DEFPRN_YES));
    EXPECT_TRUE(Shown(page, IDC_DEFPRN_NO));
    EXPECT_EQ(WindowText(Item(page, IDC_DEFPRN_QUESTION)), "Use it as the default printer?");
    EXPECT_EQ(IsDlgButtonChecked(page.Window(), IDC_DEFPRN_YES), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(page.Window(), IDC_DEFPRN_NO), BST_UNCHECKED);
    Screenshot("default_printer");

    // A control without its key stays hidden when the question is shown.
    CDefaultPrinterDlg& noLabel = Show("SET_PRINTER1.NO_LABEL");
    EXPECT_TRUE(noLabel.QuestionShown());
    EXPECT_FALSE(Shown(noLabel, IDC_DEFPRN_QUESTION));
    EXPECT_TRUE(Shown(noLabel, IDC_DEFPRN_YES));
    EXPECT_TRUE(Shown(noLabel, IDC_DEFPRN_NO));
}

TEST_F(DefaultPrinterTest, TheQuestionIsHiddenOnlyWhenEveryPrinterIsOneThisRunInstalled) {
    // asked is true when a listed queue is not the installed record's: an earlier printer, or this
    // run's own queue when its record is not marked installed. A different letter case in the
    // listed name does not count as another printer.
    const struct {
        const char* what;
        std::vector<std::string> queues;
        bool recordInstalled;
        bool asked;
    } cases[] = {
        {"only this run's queue", {kQueue}, true, false},
        {"this run's queue listed in other letter case", {"PAGETEST QUEUE"}, true, false},
        {"no queue at all", {}, true, false},
        {"an earlier printer too", {kQueue, kEarlier}, true, true},
        {"the record not installed", {kQueue}, false, true},
    };
    // The run is started once; each case empties the spooler and the record list itself.
    StartRun();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DeleteAllQueues();
        for (const std::string& queue : c.queues) ASSERT_TRUE(AddQueue(queue));
        printers_->ClearPrinterData();
        AddRecord(kQueue, c.recordInstalled);
        CDefaultPrinterDlg& page = Show();
        EXPECT_EQ(page.QuestionShown(), c.asked);
        for (int id : {IDC_DEFPRN_QUESTION, IDC_DEFPRN_YES, IDC_DEFPRN_NO})
            EXPECT_EQ(Shown(page, id), c.asked) << id;
        // Entering again looks again.
        if (!c.asked) {
            ASSERT_TRUE(AddQueue(kEarlier));
            // Only Enter, with no new Show, so the page has to read the spooler again on each
            // entry.
            page.Enter({});
            EXPECT_TRUE(page.QuestionShown());
        }
    }
}

TEST_F(DefaultPrinterTest, OnAMachineWithoutPrintersBeforeTheStartChoiceDecidesSilently) {
    StartRun();
    // Empty, because SetUp removed every queue and the Device value.
    ASSERT_EQ(printers_->DefaultAtStart(), "");
    ASSERT_TRUE(AddQueue(kQueue));
    AddRecord();

    // "No" gives the default back to no printer: nothing is set.
    CDefaultPrinterDlg& no = Show("SET_PRINTER1.SAY_NO");
    EXPECT_FALSE(no.QuestionShown());
    EXPECT_EQ(IsDlgButtonChecked(no.Window(), IDC_DEFPRN_NO), BST_CHECKED);
    PressNext(no);
    ASSERT_EQ(services_.posted.size(), 1u);
    EXPECT_EQ(services_.posted[0].Param(1), "FINISH.END");
    // With no default at the start there is nothing to give back, so no default-printer line is
    // logged at all.
    EXPECT_FALSE(Logged("Set Default Printer ("));

    // A second page on the plain section has Yes checked, so Next makes this run's queue the
    // default; posted now holds both Next commands.
    CDefaultPrinterDlg& yes = Show();
    EXPECT_FALSE(yes.QuestionShown());
    PressNext(yes);
    EXPECT_EQ(services_.posted.size(), 2u);
    EXPECT_TRUE(Logged(std::string("Set Default Printer (") + kQueue + ") Success"));
    EXPECT_EQ(DefaultPrinter(), kQueue);
}

TEST_F(DefaultPrinterTest, YesMakesThisPrinterTheDefault) {
    AnswerTheQuestion(IDC_DEFPRN_YES);
    EXPECT_EQ(DefaultPrinter(), kQueue);
}

TEST_F(DefaultPrinterTest, NoGivesTheDefaultBackToThePrinterThatHadItAtTheStart) {
    AnswerTheQuestion(IDC_DEFPRN_NO);
    EXPECT_EQ(DefaultPrinter(), kEarlier);
}

TEST_F(DefaultPrinterTest, NoAfterTheEarlierDefaultWasRemovedFailsAndStillFinishes) {
    StartWithEarlierPrinter(true);
    ASSERT_FALSE(HasFatalFailure());
    // Removed after the start, so DefaultAtStart still names the earlier printer.
    ASSERT_TRUE(test_support::DeleteQueue(kEarlier));

    CDefaultPrinterDlg& page = Show("SET_PRINTER1.SAY_NO");
    EXPECT_FALSE(page.QuestionShown());  // only this run's printer is left
    PressNext(page);
    // No tries to make kEarlier the default again; the attempt fails and is logged with "fail",
    // yet Next still posts FINISH.END.
    EXPECT_TRUE(Logged(std::string("Set Default Printer (") + kEarlier + ") fail"));
    ASSERT_EQ(services_.posted.size(), 1u);
    EXPECT_EQ(services_.posted[0].Param(1), "FINISH.END");
}

TEST_F(DefaultPrinterTest, ANewNameRenamesTheQueueAndItsRecord) {
    ASSERT_TRUE(AddQueue(kQueue));
    StartRun();
    AddRecord();
    CDefaultPrinterDlg& page = Show();
    SetWindowTextA(Item(page, IDC_DEFPRN_NAME), "Office Printer");
    PressNext(page);
    ASSERT_EQ(services_.posted.size(), 1u);
    const std::vector<std::string> queues = ListedQueues();
    // The spooler is asked to rename the queue, so only the new name is listed; the record
    // follows, and the renamed queue is made the default, as the second log line shows.
    EXPECT_EQ(queues, std::vector<std::string>{"Office Printer"});
    EXPECT_EQ(RecordName(), "Office Printer");
    EXPECT_TRUE(Logged(std::string("Set ") + kQueue + " Printer name as Office Printer successfully!"));
    EXPECT_TRUE(Logged("Set Default Printer (Office Printer) Success"));
}

TEST_F(DefaultPrinterTest, ANameDifferingOnlyInCaseIsNoOtherPrintersAndDoesNotRenameTheQueue) {
    ASSERT_TRUE(AddQueue(kQueue));
    StartRun();
    AddRecord();
    CDefaultPrinterDlg& page = Show();
    SetWindowTextA(Item(page, IDC_DEFPRN_NAME), "PAGETEST QUEUE");
    PressNext(page);  // no box: nothing to answer
    ASSERT_EQ(services_.posted.size(), 1u);
    EXPECT_EQ(ListedQueues(), std::vector<std::string>{kQueue});
    EXPECT_FALSE(Logged("Printer name as"));
    // Only the letter case differs, so the spooler is not asked to rename and no box appears; the
    // record still takes the new spelling.
    EXPECT_EQ(RecordName(), "PAGETEST QUEUE");
}

TEST_F(DefaultPrinterTest, ANameAnotherPrinterHasIsRefusedAndSelectedForTheUser) {
    StartWithEarlierPrinter(false);
    ASSERT_FALSE(HasFatalFailure());
    CDefaultPrinterDlg& page = Show();
    // Differs from kEarlier only in letter case, so the check for taken names ignores case.
    const std::string taken = "earlier PRINTER";
    SetWindowTextA(Item(page, IDC_DEFPRN_NAME), taken.c_str());
    {
        // Made before PressNext: the box is modal on this thread, so PressNext returns only after
        // the answerer clicks OK.
        SystemBoxAnswerer answerer(1);
        PressNext(page);
        const auto& boxes = answerer.Boxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, kProgramName);
        EXPECT_EQ(boxes[0].text, "Another printer has this name.");
    }
    EXPECT_TRUE(services_.posted.empty());
    // The refused name is selected in full, from 0 to its 15 characters.
    EXPECT_EQ(Selection(page), std::make_pair(DWORD{0}, static_cast<DWORD>(taken.size())));
    // Under Wine the page may be activated again only after the box returned.
    EXPECT_TRUE(test_support::WaitUntil([&] {
        // The focus is polled while pumping, because it returns to the edit only once the page is
        // active again.
        Pump();
        return GetFocus() == Item(page, IDC_DEFPRN_NAME);
    }, 5000));
    EXPECT_FALSE(Logged("Printer name as"));

    // The page stays: another name goes through.
    SetWindowTextA(Item(page, IDC_DEFPRN_NAME), "Second Office");
    PressNext(page);
    // posted is still 1, because the refused press posted nothing.
    EXPECT_EQ(services_.posted.size(), 1u);
}

TEST_F(DefaultPrinterTest, ForbiddenCharactersAreWarnedAboutAndRemoved) {
    ASSERT_TRUE(AddQueue(kQueue));
    StartRun();
    AddRecord();
    CDefaultPrinterDlg& page = Show();
    HWND edit = Item(page, IDC_DEFPRN_NAME);
    {
        SystemBoxAnswerer answerer(1);
        // The warning comes from the edit change itself, so SetWindowTextA returns only after the
        // box is answered.
        SetWindowTextA(edit, "Bad!Name,A\\B");
        const auto& boxes = answerer.Boxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, kProgramName);
        EXPECT_EQ(boxes[0].text, "A printer name cannot hold these characters.");
    }
    Pump();
    // '!', ',' and '\' are dropped: "Bad!Name,A\B" becomes "BadNameAB", nine characters, which is
    // where the 9 below comes from.
    EXPECT_EQ(WindowText(edit), "BadNameAB");
    EXPECT_TRUE(test_support::WaitUntil([&] {
        Pump();
        return GetFocus() == edit;
    }, 5000));
    // The page leaves the caret at the end; when the window is activated again only after the
    // box returned (under load), the dialog manager gives the focus back with the whole text
    // selected, which still ends at the end of the text.
    const auto selection = Selection(page);
    EXPECT_EQ(selection.second, 9u);
    EXPECT_TRUE(selection.first == 9u || selection.first == 0u) << selection.first;

    // Allowed characters pass without a word.
    SetWindowTextA(edit, "Good Name (2nd floor) & Co.");
    Pump();
    EXPECT_EQ(WindowText(edit), "Good Name (2nd floor) & Co.");
}

TEST_F(DefaultPrinterTest, TheQuestionAndTheRadiosArePaintedOnTheirBackColours) {
    StartWithEarlierPrinter(false);
    ASSERT_FALSE(HasFatalFailure());
    CDefaultPrinterDlg& page = Show();
    // The question takes its BACK_COLOR 10,120,200, and its text is drawn without a background.
    EXPECT_EQ(Painting(page, IDC_DEFPRN_QUESTION), std::make_pair(RGB(10, 120, 200), true));
    // Both radios take the first radio's colour.
    EXPECT_EQ(Painting(page, IDC_DEFPRN_YES), std::make_pair(RGB(240, 230, 140), true));
    EXPECT_EQ(Painting(page, IDC_DEFPRN_NO), std::make_pair(RGB(240, 230, 140), true));

    // Without colours the page's own colouring stays, the text still without a background.
    CDefaultPrinterDlg& plain = Show("SET_PRINTER1.PLAIN");
    for (int id : {IDC_DEFPRN_QUESTION, IDC_DEFPRN_YES, IDC_DEFPRN_NO}) {
        SCOPED_TRACE(id);
        const auto painting = Painting(plain, id);
        // Checked only against the configured colours, since the page's own colour is not fixed in
        // this test.
        EXPECT_NE(painting.first, RGB(10, 120, 200));
        EXPECT_NE(painting.first, RGB(240, 230, 140));
        EXPECT_TRUE(painting.second);
    }
}

}  // namespace
