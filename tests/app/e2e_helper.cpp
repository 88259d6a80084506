// Helper of the end-to-end tests, run under Wine beside Setup.exe:
//   e2e_helper run <program> [arguments...]   runs it, waits, prints "exit=<code>" (the whole
//                                            32-bit code, which a Unix shell cannot see)
//   e2e_helper spooler                       the spooler's printers, drivers and ports, one
//                                            sorted line each
//   e2e_helper hold <file> <ms> <ready file> keeps the file open without write sharing for
//                                            <ms>, writing the ready file once it is open
//   e2e_helper queue <name> <port>           a printer the user had before: a queue of that
//                                            name (Wine's PostScript driver) on the port, made
//                                            the default printer
#include "support/demo_queue.h"

#include <windows.h>
#include <winspool.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// An argument with no blanks or quotes passes unchanged. Others are wrapped in quotes, with each
// inner quote preceded by a backslash, so a b"c becomes "a b\"c". An empty argument becomes "" so
// it still takes a place on the command line.
std::string Quoted(const std::string& arg) {
    if (arg.find_first_of(" \t\"") == std::string::npos && !arg.empty()) return arg;
    std::string out = "\"";
    for (char c : arg) {
        if (c == '"') out += '\\';
        out += c;
    }
    return out + "\"";
}

// argv[2] is the program and the remaining arguments are joined after it. line.data() gives
// CreateProcessA the writable buffer it may modify. A start failure returns 2; otherwise the
// helper returns 0 and the child's code is only printed.
int Run(int argc, char** argv) {
    std::string line = Quoted(argv[2]);
    for (int i = 3; i < argc; ++i) line += " " + Quoted(argv[i]);
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        std::printf("start failed: %lu\n", GetLastError());
        return 2;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    std::printf("exit=%lu\n", code);
    return 0;
}

std::string Text(const char* s) { return s ? s : ""; }

int Spooler() {
    std::vector<std::string> lines;
    char defaultName[512] = {};
    DWORD size = sizeof(defaultName);
    // With no default printer the line reads just "default|".
    if (!GetDefaultPrinterA(defaultName, &size)) defaultName[0] = '\0';
    lines.push_back("default|" + std::string(defaultName));

    DWORD needed = 0, count = 0;
    EnumPrintersA(PRINTER_ENUM_LOCAL, nullptr, 2, nullptr, 0, &needed, &count);
    // needed + 1 keeps the vector non-empty even when nothing is reported. The fill call is made
    // only when the first call reported a size.
    std::vector<BYTE> printers(needed + 1);
    if (needed && EnumPrintersA(PRINTER_ENUM_LOCAL, nullptr, 2, printers.data(), needed, &needed, &count)) {
        auto* info = reinterpret_cast<PRINTER_INFO_2A*>(printers.data());
        for (DWORD i = 0; i < count; ++i) {
            // Only shared printers print their share name, so an unshared printer's line ends in
            // "share=".
            bool shared = (info[i].Attributes & PRINTER_ATTRIBUTE_SHARED) != 0;
            lines.push_back("printer|" + Text(info[i].pPrinterName) + "|driver=" + Text(info[i].pDriverName) +
                            "|port=" + Text(info[i].pPortName) + "|share=" + (shared ? Text(info[i].pShareName) : ""));
        }
    }
    needed = count = 0;
    EnumPrinterDriversA(nullptr, nullptr, 1, nullptr, 0, &needed, &count);
    std::vector<BYTE> drivers(needed + 1);
    if (needed && EnumPrinterDriversA(nullptr, nullptr, 1, drivers.data(), needed, &needed, &count)) {
        auto* info = reinterpret_cast<DRIVER_INFO_1A*>(drivers.data());
        for (DWORD i = 0; i < count; ++i) lines.push_back("driver|" + Text(info[i].pName));
    }
    needed = count = 0;
    EnumPortsA(nullptr, 1, nullptr, 0, &needed, &count);
    std::vector<BYTE> ports(needed + 1);
    if (needed && EnumPortsA(nullptr, 1, ports.data(), needed, &needed, &count)) {
        auto* info = reinterpret_cast<PORT_INFO_1A*>(ports.data());
        for (DWORD i = 0; i < count; ++i) lines.push_back("port|" + Text(info[i].pName));
    }
    // The default line stays first. The other lines sort by their prefix and then by name, so
    // driver lines come before port lines, and port lines before printer lines.
    std::sort(lines.begin() + 1, lines.end());
    for (const std::string& line : lines) std::printf("%s\n", line.c_str());
    return 0;
}

int Hold(const char* path, DWORD ms, const char* ready) {
    // Sharing is read-only, so other opens for writing fail while the file is held. The ready file
    // is created only after this open succeeds, so a test can wait for it before trying to write.
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        std::printf("open failed: %lu\n", GetLastError());
        return 2;
    }
    HANDLE marker = CreateFileA(ready, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (marker != INVALID_HANDLE_VALUE) CloseHandle(marker);
    // The held file is closed only after the full sleep. A ready file that could not be created is
    // not reported.
    Sleep(ms);
    CloseHandle(file);
    return 0;
}

int Queue(const char* name, const char* port) {
    // On failure the last error is printed and 2 returned. The same applies when making the queue
    // the default printer fails.
    if (!test_support::AddDemoQueue(name, port)) {
        std::printf("queue failed: %lu\n", GetLastError());
        return 2;
    }
    if (!SetDefaultPrinterA(name)) {
        std::printf("default failed: %lu\n", GetLastError());
        return 2;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string command = argc > 1 ? argv[1] : "";
    // Each command needs its arguments, or usage is printed and 87 returned. The hold time is read
    // as decimal milliseconds.
    if (command == "run" && argc > 2) return Run(argc, argv);
    if (command == "spooler") return Spooler();
    if (command == "queue" && argc > 3) return Queue(argv[2], argv[3]);
    if (command == "hold" && argc > 4) return Hold(argv[2], std::strtoul(argv[3], nullptr, 10), argv[4]);
    std::fprintf(stderr, "usage: e2e_helper run <program> [args] | spooler | hold <file> <ms> <ready>\n");
    return 87;
}
