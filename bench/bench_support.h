#pragma once
// Small helpers the benchmark programs share: a scratch file, addresses counted up from a
// first one, medians and elapsed times.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace bench {

inline bool WriteText(const std::string& path, const std::string& text) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    BOOL ok = WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
    return ok && written == text.size();
}

// The address `offset` after `base` (both packed, most significant part first), dotted.
inline std::string Address(unsigned base, unsigned offset) {
    unsigned a = base + offset;
    char text[16];
    std::snprintf(text, sizeof(text), "%u.%u.%u.%u", a >> 24, (a >> 16) & 255, (a >> 8) & 255, a & 255);
    return text;
}

// "a.b.c.d" packed most significant part first; false for another text.
inline bool ParseAddress(const char* text, unsigned& packed) {
    unsigned parts[4];
    if (std::sscanf(text, "%u.%u.%u.%u", &parts[0], &parts[1], &parts[2], &parts[3]) != 4) return false;
    packed = (parts[0] << 24) | (parts[1] << 16) | (parts[2] << 8) | parts[3];
    return true;
}

// A scratch medium's folders (<temp>\<name>-<process id> with data\String); its path.
inline std::string ScratchMedium(const char* name) {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    const std::string medium = std::string(temp) + name + "-" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(medium.c_str(), nullptr);
    CreateDirectoryA((medium + "\\data").c_str(), nullptr);
    CreateDirectoryA((medium + "\\data\\String").c_str(), nullptr);
    return medium;
}

inline double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Milliseconds on the performance counter, for timing other processes from this one.
inline double NowMs() {
    static const LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return 1000.0 * static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

inline double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace bench
