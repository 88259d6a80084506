// Stand-in for the maker's printer-driver installer (test and demo equipment; Wine only: the
// driver it adds is Wine's PostScript driver under the INF's model name).
//
//   PrnDrvInst.exe "<inf>" [/M"model"] [/V"vidpid"] [/L"abbr"] [/N"name"] [/D] [/S"share"]
//                  [/P"port"] [/O "driver"] [/I <n>] [/U]
//
// Install: the driver named by /O (it must be one of the INF's models), else model n of /I,
// else the INF's first model, is added to the spooler on top of wineps.drv; a queue named
// after the driver is added on the port of /P ("FILE:" when none). A queue that already uses
// the driver is kept as it is. /U removes every queue using the driver, then the driver.
// /M /V /L /N /D /S are accepted and only logged: the caller gives the queue its final name,
// share and default status itself.
// Exit code 0 success, 1 bad command line, 2 INF unusable, 3 spooler failure.
#include "prndrv_inf.h"

#include <windows.h>
#include <winspool.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

enum ExitCode { kSuccess = 0, kBadCommandLine = 1, kBadInf = 2, kSpoolerFailure = 3 };

struct Request {
    std::vector<std::string> infCandidates;
    std::string driver;       // /O
    int modelIndex = -1;      // /I
    std::string port;         // /P
    bool uninstall = false;   // /U
    std::string others;       // the options only logged
    bool valid = true;
    std::string problem;
};

bool EqualNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, a.data(),
                                                  static_cast<int>(a.size()), b.data(),
                                                  static_cast<int>(b.size())) == CSTR_EQUAL;
}

std::string Trimmed(std::string text) {
    const std::size_t first = text.find_first_not_of(" \t\"");
    if (first == std::string::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t\"");
    return text.substr(first, last - first + 1);
}

bool FileExists(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Options are "/X" with the value attached ("/P\"LPT1:\"" reaches us as /PLPT1:) or as the
// next argument; /D and /U take none. Anything not starting with "/" is an INF path.
Request ParseArguments(int argc, char** argv) {
    Request request;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.size() < 2 || argument[0] != '/') {
            if (!argument.empty()) request.infCandidates.push_back(argument);
            continue;
        }
        const char option = static_cast<char>(toupper(static_cast<unsigned char>(argument[1])));
        if (option == 'U' || option == 'D') {
            if (option == 'U') request.uninstall = true;
            else request.others += " /D";
            continue;
        }
        std::string value = argument.substr(2);
        if (value.empty() && i + 1 < argc && argv[i + 1][0] != '/') value = argv[++i];
        value = Trimmed(value);
        switch (option) {
        case 'O': request.driver = value; break;
        case 'P': request.port = value; break;
        case 'I': {
            char* end = nullptr;
            const long index = std::strtol(value.c_str(), &end, 10);
            if (value.empty() || *end != '\0' || index < 0) {
                request.valid = false;
                request.problem = "bad /I value [" + value + "]";
            } else {
                request.modelIndex = static_cast<int>(index);
            }
            break;
        }
        default: request.others += " /" + std::string(1, option) + "\"" + value + "\""; break;
        }
    }
    return request;
}

void Log(const std::string& line) {
    char path[MAX_PATH * 4];
    const DWORD n = GetEnvironmentVariableA("SETUP_DRVINST_LOG", path, sizeof(path));
    if (n == 0 || n >= sizeof(path)) return;
    HANDLE file = CreateFileA(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    const std::string text = line + "\r\n";
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
}

int Fail(int code, const std::string& why) {
    Log("failed (" + std::to_string(code) + "): " + why);
    std::fprintf(stderr, "PrnDrvInst: %s\n", why.c_str());
    return code;
}

// Local queues as (name, driver) pairs.
std::vector<std::pair<std::string, std::string>> LocalQueues() {
    std::vector<std::pair<std::string, std::string>> queues;
    DWORD needed = 0, count = 0;
    EnumPrintersA(PRINTER_ENUM_LOCAL, nullptr, 2, nullptr, 0, &needed, &count);
    if (needed == 0) return queues;
    std::vector<BYTE> buffer(needed, 0);
    if (!EnumPrintersA(PRINTER_ENUM_LOCAL, nullptr, 2, buffer.data(), needed, &needed, &count)) return queues;
    const auto* printers = reinterpret_cast<const PRINTER_INFO_2A*>(buffer.data());
    for (DWORD i = 0; i < count; ++i)
        queues.emplace_back(printers[i].pPrinterName ? printers[i].pPrinterName : "",
                            printers[i].pDriverName ? printers[i].pDriverName : "");
    return queues;
}

bool QueueExists(const std::string& name) {
    HANDLE printer = nullptr;
    if (!OpenPrinterA(const_cast<char*>(name.c_str()), &printer, nullptr)) return false;
    ClosePrinter(printer);
    return true;
}

// Wine's PostScript driver under the model's name; its files are in the spooler's driver
// folder of every prefix.
bool AddDriver(const std::string& name, DWORD& error) {
    DRIVER_INFO_3A driver{};
    driver.cVersion = 3;
    driver.pName = const_cast<char*>(name.c_str());
    driver.pDriverPath = const_cast<char*>("wineps.drv");
    driver.pDataFile = const_cast<char*>("generic.ppd");
    driver.pConfigFile = const_cast<char*>("wineps.drv");
    if (AddPrinterDriverA(nullptr, 3, reinterpret_cast<BYTE*>(&driver))) return true;
    error = GetLastError();
    return error == ERROR_PRINTER_DRIVER_ALREADY_INSTALLED;
}

bool AddQueue(const std::string& name, const std::string& port, DWORD& error) {
    PRINTER_INFO_2A printer{};
    printer.pPrinterName = const_cast<char*>(name.c_str());
    printer.pPortName = const_cast<char*>(port.c_str());
    printer.pDriverName = const_cast<char*>(name.c_str());
    printer.pPrintProcessor = const_cast<char*>("WinPrint");
    printer.pDatatype = const_cast<char*>("RAW");
    HANDLE handle = AddPrinterA(nullptr, 2, reinterpret_cast<BYTE*>(&printer));
    error = GetLastError();
    if (handle != nullptr) ClosePrinter(handle);
    // Wine may add the queue and still answer with no handle: the queue itself decides.
    return QueueExists(name);
}

// Wine renames a queue by its "Name" value only, and the queue then opens under its old
// name, which is the name of its key under the spooler's printers key.
std::vector<std::string> OpenableNames(const std::string& listed) {
    std::vector<std::string> names{listed};
    HKEY printers = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "System\\CurrentControlSet\\Control\\Print\\Printers", 0, KEY_READ,
                      &printers) != ERROR_SUCCESS)
        return names;
    char key[MAX_PATH];
    for (DWORD i = 0;; ++i) {
        DWORD length = sizeof(key);
        if (RegEnumKeyExA(printers, i, key, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        char name[MAX_PATH * 4] = {};
        DWORD size = sizeof(name) - 1;
        if (RegGetValueA(printers, key, "Name", RRF_RT_REG_SZ, nullptr, name, &size) == ERROR_SUCCESS &&
            EqualNoCase(name, listed) && !EqualNoCase(key, listed))
            names.emplace_back(key);
    }
    RegCloseKey(printers);
    return names;
}

bool DeleteQueue(const std::string& listed, DWORD& error) {
    error = ERROR_INVALID_PRINTER_NAME;
    for (const std::string& name : OpenableNames(listed)) {
        PRINTER_DEFAULTSA defaults{nullptr, nullptr, PRINTER_ALL_ACCESS};
        HANDLE printer = nullptr;
        if (!OpenPrinterA(const_cast<char*>(name.c_str()), &printer, &defaults)) {
            error = GetLastError();
            continue;
        }
        const BOOL deleted = DeletePrinter(printer);
        error = GetLastError();
        ClosePrinter(printer);
        return deleted != FALSE;
    }
    return false;
}

bool DriverInstalled(const std::string& name) {
    DWORD needed = 0, count = 0;
    EnumPrinterDriversA(nullptr, nullptr, 1, nullptr, 0, &needed, &count);
    if (needed == 0) return false;
    std::vector<BYTE> buffer(needed, 0);
    if (!EnumPrinterDriversA(nullptr, nullptr, 1, buffer.data(), needed, &needed, &count)) return false;
    const auto* drivers = reinterpret_cast<const DRIVER_INFO_1A*>(buffer.data());
    for (DWORD i = 0; i < count; ++i)
        if (drivers[i].pName && EqualNoCase(drivers[i].pName, name)) return true;
    return false;
}

// The driver the request names: /O must be one of the INF's models; /I picks one by position.
bool ChooseDriver(const Request& request, const std::vector<std::string>& models, std::string& driver,
                  std::string& problem) {
    if (!request.driver.empty()) {
        for (const std::string& model : models) {
            if (EqualNoCase(model, request.driver)) {
                driver = model;
                return true;
            }
        }
        problem = "driver [" + request.driver + "] is not a model of the INF";
        return false;
    }
    const std::size_t index = request.modelIndex < 0 ? 0 : static_cast<std::size_t>(request.modelIndex);
    if (index >= models.size()) {
        problem = "the INF has no model " + std::to_string(index);
        return false;
    }
    driver = models[index];
    return true;
}

int Install(const std::string& driver, const std::string& port) {
    DWORD error = 0;
    if (!AddDriver(driver, error)) return Fail(kSpoolerFailure, "AddPrinterDriver error " + std::to_string(error));
    for (const auto& [queue, queueDriver] : LocalQueues()) {
        if (EqualNoCase(queueDriver, driver)) {
            Log("driver [" + driver + "] added; queue [" + queue + "] already uses it");
            return kSuccess;
        }
    }
    if (!AddQueue(driver, port, error))
        return Fail(kSpoolerFailure, "AddPrinter [" + driver + "] on [" + port + "] error " + std::to_string(error));
    Log("installed driver and queue [" + driver + "] on [" + port + "]");
    return kSuccess;
}

int Uninstall(const std::string& driver) {
    DWORD error = 0;
    for (const auto& [queue, queueDriver] : LocalQueues()) {
        if (!EqualNoCase(queueDriver, driver)) continue;
        if (!DeleteQueue(queue, error))
            return Fail(kSpoolerFailure, "DeletePrinter [" + queue + "] error " + std::to_string(error));
        Log("removed queue [" + queue + "]");
    }
    if (!DriverInstalled(driver)) {
        Log("driver [" + driver + "] not installed: nothing more to remove");
        return kSuccess;
    }
    if (!DeletePrinterDriverA(nullptr, nullptr, const_cast<char*>(driver.c_str())))
        return Fail(kSpoolerFailure, "DeletePrinterDriver [" + driver + "] error " + std::to_string(GetLastError()));
    Log("removed driver [" + driver + "]");
    return kSuccess;
}

}  // namespace

int main(int argc, char** argv) {
    Log(std::string("command line: ") + GetCommandLineA());
    const Request request = ParseArguments(argc, argv);
    if (!request.valid) return Fail(kBadCommandLine, request.problem);
    if (request.infCandidates.empty()) return Fail(kBadCommandLine, "no INF file given");
    std::string inf = request.infCandidates.front();
    for (const std::string& candidate : request.infCandidates) {
        if (FileExists(candidate)) {
            inf = candidate;
            break;
        }
    }
    std::string problem;
    const std::vector<std::string> models = prndrv::ReadInfModels(inf, problem);
    if (models.empty()) return Fail(kBadInf, problem);
    std::string driver;
    if (!ChooseDriver(request, models, driver, problem)) return Fail(kBadInf, problem);
    if (!request.others.empty()) Log("options left to the caller:" + request.others);
    if (request.uninstall) return Uninstall(driver);
    return Install(driver, request.port.empty() ? std::string("FILE:") : request.port);
}
