/*
 * Writes the run's log file and lets any code reach it through one process-wide active pointer.
 * The constructor picks a log name in the temporary folder that is not yet taken and writes a
 * boxed title with the date. Each message is formatted into a fixed buffer, given an optional
 * system-error line, and written under the log's lock. Every written line then becomes a fault
 * step.
 */
#include "common/log.h"

#include "common/fault_point.h"
#include "common/path_text.h"

#include <windows.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

// Room for 4095 bytes of text; vsnprintf keeps the last byte for the terminator.
constexpr std::size_t kMaxMessage = 4095;

const char* const kWeekdays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char* const kMonths[] = {"January", "February", "March", "April", "May", "June", "July",
                               "August", "September", "October", "November", "December"};

// Holds no ownership. The pointer is only a route to the log that the application object or a test
// has set.
std::atomic<CLog*> g_active{nullptr};

// Doubles the buffer until the module name fits. If the system cannot give a name, the log takes
// the name of Setup.exe.
std::string ProgramFileName(const std::string& programPath) {
    std::string path = programPath;
    if (path.empty()) {
        std::vector<char> buffer(MAX_PATH);
        for (;;) {
            DWORD n = GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
            if (n == 0) return "Setup.exe";
            if (n < buffer.size()) { path.assign(buffer.data(), n); break; }
            buffer.resize(buffer.size() * 2);
        }
    }
    return setup::path::FileNameOf(path);
}

std::string TempFolder(const std::string& tempDir) {
    if (!tempDir.empty()) {
        return setup::path::WithTrailingBackslash(tempDir);
    }
    char buffer[MAX_PATH + 1] = {};
    DWORD n = GetTempPathA(sizeof(buffer), buffer);
    // A return above MAX_PATH is the size the path would need, so an over-long temporary path
    // gives no folder and therefore no log.
    if (n == 0 || n > MAX_PATH) return {};
    return buffer;
}

// The message-table text of a system error, or empty when the system has none.
std::string SystemErrorText(unsigned long code) {
    char* text = nullptr;
    DWORD n = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                             nullptr, code, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
                             reinterpret_cast<char*>(&text), 0, nullptr);
    std::string result = (n && text) ? std::string(text, n) : std::string();
    if (text) LocalFree(text);
    return result;
}

}  // namespace

CLog::CLog(const std::string& programPath, const std::string& tempDir) {
    Open(programPath, tempDir);
    if (IsOpen()) WriteHeader();
}

CLog::~CLog() {
    CLog* self = this;
    // Clears the active pointer only if it still points here, so destroying some other log leaves
    // the active one in place.
    g_active.compare_exchange_strong(self, nullptr);
    if (IsOpen()) CloseHandle(file_);
}

void CLog::Open(const std::string& programPath, const std::string& tempDir) {
    const std::string folder = TempFolder(tempDir);
    if (folder.empty()) return;
    const std::string name = ProgramFileName(programPath);
    // Never overwrite an earlier run's log: Setup.exe.log, then Setup.exe0.log, 1, 2, ...
    for (long n = -1; n < 100000; ++n) {
        char path[MAX_PATH * 2];
        if (n < 0)
            std::snprintf(path, sizeof(path), "%s%s.log", folder.c_str(), name.c_str());
        else
            std::snprintf(path, sizeof(path), "%s%s%ld.log", folder.c_str(), name.c_str(), n);
        // CREATE_NEW fails on an existing file. That failure is what moves the loop on to the next
        // numbered name.
        HANDLE h = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h != INVALID_HANDLE_VALUE) {
            file_ = h;
            filePath_ = path;
            return;
        }
        DWORD error = GetLastError();
        // Any other failure, such as access being denied, stops the search at once and leaves the
        // log closed.
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return;
    }
}

void CLog::WriteLine(const char* text) {
    DWORD written = 0;
    WriteFile(file_, text, static_cast<DWORD>(std::strlen(text)), &written, nullptr);
}

void CLog::WriteHeader() {
    const char* rule = "////////////////////////////////////////////////////////////\r\n";
    const char* blank = "//                                                        //\r\n";
    char title[128];
    // The rule line is 60 bytes long. "// " plus a name padded to 55 columns plus "//" is also 60,
    // so the box closes evenly.
    std::snprintf(title, sizeof(title), "// %-55s//\r\n", DefaultProgramName());
    SYSTEMTIME now{};
    GetLocalTime(&now);
    // wMonth runs from 1 to 12, so (wMonth + 11) % 12 maps January to 0. For example, March is 3,
    // and 14 % 12 gives index 2.
    char date[128];
    // English names whatever the user's locale.
    std::snprintf(date, sizeof(date), "Data : %s, %s %02u, %04u\r\n", kWeekdays[now.wDayOfWeek % 7],
                  kMonths[(now.wMonth + 11) % 12], now.wDay, now.wYear);
    WriteLine(rule);
    WriteLine(blank);
    WriteLine(title);
    WriteLine(blank);
    WriteLine(rule);
    WriteLine("\r\n");
    WriteLine(date);
    WriteLine("\r\n\r\n");
}

void CLog::Write(const char* format, ...) {
    va_list args;
    va_start(args, format);
    WriteV(0, format, args);
    va_end(args);
}

void CLog::WriteError(unsigned long code, const char* format, ...) {
    va_list args;
    va_start(args, format);
    WriteV(code, format, args);
    va_end(args);
}

void CLog::WriteV(unsigned long code, const char* format, va_list args) {
    if (!IsOpen() || !format) return;
    char message[kMaxMessage + 1];
    std::vsnprintf(message, sizeof(message), format, args);  // longer messages are cut

    std::string errorLine;
    if (code != 0) {
        // The system text is looked up before the lock is taken. A code with no message text adds
        // no second line.
        std::string text = SystemErrorText(code);
        if (!text.empty()) {
            char head[64];
            std::snprintf(head, sizeof(head), "Error Code = %lu :", code);
            errorLine = head + text + " ";
        }
    }

    // A message and its error line stay together.
    std::lock_guard<std::mutex> hold(writeLock_);
    WriteStamped(message);
    if (!errorLine.empty()) WriteStamped(errorLine.c_str());
}

void CLog::WriteStamped(const char* text) {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    char prefix[32];
    std::snprintf(prefix, sizeof(prefix), "[%02u.%02u.%02u]  ", now.wHour, now.wMinute, now.wSecond);
    std::string line = prefix;
    line += text;
    line += "\r\n";
    DWORD written = 0;
    WriteFile(file_, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    // The fault step comes after the write, so a run ended here has its line already written. The
    // step runs with writeLock_ held, and the trace lock is taken inside it.
    setup::FaultPoint("log", text);
}

void SetActiveLog(CLog* log) { g_active.store(log); }
CLog* ActiveLog() { return g_active.load(); }

void LogWrite(const char* format, ...) {
    // While no log is active, the variable arguments are never read.
    CLog* log = ActiveLog();
    if (!log) return;
    va_list args;
    va_start(args, format);
    log->WriteV(0, format, args);
    va_end(args);
}

void LogWriteError(unsigned long code, const char* format, ...) {
    CLog* log = ActiveLog();
    if (!log) return;
    va_list args;
    va_start(args, format);
    log->WriteV(code, format, args);
    va_end(args);
}
