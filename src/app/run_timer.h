#pragma once
// Where a silent run spends its time: the item installers, the copy engine, and the rest
// (start-up, staging, commit, printer settings) — Setup's own overhead around the work.
#include <windows.h>

class RunTimer {
public:
    RunTimer() { QueryPerformanceCounter(&start_); }
    // Adds the time since `from` (a Now() value) to one of the measured parts.
    static LONGLONG Now() {
        LARGE_INTEGER now;
        QueryPerformanceCounter(&now);
        return now.QuadPart;
    }
    void AddInstallers(LONGLONG from) { installers_ += Now() - from; }
    void AddCopy(LONGLONG from) { copy_ += Now() - from; }
    double TotalSeconds() const { return Seconds(Now() - start_.QuadPart); }
    double InstallerSeconds() const { return Seconds(installers_); }
    double CopySeconds() const { return Seconds(copy_); }

private:
    static double Seconds(LONGLONG ticks) {
        LARGE_INTEGER frequency;
        QueryPerformanceFrequency(&frequency);
        return frequency.QuadPart ? static_cast<double>(ticks) / static_cast<double>(frequency.QuadPart) : 0.0;
    }
    LARGE_INTEGER start_;
    LONGLONG installers_ = 0;
    LONGLONG copy_ = 0;
};
