/*
 * Counts fault steps across the whole process and, when the environment asks for it, traces each
 * step to a file and ends or freezes the run at the chosen step. The plan is read once, on the
 * first call, and kept for the life of the process. The atomic counter gives each step its own
 * number, whichever thread reaches it. The trace file is reopened under a lock for each line, so
 * lines from different threads never mix.
 */
#include "common/fault_point.h"

#include "common/unique_handle.h"

#include <windows.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <string>

namespace setup {
namespace {

// A variable that is unset, or whose value is 1024 bytes or more, reads as empty.
std::string Environment(const char* name) {
    char value[1024];
    DWORD length = GetEnvironmentVariableA(name, value, sizeof(value));
    return length != 0 && length < sizeof(value) ? std::string(value, length) : std::string();
}

struct FaultPlan {
    bool active = false;
    unsigned long step = 0;  // 0: never end
    bool hold = false;
    std::string trace;
};

const FaultPlan& Plan() {
    static const FaultPlan plan = [] {
        FaultPlan read;
        read.trace = Environment("SETUP_FAULT_TRACE");
        // An unset or non-numeric step parses as 0. Counting starts at 1, so a step of 0 never
        // matches any step.
        read.step = std::strtoul(Environment("SETUP_FAULT_STEP").c_str(), nullptr, 10);
        read.hold = Environment("SETUP_FAULT_END") == "hold";
        read.active = !read.trace.empty() || read.step != 0;
        return read;
    }();
    return plan;
}

std::mutex g_traceLock;
std::atomic<unsigned long> g_steps{0};

// Written through and closed each time: the line must be on disk when the run is ended.
void Trace(const std::string& file, const std::string& line) {
    std::lock_guard<std::mutex> guard(g_traceLock);
    UniqueFile out(CreateFileA(file.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!out) return;
    DWORD written = 0;
    WriteFile(out.get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

}  // namespace

void FaultPoint(const char* what, const char* text) {
    const FaultPlan& plan = Plan();
    if (!plan.active) return;
    // The counter is raised even when no trace file is set, so step numbers are the same with or
    // without tracing.
    unsigned long step = ++g_steps;
    bool ends = step == plan.step;
    if (!plan.trace.empty()) {
        // One line of three tab-separated fields, whatever the text holds.
        std::string shown = text ? text : "";
        for (char& c : shown)
            if (c == '\r' || c == '\n' || c == '\t') c = ' ';
        std::string line = std::to_string(step) + "\t" + (what ? what : "") + "\t" + shown;
        Trace(plan.trace, line + (ends && plan.hold ? "\theld\n" : "\n"));
    }
    if (!ends) return;
    // Without hold, the process ends at once with no destructors run, as a killed one would. With
    // hold, the thread sleeps forever after its held line is on disk.
    if (!plan.hold) TerminateProcess(GetCurrentProcess(), 9);
    for (;;) Sleep(INFINITE);
}

}  // namespace setup
