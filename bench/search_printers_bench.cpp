// Time of a printer search (SearchPrinters: the set-IP module's sweep, then one model check
// per printer) for 1, 10 and 50 printers answering, each a real SNMP agent on loopback. The
// sizes are run interleaved, round after round, in one process, and the medians compared.
// Run through bench/search_printers_bench.sh, which starts the agents; alone it only says so.
//   search_printers_bench <stand-in folder> <first agent address a.b.c.d> [rounds]
#include "bench_support.h"
#include "common/log.h"
#include "environment/global.h"
#include "network/net_printer.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using bench::Address;
using bench::Median;
using bench::WriteText;

int main(int argc, char** argv) {
    const char* port = std::getenv("SETUP_SNMP_PORT");
    if (argc < 3 || !port) {
        std::printf("search_printers_bench: run through bench/search_printers_bench.sh (it starts the agents)\n");
        return 0;
    }
    const std::string standins = argv[1];
    unsigned base = 0;
    if (!bench::ParseAddress(argv[2], base)) return 2;
    const int rounds = argc > 3 ? std::atoi(argv[3]) : 7;

    const std::string medium = bench::ScratchMedium("search-bench");
    WriteText(medium + "\\Setup.dat",
              "[PROGRAM_INFO]\nMFG = BenchMaker\nMDL = FS-1\nVIDPID = VID_0482&PID_0001\nPROGRAM_NAME = Search Bench\n"
              "DESTINATION_DIR = " + medium + "\\dest\n"
              "[OS_DEFINE]\nDEF_WIN2KS = TESTOS\nDEF_WIN9X = TESTOS\nDEF_WINNT = TESTOS\n"
              "[INSTALLER_FILE_INFO]\nUTILITY_DLL = " + standins + "\\Kxutil.dll\nNETWORKMAN_DLL = " + standins +
              "\\KxNetMan.dll\nSETIP_DLL = " + standins + "\\Setip.dll\n"
              "[OPTION]\nUSE_PUBLIC_OID = 1\n[NETWORK_PRINTER_INFO]\nNET_ID_STRING = Orvane, FS-1\n");
    WriteText(medium + "\\data\\kxinst.kxi", "[DLG_COMMON]\nNAME = bench\n");
    WriteText(medium + "\\data\\kxinst.cmd", "[CMD]\nCMD_TYPE = 1\n");
    WriteText(medium + "\\data\\String\\Lang_EN.str", "[MESSAGES]\nBUTTON.OK = OK\n");
    const std::string sim = medium + "\\sim.ini";
    SetEnvironmentVariableA("SETUP_STANDIN_SIM", sim.c_str());

    CLog log(medium + "\\Setup.exe", medium);
    SetActiveLog(&log);
    CGlobal global;
    if (!global.Initialise(medium + "\\Setup.exe")) {
        std::printf("start-up failed; see %s\n", log.FilePath().c_str());
        return 1;
    }
    CMyNetPrinter network(global);
    network.LoadNetworkInfo("NETWORK_PRINTER_INFO");

    // The last size is 50 again with every description asked anew instead of reused.
    const int sizes[] = {1, 10, 50, 50};
    std::vector<double> times[4], sweeps[4];
    bool complete = true;
    for (int round = 0; round < rounds; ++round) {
        for (int s = 0; s < 4; ++s) {
            const int n = sizes[s];
            WriteText(sim, "[SNMP]\nTargets=" + Address(base, 0) + "-" + Address(base, static_cast<unsigned>(n - 1)) +
                               "\nPort=" + port + "\nTimeoutMs=3000\nReuseSweep=" + (s == 3 ? "0" : "1") + "\n");
            // The sweep alone (the module keeps what it heard for the search that follows).
            auto start = std::chrono::steady_clock::now();
            network.GetNetworkPrinters(nullptr, 0);
            sweeps[s].push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            Sleep(20);
            start = std::chrono::steady_clock::now();
            network.SearchPrinters();
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            int matched = 0;
            for (const FOUND_PRINTER& entry : network.FoundList()) matched += entry.isMatched;
            if (network.NetworkCount() != n || matched != n) {
                std::printf("round %d, %d printers: found %d, matched %d\n", round, n, network.NetworkCount(), matched);
                complete = false;
            }
            times[s].push_back(ms);
        }
    }
    SetActiveLog(nullptr);
    const double one = Median(times[0]);
    std::printf("SearchPrinters, median of %d interleaved rounds (each printer model-checked):\n", rounds);
    for (int s = 0; s < 4; ++s)
        std::printf("  %2d printers%s: %8.1f ms   ratio to 1: %.2f   (a sweep alone: %.1f ms)\n", sizes[s],
                    s == 3 ? ", each asked again" : "", Median(times[s]), Median(times[s]) / one, Median(sweeps[s]));
    std::printf("aim: 50 printers at most 1.5 times 1 printer: %s\n",
                Median(times[2]) <= 1.5 * one ? "met" : "NOT met");
    return complete ? 0 : 1;
}
