// Start-up and page-switch speed of the wizard, against a trivial window program (the floor).
// Both programs mark their window with the property "SetupPagePainted" (a count, 1 after the
// first page has painted, one more for each page shown after it); this program starts them,
// polls for the mark and reads their peak memory. Runs alternate between the two programs so
// the machine's state is the same for both.
//   first_paint_bench SETUP_EXE SETUP_WINDOW_CLASS TRIVIAL_EXE [ROUNDS]
// bench/first_paint_bench.sh lays out the sample medium and runs this under a display.
#include "bench_support.h"
#include "common/window_messages.h"

#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr char kPaintedProperty[] = "SetupPagePainted";
constexpr char kTrivialClass[] = "TrivialWindowBench";
constexpr DWORD kStartTimeoutMs = 60000;
constexpr DWORD kSwitchTimeoutMs = 20000;

using bench::NowMs;

struct Run {
    PROCESS_INFORMATION process{};
    HWND window = nullptr;
    double firstPaintMs = -1;
};

std::string FolderOf(const std::string& path) {
    size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// The painted count of the top-level window of that class, 0 while there is none.
std::uintptr_t PaintedCount(const char* windowClass, HWND* window) {
    HWND found = FindWindowA(windowClass, nullptr);
    if (window) *window = found;
    return found ? reinterpret_cast<std::uintptr_t>(GetPropA(found, kPaintedProperty)) : 0;
}

bool Start(const std::string& exe, const std::string& arguments, const char* windowClass, Run& run) {
    std::string commandLine = "\"" + exe + "\" " + arguments;
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    double started = NowMs();
    if (!CreateProcessA(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, FolderOf(exe).c_str(),
                        &startup, &run.process)) {
        std::printf("cannot start %s (error %lu)\n", exe.c_str(), GetLastError());
        return false;
    }
    while (NowMs() - started < kStartTimeoutMs) {
        if (PaintedCount(windowClass, &run.window) >= 1) {
            run.firstPaintMs = NowMs() - started;
            return true;
        }
        if (WaitForSingleObject(run.process.hProcess, 0) == WAIT_OBJECT_0) {
            std::printf("%s ended before its first page was painted\n", exe.c_str());
            return false;
        }
        Sleep(1);
    }
    std::printf("%s painted no page within %lu ms\n", exe.c_str(), kStartTimeoutMs);
    return false;
}

SIZE_T PeakWorkingSet(HANDLE process) {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof(counters);
    return GetProcessMemoryInfo(process, &counters, sizeof(counters)) ? counters.PeakWorkingSetSize : 0;
}

void Stop(Run& run) {
    if (!run.process.hProcess) return;
    TerminateProcess(run.process.hProcess, 0);
    WaitForSingleObject(run.process.hProcess, 10000);
    CloseHandle(run.process.hThread);
    CloseHandle(run.process.hProcess);
    run.process = {};
    // The next start must not find the old window (its second-instance rule would end it).
    for (int i = 0; i < 200 && run.window && IsWindow(run.window); ++i) Sleep(10);
}

// Next (or Back) through the wizard's navigation message; the time until the new page painted.
double SwitchPage(HWND wizard, const char* windowClass, WPARAM direction) {
    std::uintptr_t before = PaintedCount(windowClass, nullptr);
    double started = NowMs();
    PostMessageA(wizard, setup::messages::kNavigate, direction, 0);
    while (NowMs() - started < kSwitchTimeoutMs) {
        if (PaintedCount(windowClass, nullptr) > before) return NowMs() - started;
        Sleep(0);
    }
    return -1;
}

double Fastest(const std::vector<double>& values) {
    return values.empty() ? -1 : *std::min_element(values.begin(), values.end());
}

double Median(std::vector<double> values) {
    if (values.empty()) return -1;
    std::sort(values.begin(), values.end());
    size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::printf("first_paint_bench: needs Setup on a medium; run bench/first_paint_bench.sh BUILD_DIR\n");
        return 0;
    }
    const std::string setup = argv[1];
    const char* setupClass = argv[2];
    const std::string trivial = argv[3];
    const int rounds = argc > 4 ? std::max(1, std::atoi(argv[4])) : 5;
    constexpr int kPagesForward = 3;  // welcome -> licence -> destination -> selection, and back

    std::vector<double> trivialPaint, dllsPaint, setupPaint, switches;
    SIZE_T trivialPeak = 0, dllsPeak = 0, setupPeakFirst = 0, setupPeakAfter = 0;
    int failures = 0;
    for (int round = 0; round < rounds; ++round) {
        Run floor;
        if (Start(trivial, "--stay", kTrivialClass, floor)) {
            trivialPaint.push_back(floor.firstPaintMs);
            trivialPeak = std::max(trivialPeak, PeakWorkingSet(floor.process.hProcess));
        } else {
            ++failures;
        }
        Stop(floor);

        Run withDlls;
        if (Start(trivial, "--stay --with-setup-dlls", kTrivialClass, withDlls)) {
            dllsPaint.push_back(withDlls.firstPaintMs);
            dllsPeak = std::max(dllsPeak, PeakWorkingSet(withDlls.process.hProcess));
        } else {
            ++failures;
        }
        Stop(withDlls);

        Run wizard;
        if (Start(setup, "", setupClass, wizard)) {
            setupPaint.push_back(wizard.firstPaintMs);
            setupPeakFirst = std::max(setupPeakFirst, PeakWorkingSet(wizard.process.hProcess));
            Sleep(300);  // the first idle moment and the pre-installer are behind it
            for (int step = 0; step < 2 * kPagesForward; ++step) {
                WPARAM direction = step < kPagesForward ? setup::messages::kNavigateNext : setup::messages::kNavigateBack;
                double ms = SwitchPage(wizard.window, setupClass, direction);
                if (ms < 0) {
                    std::printf("round %d: page switch %d did not paint within %lu ms\n", round, step, kSwitchTimeoutMs);
                    ++failures;
                    break;
                }
                switches.push_back(ms);
            }
            setupPeakAfter = std::max(setupPeakAfter, PeakWorkingSet(wizard.process.hProcess));
        } else {
            ++failures;
        }
        Stop(wizard);
    }

    double floorMs = Median(trivialPaint), dllsMs = Median(dllsPaint), setupMs = Median(setupPaint);
    std::printf("first page painted, from process start (median of %zu / %zu runs):\n", setupPaint.size(),
                trivialPaint.size());
    std::printf("  trivial window  %8.1f ms\n", floorMs);
    std::printf("  ... loading Setup's system libraries first %8.1f ms   ratio %.2f\n", dllsMs,
                floorMs > 0 ? dllsMs / floorMs : 0.0);
    std::printf("  Setup wizard    %8.1f ms   ratio %.2f (aim <= 1.5); against the second floor %.2f\n", setupMs,
                floorMs > 0 ? setupMs / floorMs : 0.0, dllsMs > 0 ? setupMs / dllsMs : 0.0);
    // Other programs on a shared machine stretch single runs; the fastest runs show the
    // programs' own cost more steadily than the median does.
    double floorBest = Fastest(trivialPaint), setupBest = Fastest(setupPaint);
    std::printf("  fastest runs: trivial %.1f ms, Setup %.1f ms   ratio %.2f\n", floorBest, setupBest,
                floorBest > 0 ? setupBest / floorBest : 0.0);
    if (!switches.empty()) {
        std::printf("page switch, Next/Back to the next page painted (%zu switches):\n", switches.size());
        std::printf("  median %.1f ms, worst %.1f ms\n", Median(switches),
                    *std::max_element(switches.begin(), switches.end()));
    }
    std::printf("peak working set:\n");
    std::printf("  trivial window              %8.1f MB\n", trivialPeak / 1048576.0);
    std::printf("  ... with Setup's libraries  %8.1f MB\n", dllsPeak / 1048576.0);
    std::printf("  Setup at the first page     %8.1f MB   ratio %.2f (aim <= 2)\n", setupPeakFirst / 1048576.0,
                trivialPeak ? static_cast<double>(setupPeakFirst) / static_cast<double>(trivialPeak) : 0.0);
    std::printf("  Setup after page switches   %8.1f MB   ratio %.2f\n", setupPeakAfter / 1048576.0,
                trivialPeak ? static_cast<double>(setupPeakAfter) / static_cast<double>(trivialPeak) : 0.0);
    return failures ? 1 : 0;
}
