#include "standin.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace standin {
namespace {

std::string Environment(const char* name) {
    char buffer[MAX_PATH * 4];
    // An unset variable gives an empty string. So does a value of MAX_PATH*4 characters or more,
    // because n then holds the size needed rather than the length copied.
    DWORD n = GetEnvironmentVariableA(name, buffer, sizeof(buffer));
    return (n > 0 && n < sizeof(buffer)) ? std::string(buffer, n) : std::string();
}

// The folder of the module this copy of the code is linked into.
std::string ModuleFolder() {
    HMODULE self = nullptr;
    // Passing this function's own address finds the module it lives in, so a DLL gets its own
    // folder rather than the executable's. The reference count is left unchanged, so nothing has
    // to be released.
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<const char*>(&ModuleFolder), &self);
    char path[MAX_PATH * 4];
    DWORD n = GetModuleFileNameA(self, path, sizeof(path));
    // A failed or truncated path, or one with no backslash, gives an empty string. Otherwise the
    // folder keeps its trailing backslash, so a file name can be appended directly.
    if (n == 0 || n >= sizeof(path)) return {};
    std::string text(path, n);
    std::size_t slash = text.find_last_of('\\');
    return slash == std::string::npos ? std::string() : text.substr(0, slash + 1);
}

}  // namespace

std::string SimulationPath() {
    std::string path = Environment("SETUP_STANDIN_SIM");
    return path.empty() ? ModuleFolder() + "standin-sim.ini" : path;
}

bool SimulationExists() {
    DWORD attributes = GetFileAttributesA(SimulationPath().c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string SimText(const char* section, const char* key, const char* fallback) {
    if (!SimulationExists()) return fallback;
    std::vector<char> buffer(4096);
    for (;;) {
        DWORD n = GetPrivateProfileStringA(section, key, fallback, buffer.data(), static_cast<DWORD>(buffer.size()),
                                           SimulationPath().c_str());
        // GetPrivateProfileStringA returns size - 1 when it had to truncate, so a result of size -
        // 2 or less means the value fit. The buffer doubles from 4096 up to 65536, and at that
        // size the value is returned even if it was truncated.
        if (n + 1 < buffer.size() || buffer.size() >= 65536) return std::string(buffer.data(), n);
        buffer.resize(buffer.size() * 2);
    }
}

int SimNumber(const char* section, const char* key, int fallback) {
    std::string text = SimText(section, key);
    // An empty value keeps the fallback. Otherwise base 0 reads "0x1F" as hex and "017" as octal,
    // and text with no digits gives 0.
    if (text.empty()) return fallback;
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 0));
}

bool SimHasKey(const char* section, const char* key) {
    // SimText returns this marker only when the key is missing or holds this very text. The
    // comparison is of contents, because the left side is a std::string.
    const char* marker = "\x01missing";
    return SimText(section, key, marker) != marker;
}

void SimWrite(const char* section, const char* key, const std::string& value) {
    WritePrivateProfileStringA(section, key, value.c_str(), SimulationPath().c_str());
}

std::vector<UsbDevice> UsbDevices() {
    std::vector<UsbDevice> devices;
    int count = SimNumber("USB", "Count", 0);
    // At most 1024 sections are read, and a missing, zero or negative Count gives an empty list.
    for (int i = 0; i < count && i < 1024; ++i) {
        std::string section = "USB." + std::to_string(i);
        const char* s = section.c_str();
        devices.push_back({SimText(s, "MFG"), SimText(s, "MDL"), SimText(s, "VIDPID"), SimText(s, "Port"),
                           SimText(s, "DeviceID")});
    }
    return devices;
}

namespace {

std::vector<NetworkPrinter> ReadNetworkPrinters() {
    std::vector<NetworkPrinter> printers;
    int count = SimNumber("NETWORK", "Count", 0);
    for (int i = 0; i < count && i < 1024; ++i) {
        std::string section = "NETWORK." + std::to_string(i);
        const char* s = section.c_str();
        printers.push_back({section, SimText(s, "Name"), SimText(s, "MAC"), SimText(s, "IP"), SimText(s, "Subnet"),
                            SimText(s, "Gateway"), SimText(s, "Description"), SimText(s, "IPX")});
    }
    return printers;
}

// What identifies one state of the simulation file: a write (SetIP moving a printer) changes it.
struct FileStamp {
    std::string path;
    FILETIME written{};
    // Only the low 32 bits of the file size take part in the comparison.
    DWORD sizeLow = 0;
    bool operator==(const FileStamp& other) const {
        return path == other.path && CompareFileTime(&written, &other.written) == 0 && sizeLow == other.sizeLow;
    }
};

FileStamp StampOf(const std::string& path) {
    FileStamp stamp{path};
    WIN32_FILE_ATTRIBUTE_DATA data{};
    // A missing file leaves the write time and size zero. Its stamp therefore equals that of the
    // same missing file, and the cached list is kept.
    if (GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) {
        stamp.written = data.ftLastWriteTime;
        stamp.sizeLow = data.nFileSizeLow;
    }
    return stamp;
}

}  // namespace

// Every description question of a search asks for the list: a file of a thousand printers is
// read once per change, not once per question (the profile calls read the whole file each).
std::vector<NetworkPrinter> NetworkPrinters() {
    static std::mutex guard;
    static FileStamp cachedStamp;
    static std::vector<NetworkPrinter> cached;
    static bool valid = false;
    // The stamp is taken before locking, so the file query happens outside the mutex. The list is
    // read again when nothing is cached yet or the stamp differs. Callers receive a copy, never
    // the cached vector itself.
    const FileStamp stamp = StampOf(SimulationPath());
    std::lock_guard<std::mutex> lock(guard);
    if (!valid || !(stamp == cachedStamp)) {
        cached = ReadNetworkPrinters();
        cachedStamp = stamp;
        valid = true;
    }
    return cached;
}

void CallLog(const char* function, std::initializer_list<std::string> arguments) {
    // Without SETUP_STANDIN_LOG nothing is written. Each call opens the file for appending, shared
    // for reading and writing, writes one line such as "Uninstaller(a,b,7,0)" and closes the file
    // again.
    std::string path = Environment("SETUP_STANDIN_LOG");
    if (path.empty()) return;
    std::string line = function;
    line += '(';
    bool first = true;
    for (const std::string& argument : arguments) {
        if (!first) line += ',';
        line += argument;
        first = false;
    }
    line += ")\r\n";
    HANDLE file = CreateFileA(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    CloseHandle(file);
}

// A null text becomes an empty argument.
std::string Arg(const char* text) { return text ? text : ""; }
std::string Arg(long number) { return std::to_string(number); }

void CopyOut(char* buffer, std::size_t capacity, const std::string& text) {
    // A null or zero-size buffer is left untouched. Otherwise the text is cut to capacity - 1
    // bytes; for example, 10 characters into an 8-byte buffer keep 7 plus the terminator.
    if (!buffer || capacity == 0) return;
    std::size_t n = text.size() < capacity ? text.size() : capacity - 1;
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

bool EqualNoCase(const std::string& a, const std::string& b) { return lstrcmpiA(a.c_str(), b.c_str()) == 0; }

bool ParseIpv4(const std::string& text, unsigned char out[4]) {
    unsigned parts[4];
    char tail = 0;
    if (std::sscanf(text.c_str(), "%u.%u.%u.%u%c", &parts[0], &parts[1], &parts[2], &parts[3], &tail) != 4)
        return false;
    for (int i = 0; i < 4; ++i) {
        if (parts[i] > 255) return false;
        out[i] = static_cast<unsigned char>(parts[i]);
    }
    return true;
}

}  // namespace standin
