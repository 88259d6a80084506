/*
 * Adds, finds and deletes ports in the local print spooler. Lookups list level-1 port records with
 * EnumPortsA and compare the names without regard to case. Adding and deleting go through a port
 * monitor's XcvDataW interface. A short-lived XcvHandle opens the monitor by name, Xcv sends one
 * command with its input block, and both the call and the monitor's own status must report
 * ERROR_SUCCESS. Adding tries the Standard TCP/IP monitor first and then the Local Port monitor.
 * Each public function checks the port list again before or after, so a port that already exists
 * counts as added.
 */
#include "spooler_ports.h"

#include "standin.h"

#include <windows.h>
#include <winspool.h>

#include <cstring>
#include <string>
#include <vector>

namespace standin {
namespace {

// The Standard TCP/IP port monitor's "AddPort" block (version 1), laid out as its
// documentation gives it.
struct TcpPortData {
    // CopyWide always leaves room for the terminator, so portName holds at most 63 characters,
    // hostAddress 48 and snmpCommunity 32.
    WCHAR portName[64];
    DWORD version;
    DWORD protocol;  // 1: raw TCP
    DWORD size;
    DWORD reserved;
    WCHAR hostAddress[49];
    WCHAR snmpCommunity[33];
    DWORD doubleSpool;
    WCHAR queue[33];
    WCHAR ipAddress[16];
    BYTE reserved2[540];
    DWORD portNumber;
    DWORD snmpEnabled;
    DWORD snmpDeviceIndex;
};

// The first call asks for the length including the terminator, in the ANSI code page. Characters
// that cannot be converted make that call fail, and the empty result is treated as failure by
// callers. Example: "IP_10" gives n = 6, and the string is then cut to 5 characters.
std::wstring Wide(const std::string& text) {
    if (text.empty()) return {};
    int n = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, text.c_str(), -1, nullptr, 0);
    if (n <= 0) return {};
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, text.c_str(), -1, wide.data(), n);
    wide.resize(static_cast<std::size_t>(n - 1));
    return wide;
}

void CopyWide(WCHAR* field, std::size_t capacity, const std::wstring& text) {
    // Text is cut to capacity - 1 characters. Example: with capacity 49, a 60-character host keeps
    // 48 characters plus the terminator.
    std::size_t n = text.size() < capacity ? text.size() : capacity - 1;
    std::memcpy(field, text.data(), n * sizeof(WCHAR));
    field[n] = L'\0';
}

class XcvHandle {
public:
    explicit XcvHandle(const wchar_t* monitor) {
        // With no server named, ",XcvMonitor <monitor>" addresses the named port monitor of the
        // local spooler. If opening fails, the handle stays null and get() reports it.
        std::wstring name = std::wstring(L",XcvMonitor ") + monitor;
        PRINTER_DEFAULTSW defaults{nullptr, nullptr, SERVER_ACCESS_ADMINISTER};
        if (!OpenPrinterW(name.data(), &handle_, &defaults)) handle_ = nullptr;
    }
    ~XcvHandle() {
        if (handle_) ClosePrinter(handle_);
    }
    // Copying is deleted so that only one object ever closes the handle.
    XcvHandle(const XcvHandle&) = delete;
    XcvHandle& operator=(const XcvHandle&) = delete;
    HANDLE get() const { return handle_; }

private:
    HANDLE handle_ = nullptr;
};

// Returns whether XcvDataW itself succeeded. The monitor's own result comes back in status, which
// callers check as well. No output buffer is passed, so needed is filled in and then ignored.
bool Xcv(const wchar_t* monitor, const wchar_t* command, const void* data, DWORD size, DWORD& status) {
    XcvHandle xcv(monitor);
    if (!xcv.get()) return false;
    DWORD needed = 0;
    status = ERROR_SUCCESS;
    return XcvDataW(xcv.get(), command, static_cast<PBYTE>(const_cast<void*>(data)), size, nullptr, 0, &needed,
                    &status) != FALSE;
}

bool AddThroughTcpMonitor(const std::wstring& port, const std::wstring& ip) {
    // The block starts zeroed, so doubleSpool, queue, ipAddress, the reserved fields and the SNMP
    // settings stay zero. Version 1, protocol 1 and port 9100 ask for a raw TCP port to the given
    // host.
    TcpPortData data{};
    CopyWide(data.portName, 64, port);
    data.version = 1;
    data.protocol = 1;
    data.size = sizeof(data);
    CopyWide(data.hostAddress, 49, ip);
    CopyWide(data.snmpCommunity, 33, L"public");
    data.portNumber = 9100;
    DWORD status = 0;
    return Xcv(L"Standard TCP/IP Port", L"AddPort", &data, sizeof(data), status) && status == ERROR_SUCCESS;
}

bool AddThroughLocalMonitor(const std::wstring& port) {
    DWORD status = 0;
    // The Local Port monitor takes just the name as a terminated UTF-16 string, and the size
    // counts the terminator. Example: a 5-character name gives 12 bytes.
    DWORD size = static_cast<DWORD>((port.size() + 1) * sizeof(WCHAR));
    return Xcv(L"Local Port", L"AddPort", port.c_str(), size, status) && status == ERROR_SUCCESS;
}

}  // namespace

bool SpoolerPortExists(const std::string& port) {
    DWORD needed = 0, count = 0;
    // The first call, with no buffer, only reports the bytes needed. Zero means no port list could
    // be had, which is treated as not found.
    EnumPortsA(nullptr, 1, nullptr, 0, &needed, &count);
    if (needed == 0) return false;
    std::vector<BYTE> buffer(needed);
    if (!EnumPortsA(nullptr, 1, buffer.data(), needed, &needed, &count)) return false;
    // The buffer starts with count PORT_INFO_1A records, and their name pointers point further
    // into the same buffer, so the buffer must outlive the loop.
    const auto* ports = reinterpret_cast<const PORT_INFO_1A*>(buffer.data());
    for (DWORD i = 0; i < count; ++i)
        if (ports[i].pName && lstrcmpiA(ports[i].pName, port.c_str()) == 0) return true;
    return false;
}

bool AddTcpIpPort(const std::string& port, const std::string& ip) {
    // An existing port counts as success without touching any monitor, and an empty or
    // unconvertible name fails. The final lookup accepts a port that a monitor created even though
    // it reported an error.
    if (SpoolerPortExists(port)) return true;
    std::wstring widePort = Wide(port), wideIp = Wide(ip);
    if (widePort.empty()) return false;
    if (AddThroughTcpMonitor(widePort, wideIp)) return true;
    if (AddThroughLocalMonitor(widePort)) return true;
    return SpoolerPortExists(port);
}

bool DeleteSpoolerPort(const std::string& port) {
    // A port that does not exist gives false. Each monitor is tried in turn, and success needs
    // both a good status and the port having gone. The last lookup accepts a deletion whose
    // reported status was not success.
    if (!SpoolerPortExists(port)) return false;
    std::wstring wide = Wide(port);
    if (wide.empty()) return false;
    DWORD size = static_cast<DWORD>((wide.size() + 1) * sizeof(WCHAR));
    DWORD status = 0;
    for (const wchar_t* monitor : {L"Standard TCP/IP Port", L"Local Port"})
        if (Xcv(monitor, L"DeletePort", wide.c_str(), size, status) && status == ERROR_SUCCESS &&
            !SpoolerPortExists(port))
            return true;
    return !SpoolerPortExists(port);
}

}  // namespace standin
