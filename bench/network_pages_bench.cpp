// What the network pages add to a printer search, in a real window under Wine: Next on a type
// selection page opens the port selection page, which searches and fills its list. Three
// kinds are run interleaved, round after round, in one process, and the medians compared:
//   - the search alone (SearchPrinters) over 10 printers answering, each a real SNMP agent;
//   - Next to painted over the same 10: the click on the type page's Next, the wizard's switch
//     to the port page, its search, its list and the window painted;
//   - both again over 1,000 printers simulated by the stand-ins (the difference: the list fill).
// Every pages round has a new network object, so the page searches anew (it shows an earlier
// result instead once a printer of the model was found).
// Run through bench/network_pages_bench.sh, which starts the agents; alone it only says so.
//   network_pages_bench <stand-in folder> <first agent address a.b.c.d> [rounds] [simulated]
#include "bench_support.h"
#include "commands/cmd_info.h"
#include "common/api_function.h"
#include "common/log.h"
#include "common/window_messages.h"
#include "environment/global.h"
#include "network/found_printer.h"
#include "network/net_printer.h"
#include "pages/network/port_selection.h"
#include "pages/network/port_selection_ids.h"
#include "pages/network/type_selection.h"
#include "pages/network/type_selection_ids.h"
#include "printers/my_printer.h"
#include "wizard/page_context.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kAgents = 10;
constexpr int kSimulatedDefault = 1000;
constexpr double kAimMs = 50;
constexpr int kPageTimeoutMs = 600000;
constexpr const char* kTypePage = "SELECT_TYPE.NETWORK";
constexpr const char* kPortPage = "SELECT_NET_PRINTER1.PORT";
constexpr int kHostWidth = 640;
constexpr int kHostHeight = 420;

// The type page leads to the port page; the port page as the port selection tests configure
// it, with a search window without a clip.
const char* const kConfigure =
    "[DLG_COMMON]\nCAPTION = Network Pages Bench\n"
    "[SELECT_TYPE.NETWORK]\nDLG_RECT = 0,0,640,420\nNUM_OF_OBJ = 0\nFIXED_NEXT = TYPE.NEXT\n"
    "FIXED_RADIO_0 = TYPE.NETWORK\nFIXED_RADIO_1 = TYPE.LOCAL\n"
    "[TYPE.NEXT]\nPOSITION = 520,370\nSIZE = 100,26\nNAME = Next\nCMD_TYPE = CT_OPEN_DLG\n"
    "CMD_PARAM1 = SELECT_NET_PRINTER1.PORT\nCMD_PARAM2 = FINISH.END\n"
    "[TYPE.NETWORK]\nPOSITION = 40,100\nSIZE = 300,20\nNAME = A printer on the network\n"
    "[TYPE.LOCAL]\nPOSITION = 40,130\nSIZE = 300,20\nNAME = A printer on this computer\n"
    "[SELECT_NET_PRINTER1.PORT]\nDLG_RECT = 0,0,640,420\nNUM_OF_OBJ = 0\nSEARCH_DLG = SEARCH_AVI.SEARCHING\n"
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
    "[SEARCH_AVI.SEARCHING]\nDLG_RECT = 0,0,400,200\nNUM_OF_OBJ = 1\nOBJ_0 = STATIC.SEARCH_TEXT\n"
    "[STATIC.SEARCH_TEXT]\nPOSITION = 20,20\nSIZE = 360,20\nNAME = Searching for printers ...\n"
    "[COMMON_MESSAGES]\nFIXED_UNC_ERROR = Cannot connect %s\nFIXED_IP_ERROR = Bad address %s\n"
    "FIXED_PRINT_NOT_MACHED = %s is another model. Use it?\nFIXED_MONITOR_ERROR = No port %s\n";

// --- the wizard's part ---

// When the port page was entered (its search started) and when its last 2038 came in.
std::chrono::steady_clock::time_point g_entered, g_searchFinished;

// As the wizard: a posted command comes back as 2035 to the frame, which opens the page it
// names (the leaving page hidden, the new one shown and painted, then entered).
class BenchServices : public WizardServices {
public:
    HWND WizardWindow() const override { return host; }
    HWND BackgroundWindow() const override { return nullptr; }
    bool Silent() const override { return false; }
    bool RunCommand(const CMD_INFO&) override { return true; }
    void PostCommand(const CMD_INFO& command) override {
        posted = command;
        PostMessageA(host, setup::messages::kRunPostedCommand, 0, 0);
    }
    void PostWizardMessage(UINT message, WPARAM wParam) override { PostMessageA(host, message, wParam, 0); }
    void RunEndCommand() override {}
    void SetCloseBlocked(bool) override {}
    CMyDialog* CurrentPage() override { return current; }
    void KeepHardwareWizardInFront() override {}
    void CountItemResult(bool) override {}

    void ShowPage(CMyDialog& page) {
        if (current != nullptr && current != &page) {
            current->Leave();
            ShowWindow(current->Window(), SW_HIDE);
        }
        SetWindowPos(page.Window(), HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
        RedrawWindow(host, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        SetFocus(page.Window());
        current = &page;
        page.Enter({});
        g_entered = std::chrono::steady_clock::now();
    }
    void RunPosted() {
        if (posted.type != "CT_OPEN_DLG") return;
        for (CMyDialog* page : pages)
            if (page->SectionName() == posted.Param(1)) {
                ShowPage(*page);
                return;
            }
        std::printf("no page %s\n", posted.Param(1).c_str());
    }

    HWND host = nullptr;
    CMyDialog* current = nullptr;
    std::vector<CMyDialog*> pages;
    CMD_INFO posted;
};

BenchServices* g_services = nullptr;
HWND g_portWindow = nullptr;
int g_searchesFinished = 0;  // 2038 handled by the port page

LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == setup::messages::kRunPostedCommand && g_services != nullptr) {
        g_services->RunPosted();
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

HWND CreateHost() {
    WNDCLASSA wc{};
    wc.lpfnWndProc = &HostProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "NetworkPagesBench";
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    RegisterClassA(&wc);
    RECT frame{0, 0, kHostWidth, kHostHeight};
    AdjustWindowRect(&frame, WS_CAPTION | WS_SYSMENU, FALSE);
    return CreateWindowExA(0, "NetworkPagesBench", "Network Pages Bench",
                           WS_CAPTION | WS_SYSMENU | WS_VISIBLE | WS_CLIPCHILDREN, 40, 40, frame.right - frame.left,
                           frame.bottom - frame.top, nullptr, nullptr, wc.hInstance, nullptr);
}

void PumpPending() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == setup::messages::kSearchFinished && msg.hwnd == g_portWindow)
            g_searchFinished = std::chrono::steady_clock::now();
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
        if (msg.message == setup::messages::kSearchFinished && msg.hwnd == g_portWindow) ++g_searchesFinished;
    }
}

bool PumpUntil(const std::function<bool()>& done, int timeoutMs) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        PumpPending();
    }
    return true;
}

int Matched(const CMyNetPrinter& network) {
    int matched = 0;
    for (const FOUND_PRINTER& entry : network.FoundList()) matched += entry.isMatched;
    return matched;
}

std::string SnmpSim(unsigned base, const char* port) {
    return "[SNMP]\nTargets=" + bench::Address(base, 0) + "-" + bench::Address(base, kAgents - 1) + "\nPort=" + port +
           "\nTimeoutMs=3000\n";
}

// 127.0.10.1 onwards, away from the agents' addresses.
std::string SimulatedSim(int count) {
    std::string text = "[NETWORK]\nCount=" + std::to_string(count) + "\n";
    char entry[256];
    for (int i = 0; i < count; ++i) {
        std::snprintf(entry, sizeof entry,
                      "[NETWORK.%d]\nName=FS-1 no %d\nMAC=0012AB36%04X\nIP=127.0.%d.%d\nSubnet=255.0.0.0\n"
                      "Gateway=127.0.0.1\nDescription=MFG:Orvane;MDL:FS-1;\n",
                      i, i + 1, i, 10 + i / 250, 1 + i % 250);
        text += entry;
    }
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    const char* port = std::getenv("SETUP_SNMP_PORT");
    if (argc < 3 || !port) {
        std::printf("network_pages_bench: run through bench/network_pages_bench.sh (it starts the agents)\n");
        return 0;
    }
    const std::string standins = argv[1];
    unsigned base = 0;
    if (!bench::ParseAddress(argv[2], base)) return 2;
    const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 7;
    // At most the 1,000 addresses 127.0.10.1 ... 127.0.13.250.
    const int simulated = argc > 4 ? std::clamp(std::atoi(argv[4]), 1, kSimulatedDefault) : kSimulatedDefault;

    const std::string medium = bench::ScratchMedium("network-pages-bench");
    bench::WriteText(
        medium + "\\Setup.dat",
        "[PROGRAM_INFO]\nMFG = BenchMaker\nMDL = FS-1\nVIDPID = VID_0482&PID_0001\nPROGRAM_NAME = Pages Bench\n"
        "DESTINATION_DIR = " +
            medium +
            "\\dest\n"
            "[OS_DEFINE]\nDEF_WIN2KS = TESTOS\nDEF_WIN9X = TESTOS\nDEF_WINNT = TESTOS\n"
            "[INSTALLER_FILE_INFO]\nUTILITY_DLL = " +
            standins + "\\Kxutil.dll\nNETWORKMAN_DLL = " + standins + "\\KxNetMan.dll\nSETIP_DLL = " + standins +
            "\\Setip.dll\n"
            "[OPTION]\nUSE_PUBLIC_OID = 1\n[NETWORK_PRINTER_INFO]\nNET_ID_STRING = Orvane, FS-1\n");
    bench::WriteText(medium + "\\data\\kxinst.kxi", kConfigure);
    bench::WriteText(medium + "\\data\\kxinst.cmd", "[CMD]\nCMD_TYPE = 1\n");
    bench::WriteText(medium + "\\data\\String\\Lang_EN.str", "[MESSAGES]\nBUTTON.OK = OK\nBUTTON.CANCEL = Cancel\n");
    const std::string sim = medium + "\\sim.ini";
    SetEnvironmentVariableA("SETUP_STANDIN_SIM", sim.c_str());
    const std::string agentsSim = SnmpSim(base, port);
    const std::string simulatedSim = SimulatedSim(simulated);

    CLog log(medium + "\\Setup.exe", medium);
    SetActiveLog(&log);
    CGlobal global;
    if (!global.Initialise(medium + "\\Setup.exe")) {
        std::printf("start-up failed; see %s\n", log.FilePath().c_str());
        return 1;
    }
    auto newNetwork = [&global] {
        auto network = std::make_unique<CMyNetPrinter>(global);
        network->LoadNetworkInfo("NETWORK_PRINTER_INFO");
        network->LoadNetworkMessages();
        return network;
    };
    std::unique_ptr<CMyNetPrinter> searcher = newNetwork();
    CMyPrinter printers(global);
    CAPIFunction api;
    api.Bind();
    BenchServices services;
    g_services = &services;
    services.host = CreateHost();
    PageContext context{global, nullptr, &printers, api, services};
    std::unique_ptr<CMyNetPrinter> pagesNetwork = newNetwork();
    context.network = pagesNetwork.get();

    CTypeSelectionDlg typePage(context);
    CSelectNetPrinter1Dlg portPage(context);
    typePage.SetSection(kTypePage);
    portPage.SetSection(kPortPage);
    if (services.host == nullptr || !typePage.Create(services.host) || !portPage.Create(services.host)) {
        std::printf("the pages could not be created; see %s\n", log.FilePath().c_str());
        return 1;
    }
    ShowWindow(portPage.Window(), SW_HIDE);
    services.pages = {&typePage, &portPage};
    g_portWindow = portPage.Window();
    HWND list = GetDlgItem(portPage.Window(), IDC_PORTSEL_LIST);
    HWND next = GetDlgItem(typePage.Window(), IDC_TYPE_NEXT);

    bool complete = true;
    // The search alone on its own network object.
    auto searchAlone = [&](int expected, int round, const char* kind) {
        const auto start = std::chrono::steady_clock::now();
        searcher->SearchPrinters();
        const double ms = bench::Since(start);
        if (searcher->NetworkCount() != expected || Matched(*searcher) != expected) {
            std::printf("round %d, %s, search alone: found %d, matched %d\n", round, kind, searcher->NetworkCount(),
                        Matched(*searcher));
            complete = false;
        }
        return ms;
    };
    // Next on the type page until the port page lists the printers and is painted.
    // The page's own parts of it: Next to the search started, the search's answer to painted.
    std::vector<double> beforeSearch[2], afterSearch[2];
    auto nextToPainted = [&](int expected, int round, const char* kind, int sizeIndex) {
        std::unique_ptr<CMyNetPrinter> fresh = newNetwork();
        context.network = fresh.get();
        pagesNetwork = std::move(fresh);
        services.ShowPage(typePage);
        PumpPending();
        Sleep(20);
        PumpPending();
        const int finishedBefore = g_searchesFinished;
        const auto start = std::chrono::steady_clock::now();
        SendMessageA(next, BM_CLICK, 0, 0);
        const bool listed = PumpUntil(
            [&] {
                return g_searchesFinished > finishedBefore && SendMessageA(list, LVM_GETITEMCOUNT, 0, 0) >= expected;
            },
            kPageTimeoutMs);
        UpdateWindow(services.host);
        const auto end = std::chrono::steady_clock::now();
        const double ms = std::chrono::duration<double, std::milli>(end - start).count();
        beforeSearch[sizeIndex].push_back(std::chrono::duration<double, std::milli>(g_entered - start).count());
        afterSearch[sizeIndex].push_back(std::chrono::duration<double, std::milli>(end - g_searchFinished).count());
        PumpPending();
        const int rows = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
        if (!listed || pagesNetwork->NetworkCount() != expected || Matched(*pagesNetwork) != expected) {
            std::printf("round %d, %s, Next to painted: %s, found %d, matched %d, %d rows\n", round, kind,
                        listed ? "listed" : "timed out", pagesNetwork->NetworkCount(), Matched(*pagesNetwork), rows);
            complete = false;
        }
        return ms;
    };

    std::vector<double> agentsAlone, agentsPages, simulatedAlone, simulatedPages;
    for (int round = 0; round < rounds; ++round) {
        // After each change of the simulation file one untimed sweep: the stand-ins read a
        // changed file once (seconds for a thousand printers), which is not the search's time.
        // The two ways take turns at going first.
        const bool pagesFirst = round % 2 == 1;
        bench::WriteText(sim, agentsSim);
        searcher->GetNetworkPrinters(nullptr, 0);
        if (pagesFirst) agentsPages.push_back(nextToPainted(kAgents, round, "10 agents", 0));
        Sleep(20);
        agentsAlone.push_back(searchAlone(kAgents, round, "10 agents"));
        Sleep(20);
        if (!pagesFirst) agentsPages.push_back(nextToPainted(kAgents, round, "10 agents", 0));
        bench::WriteText(sim, simulatedSim);
        searcher->GetNetworkPrinters(nullptr, 0);
        Sleep(20);
        if (pagesFirst) simulatedPages.push_back(nextToPainted(simulated, round, "simulated", 1));
        Sleep(20);
        simulatedAlone.push_back(searchAlone(simulated, round, "simulated"));
        Sleep(20);
        if (!pagesFirst) simulatedPages.push_back(nextToPainted(simulated, round, "simulated", 1));
    }
    SetActiveLog(nullptr);

    const double alone10 = bench::Median(agentsAlone), pages10 = bench::Median(agentsPages);
    const double aloneSimulated = bench::Median(simulatedAlone), pagesSimulated = bench::Median(simulatedPages);
    std::printf("Network pages, median of %d interleaved rounds:\n", rounds);
    std::printf(
        "  %5d printers (SNMP agents): search alone %8.1f ms   Next to painted %8.1f ms   pages add %7.1f ms"
        "   (ratio %.2f)\n",
        kAgents, alone10, pages10, pages10 - alone10, pages10 / alone10);
    std::printf(
        "  %5d printers (simulated):   search alone %8.1f ms   Next to painted %8.1f ms   list fill %7.1f ms"
        "   (ratio %.2f)\n",
        simulated, aloneSimulated, pagesSimulated, pagesSimulated - aloneSimulated, pagesSimulated / aloneSimulated);
    for (int size = 0; size < 2; ++size)
        std::printf("  %5d printers: Next to the search started %7.1f ms, the search's answer to painted %7.1f ms\n",
                    size == 0 ? kAgents : simulated, bench::Median(beforeSearch[size]),
                    bench::Median(afterSearch[size]));
    std::printf("aim: the page adds at most %.0f ms to the search: %s\n", kAimMs,
                pages10 - alone10 <= kAimMs ? "met" : "NOT met");
    return complete ? 0 : 1;
}
