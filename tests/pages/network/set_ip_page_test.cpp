// The set-IP page in a real window over the stand-in modules: the maker's printers listed with
// their MAC addresses, a row filling the address controls, "Set Configure" with its questions
// (answered from another thread, as a person would), the search after a new address, the old
// addresses put back when the module fails, and Next making the port for the address shown.
#include "pages/network/set_ip_page.h"

#include "network/net_printer.h"
#include "pages/copy/page_fixture.h"
#include "pages/network/set_ip_page_ids.h"
#include "support/file_text.h"
#include "support/wait_until.h"

#include <commctrl.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace page_test;

namespace {

// Default section for Show. Its FIXED_ keys map each fixed control of the page to a control
// section further down in kConfigure.
constexpr const char* kPage = "SET_IP.ADDRESS";

// The confirm message has three %s for address, mask and gateway, and a doubled %% that the boxes
// show as a single "(100%)". SET_IP.BASED takes everything from SET_IP.ADDRESS through BASE_ON.
// SET_IP.COMMON has no FIXED_SETIP_FAIL_MSG, so its failure text comes from COMMON_MESSAGES. No
// section has FIXED_SETIP_SUCCESS_MSG, which is what the success box in the Set Configure test
// shows.
const char* const kConfigure =
    "[SET_IP.ADDRESS]\nDLG_RECT = 0,0,640,420\nNUM_OF_OBJ = 0\nFIXED_NEXT = NEXT.SETIP\n"
    "FIXED_CTL_LIST = LIST.PRINTERS\nFIXED_UPDATE = BUTTON.UPDATE\nFIXED_EDIT_MACADDR = EDIT.MAC\n"
    "FIXED_IPADDRESS = IP.ADDRESS\nFIXED_SUBNET = IP.SUBNET\nFIXED_GATEWAY = IP.GATEWAY\n"
    "FIXED_BTN_SETIP = BUTTON.SETIP\nSEARCH_DLG = SEARCH_AVI.SEARCHING\n"
    "FIXED_SETIP_CONFIRM_MSG = Give the printer %s with mask %s and gateway %s? (100%%)\n"
    "FIXED_SETIP_FAIL_MSG = The address could not be set.\n"
    "[NEXT.SETIP]\nPOSITION = 520,370\nSIZE = 100,26\nNAME = Next\nCMD_TYPE = CT_OPEN_DLG\nCMD_PARAM1 = FINISH.END\n"
    "[LIST.PRINTERS]\nPOSITION = 20,20\nSIZE = 600,150\nCOLUMN_NAME_0 = Printer\nCOLUMN_NAME_1 = IP address\n"
    "COLUMN_NAME_2 = MAC address\n"
    "[BUTTON.UPDATE]\nPOSITION = 520,180\nSIZE = 100,26\nNAME = Update\n"
    "[EDIT.MAC]\nPOSITION = 150,220\nSIZE = 200,22\n"
    "[IP.ADDRESS]\nPOSITION = 150,250\nSIZE = 200,22\n"
    "[IP.SUBNET]\nPOSITION = 150,280\nSIZE = 200,22\n"
    "[IP.GATEWAY]\nPOSITION = 150,310\nSIZE = 200,22\n"
    "[BUTTON.SETIP]\nPOSITION = 380,310\nSIZE = 120,26\nNAME = Set Configure\n"
    "[SEARCH_AVI.SEARCHING]\nDLG_RECT = 0,0,300,100\nNUM_OF_OBJ = 0\n"
    // The failure text from the base section, and from the common messages.
    "[SET_IP.BASED]\nBASE_ON = SET_IP.ADDRESS\n"
    "[SET_IP.COMMON]\nDLG_RECT = 0,0,640,420\nNUM_OF_OBJ = 0\nFIXED_NEXT = NEXT.SETIP\n"
    "FIXED_BTN_SETIP = BUTTON.SETIP\n"
    "[COMMON_MESSAGES]\nFIXED_SETIP_FAIL_MSG = Common: not set.\n";

// Two printers on the network (this model, another model) and one of this model on USB.
const char* const kPrinters =
    "[NETWORK]\nCount=2\n"
    "[NETWORK.0]\nName=FS-1 office\nMAC=0012AB34CD56\nIP=127.0.0.20\nSubnet=255.0.0.0\nGateway=127.0.0.1\n"
    "Description=PageTestMaker FS-1\n"
    "[NETWORK.1]\nName=LX-9 hall\nMAC=00-12-AB-34-CD-99\nIP=127.0.0.21\nSubnet=255.255.0.0\nGateway=127.0.0.254\n"
    "Description=Other Maker LX-9\n"
    "[USB]\nAvailable=1\nCount=1\n"
    "[USB.0]\nMFG=PageTestMaker\nMDL=FS-1\nVIDPID=VID_0482&PID_0001\nPort=USB001\n";

// Answers the network object's questions (the model check) and keeps their texts.
class AnsweringHost : public NetPrinterHost {
public:
    // Returned for yes/no questions. IDNO by default, so the other-model question is refused
    // unless a test sets this.
    int answer = IDNO;
    // Every message text in the order shown. The Next test counts these to tell whether the
    // other-model question was asked.
    std::vector<std::string> texts;
    // Only a style with the MB_YESNO bit set gets the chosen answer. Any other box is taken as
    // acknowledged with IDOK.
    int ShowSystemMessage(const std::string& text, const std::string&, unsigned long style) override {
        texts.push_back(text);
        return (style & MB_YESNO) ? answer : IDOK;
    }
    void RunCopySection(const std::string&) override {}
    HWND OwnerWindow() const override { return nullptr; }
};

// kNone when the box has no icon control. kOther when its icon is none of the three standard ones
// compared in IconOf.
enum class BoxIcon { kNone, kQuestion, kWarning, kInformation, kOther };

// What the answerer read from one box before pressing its button, kept because the box is
// destroyed by the press.
struct SEEN_BOX {
    std::string text;
    // True only when a visible Cancel button exists. This tells an OK/Cancel question from an
    // OK-only notice.
    bool hasCancel = false;
    BoxIcon icon = BoxIcon::kNone;
};

// Presses OK or Cancel on the system's message boxes captioned with the program name, one
// answer per box, from its own thread while the page waits in the box.
class SystemBoxAnswerer {
public:
    // The thread starts at once so it is already watching when the page opens its first box. The
    // answers are used in order, one per box.
    explicit SystemBoxAnswerer(std::vector<int> answers) : answers_(std::move(answers)) {
        thread_ = std::thread([this] { Run(); });
    }
    // stop_ makes any wait in Run return early, so the join cannot hang when fewer boxes appear
    // than there are answers.
    ~SystemBoxAnswerer() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }
    SystemBoxAnswerer(const SystemBoxAnswerer&) = delete;
    SystemBoxAnswerer& operator=(const SystemBoxAnswerer&) = delete;

    // Returns a copy under the lock, because Run appends from the other thread.
    std::vector<SEEN_BOX> Seen() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return seen_;
    }

private:
    // skip holds the box answered just before, so a box that is still closing is not taken a
    // second time.
    struct Search {
        HWND skip = nullptr;
        HWND found = nullptr;
    };
    // EnumWindows callback. It matches a visible dialog-class window of this process captioned
    // with the program name that has a child with id 0xFFFF, the control the box's text is later
    // read from. Returning FALSE ends the enumeration at the first match.
    static BOOL CALLBACK Find(HWND window, LPARAM data) {
        auto* search = reinterpret_cast<Search*>(data);
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        char className[32] = {};
        GetClassNameA(window, className, sizeof className);
        char caption[128] = {};
        GetWindowTextA(window, caption, sizeof caption);
        if (window != search->skip && process == GetCurrentProcessId() && IsWindowVisible(window) &&
            lstrcmpA(className, "#32770") == 0 && lstrcmpA(caption, kProgramName) == 0 &&
            GetDlgItem(window, 0xFFFF) != nullptr) {
            search->found = window;
            return FALSE;
        }
        return TRUE;
    }
    // Stops at the first Static child with the SS_ICON style and hands its icon handle back
    // through data.
    static BOOL CALLBACK FindIcon(HWND child, LPARAM data) {
        char className[32] = {};
        GetClassNameA(child, className, sizeof className);
        if (lstrcmpiA(className, "Static") != 0 || (GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) != SS_ICON)
            return TRUE;
        *reinterpret_cast<HICON*>(data) = reinterpret_cast<HICON>(SendMessageA(child, STM_GETICON, 0, 0));
        return FALSE;
    }
    // Compares the box's icon handle with the shared handles LoadIconA gives for the standard
    // question, warning and information icons.
    static BoxIcon IconOf(HWND box) {
        HICON icon = nullptr;
        EnumChildWindows(box, FindIcon, reinterpret_cast<LPARAM>(&icon));
        if (icon == nullptr) return BoxIcon::kNone;
        if (icon == LoadIconA(nullptr, IDI_QUESTION)) return BoxIcon::kQuestion;
        if (icon == LoadIconA(nullptr, IDI_WARNING)) return BoxIcon::kWarning;
        if (icon == LoadIconA(nullptr, IDI_INFORMATION)) return BoxIcon::kInformation;
        return BoxIcon::kOther;
    }
    // For each answer: wait for a matching box, record it, press the answer's button, then wait
    // until the box is gone before looking for the next one.
    void Run() {
        HWND previous = nullptr;
        for (int answer : answers_) {
            Search search;
            test_support::WaitUntil(
                [&] {
                    if (stop_) return true;
                    // A destroyed previous handle is not skipped, since Windows may give its value
                    // to a new box.
                    search.skip = IsWindow(previous) ? previous : nullptr;
                    search.found = nullptr;
                    EnumWindows(Find, reinterpret_cast<LPARAM>(&search));
                    return search.found != nullptr;
                },
                test_support::kPatientMs, 10);
            HWND box = search.found;
            // No box means stop_ was set or the wait ran out. Any answers left over are dropped.
            if (box == nullptr) return;
            SEEN_BOX seen;
            char text[1024] = {};
            GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
            seen.text = text;
            HWND cancel = GetDlgItem(box, IDCANCEL);
            seen.hasCancel = cancel != nullptr && IsWindowVisible(cancel);
            seen.icon = IconOf(box);
            {
                std::lock_guard<std::mutex> lock(mutex_);
                seen_.push_back(seen);
            }
            // BM_CLICK is sent to the box's button whose id is the answer, such as IDOK or
            // IDCANCEL. The box's own thread handles it and closes the box.
            SendMessageA(GetDlgItem(box, answer), BM_CLICK, 0, 0);
            test_support::WaitUntil([&] { return stop_ || !IsWindow(box); }, test_support::kPatientMs, 10);
            previous = box;
        }
    }

    std::vector<int> answers_;
    mutable std::mutex mutex_;
    std::vector<SEEN_BOX> seen_;
    // Atomic because the destructor writes it while Run reads it on the other thread.
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

class SetIpPageTest : public PageTest {
protected:
    // The pages go first, since they wait for searches that use network_. Ports are deleted while
    // network_ still exists, and only then is it released.
    void TearDown() override {
        // The pages wait for their searches, which use the network object; the ports this run
        // made leave the spooler with the test.
        pages_.clear();
        if (network_) network_->DeleteNetworkPorts();
        network_.reset();
        PageTest::TearDown();
    }

    // Call before Show, because the page finds the network object through context_.
    // NO_SETIP_FILE_INFO loads the same modules but points SETIP_DLL at a file that does not
    // exist. NET_ID_STRING FS-1 is the model that counts as this one.
    void StartWithNetwork(const std::string& sim = kPrinters) {
        const std::string standins = StandinDir();
        WriteMedium(kConfigure,
                    "SETIP_DLL = " + standins + "\\Setip.dll\nNETWORKMAN_DLL = " + standins + "\\KxNetMan.dll\n"
                    "[NETWORK_PRINTER_INFO]\nNET_ID_STRING = FS-1\n"
                    // The same modules without the set-IP module (a file that is not there).
                    "[NO_SETIP_FILE_INFO]\nUTILITY_DLL = " + standins + "\\Kxutil.dll\nNETWORKMAN_DLL = " +
                        standins + "\\KxNetMan.dll\nSETIP_DLL = " + Medium("missing.dll") + "\n");
        WriteSim(sim);
        Start();
        // On failure the ASSERT returns from this function before the network object is made.
        ASSERT_NE(global_, nullptr);
        network_ = std::make_unique<CMyNetPrinter>(*global_);
        network_->SetHost(&host_);
        network_->LoadNetworkInfo("NETWORK_PRINTER_INFO");
        network_->LoadNetworkMessages();
        // context_ only borrows the object; network_ owns it and TearDown releases it.
        context_->network = network_.get();
    }

    // The page entered and its first list in.
    CSetIpDlg& Show(const char* section = kPage) {
        // The count is taken before Enter because Enter starts the search. The page is returned
        // even when the wait fails, since EXPECT does not stop the test.
        CSetIpDlg& page = Open<CSetIpDlg>(section);
        const int before = page.SearchesFinished();
        page.Enter({});
        EXPECT_TRUE(SearchDone(page, before + 1));
        return page;
    }
    bool SearchDone(CSetIpDlg& page, int count) {
        // Done needs both the finished-search count reached and the page window enabled again.
        return PumpUntil([&] { return page.SearchesFinished() >= count && IsWindowEnabled(page.Window()); });
    }

    HWND Item(CSetIpDlg& page, int id) { return GetDlgItem(page.Window(), id); }
    HWND List(CSetIpDlg& page) { return Item(page, IDC_SETIP_PAGE_LIST); }
    int RowCount(CSetIpDlg& page) { return static_cast<int>(SendMessageA(List(page), LVM_GETITEMCOUNT, 0, 0)); }
    // LVM_GETITEMTEXTA copies the cell into the buffer; a cell longer than 259 characters comes
    // back cut.
    std::string Cell(CSetIpDlg& page, int row, int column) {
        char text[260] = {};
        LVITEMA item{};
        item.iSubItem = column;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        SendMessageA(List(page), LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
        return text;
    }
    // A click on the row, as the mouse gives it.
    void ClickRow(CSetIpDlg& page, int row) {
        // LVM_GETITEMRECT reads the kind of rectangle wanted from r.left on input. The clicks land
        // 20 px into the row at its vertical middle, so the list's own selection and notification
        // path runs.
        RECT r{};
        r.left = LVIR_BOUNDS;
        SendMessageA(List(page), LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&r));
        const LPARAM at = MAKELPARAM(r.left + 20, (r.top + r.bottom) / 2);
        SendMessageA(List(page), WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageA(List(page), WM_LBUTTONUP, 0, at);
        Pump();
    }
    // Pump lets work the click posted run before the test checks the page.
    void Press(CSetIpDlg& page, int id) {
        SendMessageA(Item(page, id), BM_CLICK, 0, 0);
        Pump();
    }
    // Set Configure, a person answering its boxes in turn; the boxes as they were seen.
    std::vector<SEEN_BOX> PressSet(CSetIpDlg& page, std::vector<int> answers) {
        // The answerer must exist before the press. BM_CLICK does not return while the page sits
        // in its boxes, and the answerer is what closes them.
        SystemBoxAnswerer person(std::move(answers));
        Press(page, IDC_SETIP_PAGE_SET);
        return person.Seen();
    }

    // The address control's text; "" unless all four fields are filled.
    std::string Address(CSetIpDlg& page, int id) {
        DWORD address = 0;
        if (SendMessageA(Item(page, id), IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&address)) != 4) return {};
        return std::to_string(FIRST_IPADDRESS(address)) + "." + std::to_string(SECOND_IPADDRESS(address)) + "." +
               std::to_string(THIRD_IPADDRESS(address)) + "." + std::to_string(FOURTH_IPADDRESS(address));
    }
    // IPM_ISBLANK is nonzero only when all four fields are empty.
    bool Blank(CSetIpDlg& page, int id) { return SendMessageA(Item(page, id), IPM_ISBLANK, 0, 0) != 0; }
    void Type(CSetIpDlg& page, int id, int a, int b, int c, int d) {
        SendMessageA(Item(page, id), IPM_SETADDRESS, 0, MAKEIPADDRESS(a, b, c, d));
    }
    // A printer's new address 127.0.0.`ip` with mask 255.255.255.0 and gateway 127.0.0.`gateway`.
    void TypeAddresses(CSetIpDlg& page, int ip, int gateway) {
        Type(page, IDC_SETIP_PAGE_ADDRESS, 127, 0, 0, ip);
        Type(page, IDC_SETIP_PAGE_SUBNET, 255, 255, 255, 0);
        Type(page, IDC_SETIP_PAGE_GATEWAY, 127, 0, 0, gateway);
    }
    // Empties one of the control's four fields, leaving the others as typed.
    void EmptyOneField(CSetIpDlg& page, int id) {
        // FindWindowExA returns the first Edit child. The ASSERT that only 3 fields are left
        // filled proves exactly one field was emptied.
        HWND field = FindWindowExA(Item(page, id), nullptr, "Edit", nullptr);
        ASSERT_NE(field, nullptr);
        SetWindowTextA(field, "");
        DWORD address = 0;
        ASSERT_EQ(SendMessageA(Item(page, id), IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&address)), 3);
    }
    std::string MacShown(CSetIpDlg& page) { return WindowText(Item(page, IDC_SETIP_PAGE_MAC)); }
    bool NextEnabled(CSetIpDlg& page) { return IsWindowEnabled(Item(page, IDC_SETIP_PAGE_NEXT)) != FALSE; }

    std::vector<std::string> StandinCalls(const std::string& prefix) const {
        std::vector<std::string> lines;
        for (const std::string& line : test_support::CrLfLines(test_support::ReadBytes(root_ + "\\calls.log")))
            if (line.rfind(prefix, 0) == 0) lines.push_back(line);
        return lines;
    }

    AnsweringHost host_;
    std::unique_ptr<CMyNetPrinter> network_;
};

TEST_F(SetIpPageTest, ListsTheNetworkPrintersWithTheirMacAddressesWhateverTheirModel) {
    StartWithNetwork();
    CSetIpDlg& page = Show();

    // The USB printer of this model is found but is no network printer.
    EXPECT_EQ(network_->NetworkCount(), 2);
    // Two network printers plus the USB one of this model. NetworkCount and the list rows count
    // only the first two.
    EXPECT_EQ(network_->FoundList().size(), 3u);
    ASSERT_EQ(RowCount(page), 2);
    EXPECT_EQ(Cell(page, 0, 0), "FS-1 office");
    EXPECT_EQ(Cell(page, 0, 1), "127.0.0.20");
    EXPECT_EQ(Cell(page, 0, 2), "0012AB34CD56");
    // Another model: listed all the same.
    EXPECT_EQ(network_->FoundList()[1].isMatched, 0);
    EXPECT_EQ(Cell(page, 1, 0), "LX-9 hall");
    EXPECT_EQ(Cell(page, 1, 1), "127.0.0.21");
    // The sim gives this MAC with dashes; the list shows it without them.
    EXPECT_EQ(Cell(page, 1, 2), "0012AB34CD99");

    RECT client{};
    GetClientRect(List(page), &client);
    const char* const captions[] = {"Printer", "IP address", "MAC address"};
    for (int column = 0; column < 3; ++column) {
        SCOPED_TRACE(column);
        char caption[64] = {};
        LVCOLUMNA item{};
        item.mask = LVCF_TEXT | LVCF_FMT;
        item.pszText = caption;
        item.cchTextMax = sizeof caption;
        ASSERT_TRUE(SendMessageA(List(page), LVM_GETCOLUMNA, column, reinterpret_cast<LPARAM>(&item)));
        EXPECT_STREQ(caption, captions[column]);
        // Each column is a third of the list's client width, rounded down. A width of 597 px, for
        // example, would give 199 per column.
        EXPECT_EQ(SendMessageA(List(page), LVM_GETCOLUMNWIDTH, column, 0), client.right / 3);
        if (column > 0) {
            EXPECT_EQ(item.fmt & LVCFMT_JUSTIFYMASK, LVCFMT_CENTER);
        }
    }

    // Nothing chosen yet.
    EXPECT_EQ(page.SelectedRow(), -1);
    EXPECT_EQ(MacShown(page), "");
    EXPECT_TRUE(Blank(page, IDC_SETIP_PAGE_ADDRESS));
    EXPECT_TRUE(Blank(page, IDC_SETIP_PAGE_SUBNET));
    EXPECT_TRUE(Blank(page, IDC_SETIP_PAGE_GATEWAY));
    EXPECT_FALSE(NextEnabled(page));
    Screenshot("set_ip_list");

    // Coming back shows the printers of the last search without asking the module again.
    const std::size_t asked = StandinCalls("GetNetPrinter(").size();
    page.Leave();
    page.Enter({});
    Pump();
    EXPECT_EQ(StandinCalls("GetNetPrinter(").size(), asked);
    EXPECT_EQ(RowCount(page), 2);
    EXPECT_TRUE(IsWindowEnabled(page.Window()));
}

TEST_F(SetIpPageTest, ChoosingAPrinterShowsItsMacAndAddressesAndEnablesNext) {
    StartWithNetwork();
    CSetIpDlg& page = Show();

    ClickRow(page, 1);
    EXPECT_EQ(page.SelectedRow(), 1);
    EXPECT_EQ(page.MacText(), "0012AB34CD99");
    EXPECT_EQ(MacShown(page), "0012AB34CD99");
    EXPECT_EQ(Address(page, IDC_SETIP_PAGE_ADDRESS), "127.0.0.21");
    EXPECT_EQ(Address(page, IDC_SETIP_PAGE_SUBNET), "255.255.0.0");
    EXPECT_EQ(Address(page, IDC_SETIP_PAGE_GATEWAY), "127.0.0.254");
    EXPECT_TRUE(NextEnabled(page));
    Screenshot("set_ip_chosen");

    ClickRow(page, 0);
    EXPECT_EQ(MacShown(page), "0012AB34CD56");
    EXPECT_EQ(Address(page, IDC_SETIP_PAGE_ADDRESS), "127.0.0.20");
    EXPECT_EQ(Address(page, IDC_SETIP_PAGE_SUBNET), "255.0.0.0");
    EXPECT_EQ(Address(page, IDC_SETIP_PAGE_GATEWAY), "127.0.0.1");

    // Update searches again and forgets the choice.
    const int searches = page.SearchesFinished();
    Press(page, IDC_SETIP_PAGE_UPDATE);
    ASSERT_TRUE(SearchDone(page, searches + 1));
    EXPECT_EQ(MacShown(page), "");
    EXPECT_TRUE(Blank(page, IDC_SETIP_PAGE_ADDRESS));
    EXPECT_TRUE(Blank(page, IDC_SETIP_PAGE_SUBNET));
    EXPECT_TRUE(Blank(page, IDC_SETIP_PAGE_GATEWAY));
    EXPECT_FALSE(NextEnabled(page));
    EXPECT_EQ(RowCount(page), 2);
}

TEST_F(SetIpPageTest, SetConfigureAsksWithTheThreeAddressesSetsThemAndSearchesAgain) {
    StartWithNetwork();
    CSetIpDlg& page = Show();
    ClickRow(page, 0);
    TypeAddresses(page, 30, 1);
    const int searches = page.SearchesFinished();

    // First OK answers the question; second OK closes the result notice.
    const std::vector<SEEN_BOX> seen = PressSet(page, {IDOK, IDOK});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].text, "Give the printer 127.0.0.30 with mask 255.255.255.0 and gateway 127.0.0.1? (100%)");
    EXPECT_TRUE(seen[0].hasCancel);
    EXPECT_EQ(seen[0].icon, BoxIcon::kQuestion);
    // No success text anywhere: the gap shows in the box.
    EXPECT_EQ(seen[1].text, "[COMMON_MESSAGES]\r\nFIXED_SETIP_SUCCESS_MSG");
    EXPECT_FALSE(seen[1].hasCancel);
    EXPECT_EQ(seen[1].icon, BoxIcon::kInformation);
    // The module takes the gateway before the mask.
    EXPECT_EQ(StandinCalls("SetIP("),
              std::vector<std::string>{"SetIP(127.0.0.30,127.0.0.1,255.255.255.0,0012AB34CD56)"});
    EXPECT_EQ(page.IpText(), "127.0.0.30");
    // The port name is "IP_" followed by the new address.
    EXPECT_EQ(page.PortName(), "IP_127.0.0.30");

    // The list comes from a new search, the printer at its new address.
    ASSERT_TRUE(SearchDone(page, searches + 1));
    ASSERT_EQ(RowCount(page), 2);
    EXPECT_EQ(Cell(page, 0, 1), "127.0.0.30");
    // The new search clears the chosen row but leaves the typed address in the control.
    EXPECT_EQ(page.SelectedRow(), -1);
    EXPECT_EQ(Address(page, IDC_SETIP_PAGE_ADDRESS), "127.0.0.30");

    // Cancel on the question leaves the printer alone.
    ClickRow(page, 1);
    // Cancel gives exactly one box: no SetIP call, no result notice, and no new search.
    ASSERT_EQ(PressSet(page, {IDCANCEL}).size(), 1u);
    EXPECT_EQ(StandinCalls("SetIP(").size(), 1u);
    EXPECT_EQ(page.SearchesFinished(), searches + 1);
    EXPECT_FALSE(page.Searching());
}

// The module refuses, or is not there at all: the page says so and shows the printer's
// addresses as they were.
TEST_F(SetIpPageTest, AFailedSetPutsThePreviousAddressesBack) {
    const struct {
        const char* name;
        bool moduleMissing;
    } cases[] = {{"the module refuses", false}, {"the set-IP module is missing", true}};
    StartWithNetwork(std::string(kPrinters) + "[SETIP]\nResult=5\n");
    CSetIpDlg& page = Show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Found with the module; gone before the address is set.
        if (c.moduleMissing) global_->Modules().LoadModules("NO_SETIP_FILE_INFO", *global_);
        // An empty log makes the SetIP count below hold for this case alone.
        test_support::WriteBytes(root_ + "\\calls.log", "");
        page.Enter({});
        Pump();
        ClickRow(page, 1);
        TypeAddresses(page, 31, 2);
        const int searches = page.SearchesFinished();

        const std::vector<SEEN_BOX> seen = PressSet(page, {IDOK, IDOK});
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(seen[1].text, "The address could not be set.");
        EXPECT_FALSE(seen[1].hasCancel);
        EXPECT_EQ(seen[1].icon, BoxIcon::kWarning);
        // Without the module there is no SetIP call, yet the same failure box appears.
        EXPECT_EQ(StandinCalls("SetIP(").size(), c.moduleMissing ? 0u : 1u);
        EXPECT_EQ(Address(page, IDC_SETIP_PAGE_ADDRESS), "127.0.0.21");
        EXPECT_EQ(Address(page, IDC_SETIP_PAGE_SUBNET), "255.255.0.0");
        EXPECT_EQ(Address(page, IDC_SETIP_PAGE_GATEWAY), "127.0.0.254");
        // After a failure no new address is kept.
        EXPECT_EQ(page.IpText(), "");
        // No new search: the printer is where it was.
        Pump();
        EXPECT_EQ(page.SearchesFinished(), searches);
        EXPECT_FALSE(page.Searching());
    }
}

TEST_F(SetIpPageTest, SetConfigureWithoutAPrinterOrWithAnAddressMissingOnlySaysSo) {
    const struct {
        const char* name;
        int chosenRow;     // -1: none
        // The emptied control has all four fields blank, unlike emptyControl, where three fields
        // stay filled.
        int emptyControl;  // 0: none; else a control left partly filled
        int clearControl;  // 0: none; else a control emptied
    } cases[] = {
        {"no printer chosen", -1, 0, 0},
        {"gateway partly filled", 0, IDC_SETIP_PAGE_GATEWAY, 0},
        {"address partly filled", 0, IDC_SETIP_PAGE_ADDRESS, 0},
        {"subnet mask emptied", 0, 0, IDC_SETIP_PAGE_SUBNET},
    };
    StartWithNetwork();
    CSetIpDlg& page = Show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Entering again clears whatever the previous case chose or typed.
        page.Enter({});
        Pump();
        if (c.chosenRow >= 0) ClickRow(page, c.chosenRow);
        if (c.emptyControl != 0) EmptyOneField(page, c.emptyControl);
        if (c.clearControl != 0) SendMessageA(Item(page, c.clearControl), IPM_CLEARADDRESS, 0, 0);

        // One OK only: the page goes straight to its failure box without asking the question.
        const std::vector<SEEN_BOX> seen = PressSet(page, {IDOK});
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].text, "The address could not be set.");
        EXPECT_FALSE(seen[0].hasCancel);
        // This failure box carries the question icon and only an OK button.
        EXPECT_EQ(seen[0].icon, BoxIcon::kQuestion);
        EXPECT_TRUE(StandinCalls("SetIP(").empty());
    }
}

TEST_F(SetIpPageTest, TheFailureTextComesFromThePageItsBaseOrTheCommonMessages) {
    const struct {
        const char* section;
        const char* text;
    } cases[] = {
        {"SET_IP.ADDRESS", "The address could not be set."},
        {"SET_IP.BASED", "The address could not be set."},
        {"SET_IP.COMMON", "Common: not set."},
    };
    StartWithNetwork();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.section);
        // Each case opens a fresh page with no row chosen, so Set Configure shows only the failure
        // text, read from that section.
        CSetIpDlg& page = Show(c.section);
        const std::vector<SEEN_BOX> seen = PressSet(page, {IDOK});
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].text, c.text);
    }
}

// Next makes the port for the address in the address control, whichever row gave it, and a
// printer of another model only after the question.
TEST_F(SetIpPageTest, NextMakesThePortForTheAddressShownAndFinishes) {
    const struct {
        const char* name;
        int row;
        const char* typed;  // typed over the row's address, or null
        int answer;         // to the other-model question
        const char* port;   // made and chosen; null: the page stays
        bool asked;
    } cases[] = {
        {"this model", 0, nullptr, IDNO, "IP_127.0.0.20", false},
        {"typed over another row", 1, "127.0.0.20", IDNO, "IP_127.0.0.20", false},
        {"another model, taken", 1, nullptr, IDYES, "IP_127.0.0.21", true},
        {"another model, refused", 1, nullptr, IDNO, nullptr, true},
    };
    StartWithNetwork();
    CSetIpDlg& page = Show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        page.Enter({});
        Pump();
        // Entering clears the port chosen by the previous case, which is what lets each case check
        // for a port of its own.
        ASSERT_FALSE(global_->PortChosen());
        services_.posted.clear();
        host_.texts.clear();
        // Only the other-model cases reach the question; this answer decides whether the port is
        // made.
        host_.answer = c.answer;
        test_support::WriteBytes(root_ + "\\calls.log", "");
        ClickRow(page, c.row);
        if (c.typed != nullptr) Type(page, IDC_SETIP_PAGE_ADDRESS, 127, 0, 0, 20);

        Press(page, IDC_SETIP_PAGE_NEXT);
        EXPECT_EQ(host_.texts.size(), c.asked ? 1u : 0u);
        if (c.port == nullptr) {
            EXPECT_TRUE(services_.posted.empty());
            EXPECT_FALSE(global_->PortChosen());
            EXPECT_TRUE(StandinCalls("MySetNetworkPort(").empty());
            continue;
        }
        const std::string port = c.port;
        const std::string ip = port.substr(3);
        // The port call starts with the port name and the address; the arguments after them are
        // left unchecked.
        EXPECT_EQ(StandinCalls("MySetNetworkPort(" + port + "," + ip + ",").size(), 1u);
        EXPECT_EQ(global_->Port(), port);
        EXPECT_TRUE(global_->PortChosen());
        EXPECT_EQ(global_->Ip(), ip);
        EXPECT_EQ(page.PortName(), port);
        EXPECT_TRUE(Logged("Set all printer port as " + port + " , 1"));
        ASSERT_EQ(services_.posted.size(), 1u);
        EXPECT_EQ(services_.posted[0].type, "CT_OPEN_DLG");
        EXPECT_EQ(services_.posted[0].Param(1), "FINISH.END");

        // Once per visit: a second press makes no second port.
        Press(page, IDC_SETIP_PAGE_NEXT);
        EXPECT_EQ(StandinCalls("MySetNetworkPort(").size(), 1u);
        EXPECT_EQ(services_.posted.size(), 1u);
    }
}

TEST_F(SetIpPageTest, NextWithAPartlyFilledAddressMakesNoPort) {
    StartWithNetwork();
    CSetIpDlg& page = Show();
    ClickRow(page, 0);
    ASSERT_TRUE(NextEnabled(page));
    // Next stays enabled from the row choice, so the press reaches the page's own check of the
    // address.
    EmptyOneField(page, IDC_SETIP_PAGE_ADDRESS);

    Press(page, IDC_SETIP_PAGE_NEXT);
    EXPECT_TRUE(Logged("Set TCP/IP .. IP is empty!!"));
    EXPECT_TRUE(StandinCalls("MySetNetworkPort(").empty());
    EXPECT_TRUE(services_.posted.empty());
    EXPECT_FALSE(global_->PortChosen());
    EXPECT_TRUE(page.IsEntered());
}

// Entering undoes an earlier choice of port until Next is pressed again.
TEST_F(SetIpPageTest, EnteringResetsThePortChoice) {
    StartWithNetwork();
    // An earlier choice that Show's Enter must undo.
    global_->SetPort("IP_127.0.0.99");
    global_->SetPortChosen(true);
    global_->SetIp("127.0.0.99");
    CSetIpDlg& page = Show();
    EXPECT_FALSE(global_->PortChosen());
    EXPECT_NE(global_->Port(), "IP_127.0.0.99");
    EXPECT_EQ(global_->Ip(), "");
    EXPECT_EQ(page.PortName(), "");
}

}  // namespace
