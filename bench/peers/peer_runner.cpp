// Times one run of an installer, the same way for every installer compared:
//   peer_runner run EXE [ARGUMENTS]          process start to the end of it and of every process
//                                            it started: "ms exit-code peak-MB cpu-ms"
//   peer_runner hold                         keeps the desktop up until it is ended
//   peer_runner paint CLASS EXE [ARGUMENTS]  process start until the top-level window of CLASS is
//                                            visible with a visible page and nothing in it is
//                                            left to paint: "ms peak-MB cpu-ms"; then ends the process
// The criterion for "painted" is the system's own (no update region left in the window tree),
// so it needs nothing from the program measured.
#include "../bench_support.h"

#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr DWORD kTimeoutMs = 120000;

using bench::NowMs;

std::string Quoted(const char* argument) {
    std::string text = argument;
    if (text.find_first_of(" \t\"") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

std::string FolderOf(const std::string& path) {
    size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

bool Start(int argc, char** argv, int first, PROCESS_INFORMATION& process, double& started, HANDLE job = nullptr) {
    std::string commandLine = Quoted(argv[first]);
    for (int i = first + 1; i < argc; ++i) commandLine += " " + std::string(argv[i]);
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    started = NowMs();
    if (CreateProcessA(argv[first], commandLine.data(), nullptr, nullptr, FALSE, job ? CREATE_SUSPENDED : 0, nullptr,
                       FolderOf(argv[first]).c_str(), &startup, &process)) {
        if (job) {
            AssignProcessToJobObject(job, process.hProcess);
            ResumeThread(process.hThread);
        }
        return true;
    }
    std::printf("error: cannot start %s (%lu)\n", argv[first], GetLastError());
    return false;
}

// User and kernel time of the process, all its threads: less moved by other work on the
// machine than the wall time.
double CpuMs(HANDLE process) {
    FILETIME created, ended, kernel, user;
    if (!GetProcessTimes(process, &created, &ended, &kernel, &user)) return 0;
    auto ms = [](const FILETIME& t) { return ((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 10000.0; };
    return ms(kernel) + ms(user);
}

double PeakMb(HANDLE process) {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof(counters);
    return GetProcessMemoryInfo(process, &counters, sizeof(counters)) ? counters.PeakWorkingSetSize / 1048576.0 : 0;
}

struct TreeState {
    int visibleChildren = 0;
    bool pending = false;
};

BOOL CALLBACK VisitChild(HWND child, LPARAM context) {
    auto* state = reinterpret_cast<TreeState*>(context);
    if (!IsWindowVisible(child)) return TRUE;
    ++state->visibleChildren;
    if (GetUpdateRect(child, nullptr, FALSE)) state->pending = true;
    return TRUE;
}

bool Painted(HWND window, DWORD processId) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != processId || !IsWindowVisible(window) || GetUpdateRect(window, nullptr, FALSE)) return false;
    TreeState state;
    EnumChildWindows(window, VisitChild, reinterpret_cast<LPARAM>(&state));
    return state.visibleChildren > 0 && !state.pending;
}

struct Search {
    const char* windowClass;
    DWORD processId;
    bool painted = false;
};

BOOL CALLBACK VisitTop(HWND window, LPARAM context) {
    auto* search = reinterpret_cast<Search*>(context);
    char name[256];
    if (GetClassNameA(window, name, sizeof(name)) && lstrcmpiA(name, search->windowClass) == 0 &&
        Painted(window, search->processId)) {
        search->painted = true;
        return FALSE;
    }
    return TRUE;
}

void Close(PROCESS_INFORMATION& process) {
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

// The desktop process Wine starts for the first window of a session outlives the run: it
// is the system's, not the installer's work.
bool IsDesktopProcess(ULONG_PTR processId) {
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(processId));
    if (!process) return false;
    char image[MAX_PATH];
    DWORD size = sizeof(image);
    bool desktop = false;
    if (QueryFullProcessImageNameA(process, 0, image, &size)) {
        const char* name = std::strrchr(image, '\\');
        desktop = lstrcmpiA(name ? name + 1 : image, "explorer.exe") == 0;
    }
    CloseHandle(process);
    return desktop;
}

bool JobHasWork(HANDLE job) {
    struct {
        JOBOBJECT_BASIC_PROCESS_ID_LIST list;
        ULONG_PTR more[255];
    } ids{};
    if (!QueryInformationJobObject(job, JobObjectBasicProcessIdList, &ids, sizeof(ids), nullptr)) return false;
    for (DWORD i = 0; i < ids.list.NumberOfProcessIdsInList; ++i)
        if (!IsDesktopProcess(ids.list.ProcessIdList[i])) return true;
    return false;
}

// An uninstaller that copies itself away and starts the copy ends long before its work does.
bool WaitForJob(HANDLE job, double started) {
    while (NowMs() - started < kTimeoutMs) {
        if (!JobHasWork(job)) return true;
        Sleep(1);
    }
    return false;
}

int RunToEnd(int argc, char** argv) {
    PROCESS_INFORMATION process{};
    double started = 0;
    HANDLE job = CreateJobObjectA(nullptr, nullptr);
    if (!job) {
        std::printf("error: no job object (%lu)\n", GetLastError());
        return 1;
    }
    if (!Start(argc, argv, 2, process, started, job)) {
        CloseHandle(job);
        return 1;
    }
    if (WaitForSingleObject(process.hProcess, kTimeoutMs) != WAIT_OBJECT_0 || !WaitForJob(job, started)) {
        std::printf("error: %s did not end within %lu ms\n", argv[2], kTimeoutMs);
        TerminateJobObject(job, 1);  // the process and everything it started
        Close(process);
        CloseHandle(job);
        return 1;
    }
    const double elapsed = NowMs() - started;
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    std::printf("%.1f %lu %.1f %.1f\n", elapsed, code, PeakMb(process.hProcess), CpuMs(process.hProcess));
    Close(process);
    CloseHandle(job);
    return 0;
}

int RunToPaint(int argc, char** argv) {
    PROCESS_INFORMATION process{};
    double started = 0;
    if (!Start(argc, argv, 3, process, started)) return 1;
    Search search{argv[2], process.dwProcessId};
    int result = 1;
    while (NowMs() - started < kTimeoutMs) {
        EnumWindows(VisitTop, reinterpret_cast<LPARAM>(&search));
        if (search.painted) {
            const double elapsed = NowMs() - started;
            std::printf("%.1f %.1f %.1f\n", elapsed, PeakMb(process.hProcess), CpuMs(process.hProcess));
            result = 0;
            break;
        }
        if (WaitForSingleObject(process.hProcess, 1) == WAIT_OBJECT_0) {
            std::printf("error: %s ended before its page was painted\n", argv[3]);
            break;
        }
    }
    if (result && !search.painted && NowMs() - started >= kTimeoutMs) std::printf("error: no page within %lu ms\n", kTimeoutMs);
    TerminateProcess(process.hProcess, 0);
    WaitForSingleObject(process.hProcess, 10000);
    Close(process);
    return result;
}

}  // namespace

// Keeps a window on the desktop until ended, so the desktop process outlives every run: the
// runs measured meet a running desktop, as on Windows, instead of each starting one.
int HoldDesktop() {
    HWND window = CreateWindowExA(0, "STATIC", "peer_runner", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    if (!window) return 1;
    std::printf("holding\n");
    std::fflush(stdout);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
    return 0;
}

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "hold") return HoldDesktop();
    if (argc >= 3 && std::string(argv[1]) == "run") return RunToEnd(argc, argv);
    if (argc >= 4 && std::string(argv[1]) == "paint") return RunToPaint(argc, argv);
    std::printf("usage: peer_runner run EXE [ARGS] | peer_runner paint CLASS EXE [ARGS]\n");
    return 2;
}
