// The port selection page in a real window, over the stand-in modules' simulated printers: the
// list the search fills, the three ways to a port, and what Next leaves behind (the run's port
// and every printer record's port) before it moves on the normal or the alternative way.
#include "pages/network/port_selection.h"

#include "common/window_messages.h"
#include "fileops/spooler_ports.h"
#include "network/net_printer.h"
#include "network/net_system_calls.h"
#include "pages/copy/page_fixture.h"
#include "pages/network/port_selection_ids.h"

#include <commctrl.h>

#include <functional>
#include <initializer_list>
#include <utility>

using namespace page_test;

namespace {

constexpr const char* kPage = "SELECT_NET_PRINTER1.PORT";
constexpr const char* kOwnNotFoundPage = "SELECT_NET_PRINTER1.OWN_NOT_FOUND";
constexpr const char* kNextPage = "SET_PRINTER.NAME";      // the normal way on
constexpr const char* kSkippingPage = "FINISH.END";        // the alternative way on
constexpr const char* kSetIpPage = "SET_IP.PAGE";

// Every control configured except the three description labels, which stay hidden.
const char* const kConfigure =
    "[SELECT_NET_PRINTER1.PORT]\nDLG_RECT = 0,0,640,420\nNUM_OF_OBJ = 0\n"
    "FIXED_RADIO_TCPIP = PORT.RADIO_TCPIP\nFIXED_RADIO_UNC = PORT.RADIO_UNC\nFIXED_RADIO_ADDPORT = PORT.RADIO_ADDPORT\n"
    "FIXED_NEXT = PORT.NEXT\nFIXED_BTN_SETIP = PORT.SETIP\n"
    "FIXED_STATIC_SELECTPORT = PORT.SELECT_LABEL\nFIXED_CTL_LIST = PORT.LIST\nFIXED_UPDATE = PORT.UPDATE\n"
    "FIXED_STATIC_UNC = PORT.UNC_LABEL\nFIXED_EDIT_UNCNAME = PORT.UNC_NAME\nFIXED_BTN_UNCBROWSE = PORT.UNC_BROWSE\n"
    "FIXED_STATIC_INSERT_IP = PORT.IP_LABEL\nFIXED_EDIT_IP = PORT.IP\nFIXED_STATIC_IP = PORT.IP_STATIC\n"
    "FIXED_EDIT_PORTNAME = PORT.PORT_NAME\nFIXED_STATIC_PORTNAME = PORT.PORT_NAME_STATIC\n"
    "[PORT.NEXT]\nPOSITION = 520,370\nSIZE = 100,26\nNAME = Next\nCMD_TYPE = CT_OPEN_DLG\n"
    "CMD_PARAM1 = SET_PRINTER.NAME\nCMD_PARAM2 = FINISH.END\n"
    "[PORT.SETIP]\nPOSITION = 20,370\nSIZE = 100,26\nNAME = Set IP\nCMD_TYPE = CT_OPEN_DLG\nCMD_PARAM1 = SET_IP.PAGE\n"
    "[PORT.LIST]\nPOSITION = 20,120\nSIZE = 480,200\nCOLUMN_NAME_0 = Printer\nCOLUMN_NAME_1 = Port\n"
    "[PORT.RADIO_TCPIP]\nNAME = A printer that was found\n"
    "[SELECT_NET_PRINTER1.OWN_NOT_FOUND]\nBASE_ON = SELECT_NET_PRINTER1.PORT\nFIXED_NOT_FOUND_PORT_MSG = LPT9:\n"
    "[COMMON_MESSAGES]\nFIXED_UNC_ERROR = Cannot connect %s\nFIXED_IP_ERROR = Bad address %s\n"
    "FIXED_PRINT_NOT_MACHED = %s is another model. Use it?\nFIXED_MONITOR_ERROR = No port %s\n";

constexpr const char* kUsbPrinter =
    "[USB]\nAvailable=1\nCount=1\n[USB.0]\nMFG=PageTestMaker\nMDL=FS-1\nVIDPID=VID_0482&PID_0001\nPort=USB001\n";

// Addresses of their own, so the TCP/IP ports made here are this test's.
constexpr const char* kOfficeIp = "127.0.3.41";   // a printer of the model
constexpr const char* kTypedIp = "127.0.3.42";    // a printer of the model, not searched for
constexpr const char* kOtherIp = "127.0.3.43";    // another model
constexpr const char* kOwnPortName = "PortSelectionOffice";  // a port name the user typed

struct SIM_PRINTER {
    const char* name;
    const char* ip;
    const char* description;
};

std::string NetworkPrinters(std::initializer_list<SIM_PRINTER> printers) {
    std::string text = "[NETWORK]\nCount=" + std::to_string(printers.size()) + "\n";
    int n = 0;
    for (const SIM_PRINTER& p : printers) {
        text += "[NETWORK." + std::to_string(n) + "]\nName=" + p.name + "\nMAC=0012AB3403" + std::to_string(40 + n) +
                "\nIP=" + p.ip + "\nSubnet=255.0.0.0\nGateway=127.0.0.1\nDescription=" + p.description + "\n";
        ++n;
    }
    return text;
}

const std::string kOffice = NetworkPrinters({{"Office FS-1", kOfficeIp, "Orvane FS-1 KX"}});
const std::string kOtherModel = NetworkPrinters({{"Hall Zeta", kOtherIp, "Zeta 5"}});
// What a search may find at the typed addresses (the list shows them too).
const std::string kAddressable = NetworkPrinters(
    {{"Office FS-1", kOfficeIp, "Orvane FS-1 KX"}, {"Typed FS-1", kTypedIp, "Orvane FS-1 KX"},
     {"Hall Zeta", kOtherIp, "Zeta 5"}});

using Row = std::pair<std::string, std::string>;  // printer column, port column

// The connection and the printer of a share answered as a reachable server would.
DWORD WINAPI AlreadyConnected(HWND, LPNETRESOURCEA, LPCSTR, LPCSTR, DWORD) { return ERROR_ALREADY_ASSIGNED; }
DWORD WINAPI NoSuchShare(HWND, LPNETRESOURCEA, LPCSTR, LPCSTR, DWORD) { return ERROR_BAD_NET_NAME; }
BOOL WINAPI OpenSharedPrinter(LPSTR, LPHANDLE handle, LPPRINTER_DEFAULTSA) {
    *handle = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(0x5150));
    return TRUE;
}
BOOL WINAPI CloseSharedPrinter(HANDLE) { return TRUE; }

class PortSelectionTest : public PageTest {
protected:
    void TearDown() override {
        setup::net::ReplaceNetSystemCalls(previousCalls_);
        pages_.clear();
        network_.reset();
        for (const char* ip : {kOfficeIp, kTypedIp, kOtherIp}) setup::RemovePortIfUnused(std::string("IP_") + ip);
        setup::RemovePortIfUnused(kOwnPortName);
        PageTest::TearDown();
    }

    // The medium with the network stand-ins, the printers of `sim`, and two printer records
    // that an earlier pass had already given a port.
    void StartWith(const std::string& sim, const std::string& options = {}) {
        const std::string standins = StandinDir();
        WriteMedium(kConfigure,
                    "SETIP_DLL = " + standins + "\\Setip.dll\nNETWORKMAN_DLL = " + standins + "\\KxNetMan.dll\n"
                    "[NETWORK_PRINTER_INFO]\nNET_ID_STRING = FS-1\n", options);
        WriteSim(sim);
        Start();
        ASSERT_NE(global_, nullptr);
        network_ = std::make_unique<CMyNetPrinter>(*global_);
        network_->LoadNetworkInfo("NETWORK_PRINTER_INFO");
        network_->LoadNetworkMessages();
        context_->network = network_.get();
        for (const char* driver : {"FS-1 KX", "FS-1 KX (copy)"}) {
            PRINTER_DATA record;
            CMyPrinter::InitPrinterData(&record);
            record.driverName = driver;
            record.portName = "OLD:";
            record.setPort = 1;
            ASSERT_TRUE(printers_->AddPrinterData(&record));
        }
    }

    CSelectNetPrinter1Dlg& Show(const std::string& parameter = {}, const char* section = kPage) {
        CSelectNetPrinter1Dlg& page = Open<CSelectNetPrinter1Dlg>(section);
        EnterAndWait(page, parameter);
        return page;
    }
    void EnterAndWait(CSelectNetPrinter1Dlg& page, const std::string& parameter = {}) {
        page.Enter(parameter);
        WaitForSearch(page);
    }
    // The page has its list: no search runs, the page is enabled and no 2038 is waiting.
    void WaitForSearch(CSelectNetPrinter1Dlg& page) {
        ASSERT_TRUE(PumpUntil([&] {
            MSG pending{};
            return !page.Search().Running() && IsWindowEnabled(page.Window()) &&
                   !PeekMessageA(&pending, page.Window(), setup::messages::kSearchFinished,
                                 setup::messages::kSearchFinished, PM_NOREMOVE);
        }));
    }

    static HWND Control(CSelectNetPrinter1Dlg& page, int id) { return GetDlgItem(page.Window(), id); }
    static bool Shown(HWND control) { return control != nullptr && IsWindowVisible(control); }
    bool NextEnabled(CSelectNetPrinter1Dlg& page) { return IsWindowEnabled(Control(page, IDC_PORTSEL_NEXT)) != FALSE; }
    void Click(CSelectNetPrinter1Dlg& page, int id) {
        SendMessageA(Control(page, id), BM_CLICK, 0, 0);
        Pump();
    }

    static std::vector<Row> Rows(CSelectNetPrinter1Dlg& page) {
        HWND list = Control(page, IDC_PORTSEL_LIST);
        std::vector<Row> rows;
        const int count = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
        for (int row = 0; row < count; ++row) {
            char text[2][260] = {};
            for (int column = 0; column < 2; ++column) {
                LVITEMA item{};
                item.iSubItem = column;
                item.pszText = text[column];
                item.cchTextMax = sizeof text[column];
                SendMessageA(list, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
            }
            rows.emplace_back(text[0], text[1]);
        }
        return rows;
    }
    // A person's click on the row's printer name.
    void ClickRow(CSelectNetPrinter1Dlg& page, int row) {
        HWND list = Control(page, IDC_PORTSEL_LIST);
        RECT label{};
        label.left = LVIR_LABEL;
        ASSERT_TRUE(SendMessageA(list, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&label)));
        const LPARAM at = MAKELPARAM((label.left + label.right) / 2, (label.top + label.bottom) / 2);
        SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageA(list, WM_LBUTTONUP, 0, at);
        Pump();
    }
    // The user's address in the address control, field by field as the control reports it.
    void TypeAddress(CSelectNetPrinter1Dlg& page, BYTE a, BYTE b, BYTE c, BYTE d) {
        HWND address = Control(page, IDC_PORTSEL_IP_ADDRESS);
        SendMessageA(address, IPM_SETADDRESS, 0, MAKEIPADDRESS(a, b, c, d));
        SendMessageA(page.Window(), WM_COMMAND, MAKEWPARAM(IDC_PORTSEL_IP_ADDRESS, EN_CHANGE),
                     reinterpret_cast<LPARAM>(address));
        Pump();
    }
    void TypeText(CSelectNetPrinter1Dlg& page, int id, const char* text) {
        SetWindowTextA(Control(page, id), text);  // the edit reports EN_CHANGE to the page
        Pump();
    }

    std::vector<PRINTER_DATA> Records() const {
        std::vector<PRINTER_DATA> records;
        for (int i = 0; i < printers_->GetCount(); ++i) {
            PRINTER_DATA record;
            printers_->GetPrinterData(i, &record);
            records.push_back(record);
        }
        return records;
    }
    // Every record prints to `port`, to be applied (setPort) or not.
    void ExpectRecordPorts(const std::string& port, unsigned char setPort) const {
        const std::vector<PRINTER_DATA> records = Records();
        ASSERT_EQ(records.size(), 2u);
        for (const PRINTER_DATA& record : records) {
            EXPECT_EQ(record.portName, port) << record.driverName;
            EXPECT_EQ(record.setPort, setPort) << record.driverName;
        }
    }
    // The stand-ins' calls starting with `prefix`.
    int StandinCalls(const std::string& prefix) const {
        return test_support::LinesStartingWith(test_support::CrLfLines(test_support::ReadBytes(root_ + "\\calls.log")),
                                               prefix);
    }
    // The one command posted to the wizard: CT_OPEN_DLG of `page`.
    void ExpectPostedOpen(const char* page) const {
        ASSERT_EQ(services_.posted.size(), 1u);
        EXPECT_EQ(services_.posted[0].type, "CT_OPEN_DLG");
        EXPECT_EQ(services_.posted[0].Param(1), page);
    }
    void ScriptShares(DWORD(WINAPI* connection)(HWND, LPNETRESOURCEA, LPCSTR, LPCSTR, DWORD)) {
        calls_ = setup::net::SystemNetCalls();
        calls_.addConnection3 = connection;
        calls_.openPrinter = OpenSharedPrinter;
        calls_.closePrinter = CloseSharedPrinter;
        const setup::net::NetSystemCalls* previous = setup::net::ReplaceNetSystemCalls(&calls_);
        if (!scripted_) previousCalls_ = previous;
        scripted_ = true;
    }

    std::unique_ptr<CMyNetPrinter> network_;
    setup::net::NetSystemCalls calls_{};
    const setup::net::NetSystemCalls* previousCalls_ = nullptr;
    bool scripted_ = false;
};

TEST_F(PortSelectionTest, AUsbPrinterIsTheOneRowAndNextTakesItsPortTheSkippingWay) {
    StartWith(kUsbPrinter);
    CSelectNetPrinter1Dlg& page = Show();
    const std::string defaultPort = global_->Port();
    Screenshot("port_selection_usb");

    // No "not found" row next to a local printer of the model.
    EXPECT_EQ(Rows(page), (std::vector<Row>{{"PageTestMaker FS-1", "USB001"}}));
    HWND list = Control(page, IDC_PORTSEL_LIST);
    HWND header = reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0));
    RECT client{};
    GetClientRect(list, &client);
    for (int column = 0; column < 2; ++column) {
        SCOPED_TRACE(column);
        char caption[64] = {};
        HDITEMA item{};
        item.mask = HDI_TEXT | HDI_FORMAT;
        item.pszText = caption;
        item.cchTextMax = sizeof caption;
        ASSERT_TRUE(SendMessageA(header, HDM_GETITEMA, column, reinterpret_cast<LPARAM>(&item)));
        EXPECT_STREQ(caption, column == 0 ? "Printer" : "Port");
        EXPECT_EQ(SendMessageA(list, LVM_GETCOLUMNWIDTH, column, 0), client.right / 2);
    }
    EXPECT_EQ(WindowText(Control(page, IDC_PORTSEL_RADIO_TCPIP)), "A printer that was found");
    EXPECT_TRUE(IsDlgButtonChecked(page.Window(), IDC_PORTSEL_RADIO_TCPIP) == BST_CHECKED);
    // Entering gave the records back the default port, not to be applied.
    ExpectRecordPorts(defaultPort, 0);
    EXPECT_FALSE(global_->PortChosen());
    // Nothing on the network: no address to set.
    EXPECT_FALSE(IsWindowEnabled(Control(page, IDC_PORTSEL_SET_IP)));
    EXPECT_FALSE(NextEnabled(page));

    ClickRow(page, 0);
    EXPECT_EQ(page.SelectedRow(), 0);
    ASSERT_TRUE(NextEnabled(page));
    Click(page, IDC_PORTSEL_NEXT);

    ExpectPostedOpen(kSkippingPage);
    EXPECT_EQ(global_->Port(), "USB001");
    EXPECT_TRUE(global_->PortChosen());
    EXPECT_EQ(global_->Ip(), "");
    ExpectRecordPorts("USB001", 1);
    EXPECT_EQ(StandinCalls("MySetNetworkPort("), 0);
}

// Only the "not found" row: the program's name and the configured (or the default) port text.
// Choosing it skips on without a port.
TEST_F(PortSelectionTest, WithoutAPrinterOfTheModelOnlyTheNotFoundRowIsListed) {
    const struct {
        const char* name;
        const std::string sim;
        const char* section;
        const char* portText;
        bool setIpEnabled;  // a network printer was found, of whatever model
    } cases[] = {
        {"another model on the network", kOtherModel, kPage, "FILE:", true},
        {"nothing found, own text", "", kOwnNotFoundPage, "LPT9:", false},
    };
    StartWith(kOtherModel);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteSim(c.sim);  // no printer of the model: every entering searches again
        services_.posted.clear();
        CSelectNetPrinter1Dlg& page = Show({}, c.section);
        const std::string defaultPort = global_->Port();

        EXPECT_EQ(Rows(page), (std::vector<Row>{{kProgramName, c.portText}}));
        EXPECT_EQ(IsWindowEnabled(Control(page, IDC_PORTSEL_SET_IP)) != FALSE, c.setIpEnabled);

        ClickRow(page, 0);
        ASSERT_TRUE(NextEnabled(page));
        Click(page, IDC_PORTSEL_NEXT);
        ExpectPostedOpen(kSkippingPage);
        EXPECT_EQ(global_->Port(), defaultPort);
        EXPECT_FALSE(global_->PortChosen());
        ExpectRecordPorts(defaultPort, 0);
        pages_.clear();
    }
}

TEST_F(PortSelectionTest, NoLocalInAnyLetterCaseHidesLocalPrintersForTheRestOfTheRun) {
    const Row office{"Office FS-1", kOfficeIp};
    const Row usb{"PageTestMaker FS-1", "USB001"};
    const struct {
        const char* parameter;
        std::vector<Row> rows;
    } cases[] = {
        {"", {office, usb}},
        {"LOCAL", {office, usb}},
        {"NO_LOCAL", {office}},
        {"no_local", {office}},
        {"Wide,No_Local,Quiet", {office}},
    };
    // Another model's printer is never listed.
    StartWith(std::string(kUsbPrinter) + NetworkPrinters({{"Office FS-1", kOfficeIp, "Orvane FS-1 KX"},
                                                          {"Hall Zeta", kOtherIp, "Zeta 5"}}));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parameter);
        CSelectNetPrinter1Dlg& page = Show(c.parameter);
        EXPECT_EQ(Rows(page), c.rows);
        EXPECT_EQ(page.NoLocal(), c.rows.size() == 1);
        if (page.NoLocal()) {
            // Entered again without it: still no local printer.
            EnterAndWait(page);
            EXPECT_EQ(Rows(page), c.rows);
        }
    }

    // Nothing found: no "not found" row either.
    WriteSim("");
    CSelectNetPrinter1Dlg& page = Open<CSelectNetPrinter1Dlg>(kPage);
    EnterAndWait(page, "no_local");
    Click(page, IDC_PORTSEL_UPDATE);  // the earlier search of this run found the model
    WaitForSearch(page);
    EXPECT_TRUE(Rows(page).empty());
    EnterAndWait(page);
    EXPECT_TRUE(Rows(page).empty());
}

TEST_F(PortSelectionTest, TheTypedAddressNamesThePortUntilTheUserTypesAName) {
    StartWith("");
    CSelectNetPrinter1Dlg& page = Show();
    Click(page, IDC_PORTSEL_RADIO_ADDPORT);
    EXPECT_EQ(page.Way(), CSelectNetPrinter1Dlg::PortWay::kNewTcpIpPort);
    EXPECT_FALSE(NextEnabled(page));  // no port name yet

    TypeAddress(page, 192, 168, 0, 5);
    EXPECT_EQ(page.IpText(), "192.168.0.5");
    EXPECT_EQ(WindowText(Control(page, IDC_PORTSEL_PORT_NAME)), "IP_192.168.0.5");
    EXPECT_TRUE(NextEnabled(page));
    TypeAddress(page, 192, 168, 0, 6);
    EXPECT_EQ(WindowText(Control(page, IDC_PORTSEL_PORT_NAME)), "IP_192.168.0.6");

    TypeText(page, IDC_PORTSEL_PORT_NAME, "Office");
    TypeAddress(page, 10, 0, 0, 7);
    EXPECT_EQ(page.IpText(), "10.0.0.7");
    EXPECT_EQ(WindowText(Control(page, IDC_PORTSEL_PORT_NAME)), "Office");

    // Entering again forgets both.
    EnterAndWait(page);
    EXPECT_EQ(page.Way(), CSelectNetPrinter1Dlg::PortWay::kFoundPrinter);
    EXPECT_EQ(page.IpText(), "");
    EXPECT_EQ(WindowText(Control(page, IDC_PORTSEL_PORT_NAME)), "");
    TypeAddress(page, 10, 0, 0, 8);
    EXPECT_EQ(WindowText(Control(page, IDC_PORTSEL_PORT_NAME)), "IP_10.0.0.8");
}

TEST_F(PortSelectionTest, OnlyACompleteAddressNotStartingWithZeroEnablesNext) {
    StartWith("");
    CSelectNetPrinter1Dlg& page = Show();
    Click(page, IDC_PORTSEL_RADIO_ADDPORT);
    const struct {
        BYTE fields[4];
        bool blankField;  // one field emptied after typing
        bool next;
    } cases[] = {
        {{192, 168, 0, 5}, false, true},
        {{0, 168, 0, 5}, false, false},
        {{0, 0, 0, 0}, false, false},
        {{192, 168, 0, 5}, true, false},
        {{10, 0, 0, 0}, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.fields[0]) + "." + std::to_string(c.fields[1]) + "." +
                     std::to_string(c.fields[2]) + "." + std::to_string(c.fields[3]) + (c.blankField ? " blank" : ""));
        TypeAddress(page, c.fields[0], c.fields[1], c.fields[2], c.fields[3]);
        if (c.blankField) {
            HWND address = Control(page, IDC_PORTSEL_IP_ADDRESS);
            SetWindowTextA(GetWindow(address, GW_CHILD), "");
            SendMessageA(page.Window(), WM_COMMAND, MAKEWPARAM(IDC_PORTSEL_IP_ADDRESS, EN_CHANGE),
                         reinterpret_cast<LPARAM>(address));
            Pump();
        }
        EXPECT_EQ(NextEnabled(page), c.next);
    }
}

TEST_F(PortSelectionTest, EachWayShowsItsConfiguredControlsAndItsRuleForNext) {
    StartWith(kUsbPrinter);
    CSelectNetPrinter1Dlg& page = Show();
    const struct {
        int radio;
        std::vector<int> shown;   // the way's configured controls
        std::vector<int> hidden;  // its description label, not configured
    } ways[] = {
        {IDC_PORTSEL_RADIO_TCPIP,
         {IDC_PORTSEL_SELECT_LABEL, IDC_PORTSEL_LIST, IDC_PORTSEL_UPDATE},
         {IDC_PORTSEL_SELECT_DESC}},
        {IDC_PORTSEL_RADIO_UNC,
         {IDC_PORTSEL_UNC_LABEL, IDC_PORTSEL_UNC_NAME, IDC_PORTSEL_UNC_BROWSE},
         {IDC_PORTSEL_UNC_DESC}},
        {IDC_PORTSEL_RADIO_ADDPORT,
         {IDC_PORTSEL_IP_LABEL, IDC_PORTSEL_IP_ADDRESS, IDC_PORTSEL_IP_STATIC, IDC_PORTSEL_PORT_NAME,
          IDC_PORTSEL_PORT_NAME_STATIC},
         {IDC_PORTSEL_IP_DESC}},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.radio);
        Click(page, way.radio);
        for (const auto& other : ways) {
            EXPECT_EQ(IsDlgButtonChecked(page.Window(), other.radio) == BST_CHECKED, other.radio == way.radio);
            for (int id : other.shown) EXPECT_EQ(Shown(Control(page, id)), other.radio == way.radio) << id;
            for (int id : other.hidden) EXPECT_FALSE(Shown(Control(page, id))) << id;
        }
        for (int id : {IDC_PORTSEL_RADIO_TCPIP, IDC_PORTSEL_RADIO_UNC, IDC_PORTSEL_RADIO_ADDPORT, IDC_PORTSEL_NEXT,
                       IDC_PORTSEL_SET_IP})
            EXPECT_TRUE(Shown(Control(page, id))) << id;
    }

    // Next follows the chosen way's own input, and each way keeps what was given to it.
    Click(page, IDC_PORTSEL_RADIO_TCPIP);
    EXPECT_FALSE(NextEnabled(page));
    ClickRow(page, 0);
    EXPECT_TRUE(NextEnabled(page));
    Click(page, IDC_PORTSEL_RADIO_UNC);
    EXPECT_FALSE(NextEnabled(page));
    TypeText(page, IDC_PORTSEL_UNC_NAME, "\\\\server\\laser");
    EXPECT_TRUE(NextEnabled(page));
    TypeText(page, IDC_PORTSEL_UNC_NAME, "");
    EXPECT_FALSE(NextEnabled(page));
    Click(page, IDC_PORTSEL_RADIO_ADDPORT);
    EXPECT_FALSE(NextEnabled(page));
    TypeText(page, IDC_PORTSEL_PORT_NAME, "Office");
    Click(page, IDC_PORTSEL_RADIO_UNC);
    Click(page, IDC_PORTSEL_RADIO_ADDPORT);
    EXPECT_TRUE(NextEnabled(page));
    Click(page, IDC_PORTSEL_RADIO_TCPIP);
    EXPECT_TRUE(NextEnabled(page));  // the row is still selected
    EXPECT_TRUE(services_.posted.empty());
}

// Each way to a port that works: the port made, the run's port and address, every record's
// port to be applied, and the page's normal command.
TEST_F(PortSelectionTest, NextMakesThePortAndGivesItToEveryPrinterRecord) {
    const struct {
        const char* name;
        std::function<void(CSelectNetPrinter1Dlg&)> choose;
        std::string port;
        std::string ip;
        std::string madePort;  // the network module's call, or empty
    } cases[] = {
        {"a found network printer",
         [this](CSelectNetPrinter1Dlg& page) { ClickRow(page, 0); },
         std::string("IP_") + kOfficeIp, kOfficeIp,
         std::string("MySetNetworkPort(IP_") + kOfficeIp + "," + kOfficeIp + ","},
        {"a typed address of the model",
         [this](CSelectNetPrinter1Dlg& page) {
             Click(page, IDC_PORTSEL_RADIO_ADDPORT);
             TypeAddress(page, 127, 0, 3, 42);
         },
         std::string("IP_") + kTypedIp, kTypedIp,
         std::string("MySetNetworkPort(IP_") + kTypedIp + "," + kTypedIp + ","},
        {"a typed address under the user's port name",
         [this](CSelectNetPrinter1Dlg& page) {
             Click(page, IDC_PORTSEL_RADIO_ADDPORT);
             TypeText(page, IDC_PORTSEL_PORT_NAME, kOwnPortName);
             TypeAddress(page, 127, 0, 3, 42);
         },
         kOwnPortName, kTypedIp, std::string("MySetNetworkPort(") + kOwnPortName + "," + kTypedIp + ","},
        {"a reachable share",
         [this](CSelectNetPrinter1Dlg& page) {
             ScriptShares(AlreadyConnected);
             Click(page, IDC_PORTSEL_RADIO_UNC);
             TypeText(page, IDC_PORTSEL_UNC_NAME, "\\\\server\\laser");
         },
         "\\\\server\\laser", "", ""},
    };
    StartWith(kAddressable);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        services_.posted.clear();
        CSelectNetPrinter1Dlg& page = Show();
        const int madeBefore = c.madePort.empty() ? 0 : StandinCalls(c.madePort);
        c.choose(page);
        ASSERT_TRUE(NextEnabled(page));
        Click(page, IDC_PORTSEL_NEXT);

        ExpectPostedOpen(kNextPage);
        EXPECT_EQ(global_->Port(), c.port);
        EXPECT_TRUE(global_->PortChosen());
        EXPECT_EQ(global_->Ip(), c.ip);
        ExpectRecordPorts(c.port, 1);
        if (!c.madePort.empty()) {
            EXPECT_EQ(StandinCalls(c.madePort), madeBefore + 1);
        }
        EXPECT_FALSE(page.IsEntered());
        Click(page, IDC_PORTSEL_NEXT);  // a second press posts nothing more
        EXPECT_EQ(services_.posted.size(), 1u);
        pages_.clear();
    }
}

// A port that cannot be made (the failure already told to the user) leaves the page as it was.
TEST_F(PortSelectionTest, APortThatCannotBeMadeKeepsThePage) {
    StartWith(kAddressable);
    CSelectNetPrinter1Dlg& page = Show();
    const std::string defaultPort = global_->Port();

    // Another model at the typed address: the question is answered No.
    Click(page, IDC_PORTSEL_RADIO_ADDPORT);
    TypeAddress(page, 127, 0, 3, 43);
    ASSERT_TRUE(NextEnabled(page));
    Click(page, IDC_PORTSEL_NEXT);
    EXPECT_TRUE(Logged(std::string(kOtherIp) + " is another model. Use it?"));

    // A share no server answers for.
    ScriptShares(NoSuchShare);
    Click(page, IDC_PORTSEL_RADIO_UNC);
    TypeText(page, IDC_PORTSEL_UNC_NAME, "\\\\nowhere\\laser");
    Click(page, IDC_PORTSEL_NEXT);
    EXPECT_TRUE(Logged("Cannot connect \\\\nowhere\\laser"));

    EXPECT_TRUE(services_.posted.empty());
    EXPECT_TRUE(page.IsEntered());
    EXPECT_EQ(global_->Port(), defaultPort);
    EXPECT_FALSE(global_->PortChosen());
    EXPECT_EQ(global_->Ip(), "");
    ExpectRecordPorts(defaultPort, 0);
    EXPECT_EQ(StandinCalls(std::string("MySetNetworkPort(IP_") + kOtherIp), 0);
}

TEST_F(PortSelectionTest, EnteringAgainUndoesTheChoiceButKeepsTheResultsOfTheModel) {
    StartWith(std::string(kUsbPrinter) + kOffice);
    CSelectNetPrinter1Dlg& page = Show();
    const std::string defaultPort = global_->Port();
    ASSERT_EQ(Rows(page).size(), 2u);
    EXPECT_EQ(StandinCalls("GetNetPrinter(0,"), 1);
    ClickRow(page, 1);
    Click(page, IDC_PORTSEL_NEXT);
    ExpectPostedOpen(kSkippingPage);
    ASSERT_EQ(global_->Port(), "USB001");

    // Back on the page: the choice is gone and the model's printers are shown without a search.
    WriteSim("");
    EnterAndWait(page);
    EXPECT_EQ(global_->Port(), defaultPort);
    EXPECT_FALSE(global_->PortChosen());
    ExpectRecordPorts(defaultPort, 0);
    EXPECT_EQ(page.SelectedRow(), -1);
    EXPECT_FALSE(NextEnabled(page));
    EXPECT_EQ(Rows(page).size(), 2u);
    EXPECT_EQ(StandinCalls("GetNetPrinter(0,"), 1);
    EXPECT_TRUE(IsWindowEnabled(Control(page, IDC_PORTSEL_SET_IP)));

    // Update searches all the same, and the choice goes with the old rows.
    ClickRow(page, 0);
    ASSERT_TRUE(NextEnabled(page));
    Click(page, IDC_PORTSEL_UPDATE);
    WaitForSearch(page);
    EXPECT_EQ(StandinCalls("GetNetPrinter(0,"), 2);
    EXPECT_EQ(Rows(page), (std::vector<Row>{{kProgramName, "FILE:"}}));
    EXPECT_EQ(page.SelectedRow(), -1);
    EXPECT_FALSE(NextEnabled(page));
    EXPECT_FALSE(IsWindowEnabled(Control(page, IDC_PORTSEL_SET_IP)));
}

TEST_F(PortSelectionTest, SetIpPostsItsConfiguredCommand) {
    StartWith(kOffice);
    CSelectNetPrinter1Dlg& page = Show();
    ASSERT_TRUE(IsWindowEnabled(Control(page, IDC_PORTSEL_SET_IP)));
    Click(page, IDC_PORTSEL_SET_IP);
    ExpectPostedOpen(kSetIpPage);
    EXPECT_TRUE(page.IsEntered());
}

// Right to left, the page and its list are mirrored, but an address, a port name and a share's
// path read left to right as in every language: their controls are not.
TEST_F(PortSelectionTest, RightToLeftKeepsAddressesAndNamesLeftToRight) {
    StartWith(kOffice, "[OPTION]\nRIGHT_ALIGN = 1\n");
    ASSERT_TRUE(global_->RightAlign());
    CSelectNetPrinter1Dlg& page = Show();
    Click(page, IDC_PORTSEL_RADIO_ADDPORT);
    TypeAddress(page, 192, 168, 0, 5);
    Screenshot("port_selection_rtl");
    const auto mirrored = [&](int id) { return (GetWindowLongPtrA(Control(page, id), GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0; };
    EXPECT_TRUE(mirrored(IDC_PORTSEL_LIST));
    for (int id : {IDC_PORTSEL_IP_ADDRESS, IDC_PORTSEL_PORT_NAME, IDC_PORTSEL_UNC_NAME}) EXPECT_FALSE(mirrored(id)) << id;
    EXPECT_EQ(WindowText(Control(page, IDC_PORTSEL_PORT_NAME)), "IP_192.168.0.5");
    // The first field is still the leftmost.
    HWND address = Control(page, IDC_PORTSEL_IP_ADDRESS);
    HWND leftmost = nullptr;
    LONG leftmostX = 0;
    for (HWND field = GetWindow(address, GW_CHILD); field != nullptr; field = GetWindow(field, GW_HWNDNEXT)) {
        RECT r{};
        GetWindowRect(field, &r);
        if (leftmost == nullptr || r.left < leftmostX) {
            leftmost = field;
            leftmostX = r.left;
        }
    }
    ASSERT_NE(leftmost, nullptr);
    char text[8] = {};
    GetWindowTextA(leftmost, text, sizeof text);
    EXPECT_STREQ(text, "192");
}

}  // namespace
