// Shared printers: a network connection to the share and a local port named after it.
#include "network/net_printer.h"

#include "common/log.h"
#include "environment/global.h"
#include "network/net_system_calls.h"

#include <windows.h>
#include <winnetwk.h>
#include <winspool.h>

#include <string>

namespace {

// This value and the two after it are compared with OsFamily to choose how a shared printer is
// connected.
constexpr unsigned long kFamilyWindows9x = 10;
constexpr unsigned long kFamilyNt4 = 15;
constexpr unsigned long kFamilyNt5 = 17;
// The connection's remote name holds at most this many characters; a longer name is refused
// rather than cut, which would name another share.
constexpr std::size_t kMaxRemoteName = 259;

// Used for every warning shown when a share cannot be connected or opened.
constexpr unsigned long kWarningBox = MB_ICONWARNING | MB_OK;

// The name as UTF-16 from the ANSI code page; false for a byte sequence the code page does not
// have (a cut double-byte character).
bool ToWide(const std::string& text, std::wstring& wide) {
    // With a length of -1 the count includes the terminating NUL, so "ab" gives n = 3.
    int n = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, text.c_str(), -1, nullptr, 0);
    if (n <= 0) return false;
    wide.assign(static_cast<std::size_t>(n), L'\0');
    if (MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, text.c_str(), -1, wide.data(), n) != n) return false;
    // This drops the NUL written by the conversion, so "ab" leaves a wide string of length 2.
    wide.resize(static_cast<std::size_t>(n - 1));
    return true;
}

// Owns an open printer handle and closes it through the current call table when it goes out of
// scope, on every return path.
class PrinterHandle {
public:
    PrinterHandle() = default;
    ~PrinterHandle() {
        if (handle_) setup::net::NetCalls().closePrinter(handle_);
    }
    PrinterHandle(const PrinterHandle&) = delete;
    PrinterHandle& operator=(const PrinterHandle&) = delete;
    HANDLE* put() { return &handle_; }
    HANDLE get() const { return handle_; }

private:
    HANDLE handle_ = nullptr;
};

}  // namespace

bool CMyNetPrinter::ConnectSharedPrinter(const std::string& name) {
    bool connected = false;
    // Windows 9x only needs the network connection, where 1 (already connected) and 2 (new) both
    // count as success. NT4 and NT5 also make a local port, by different calls. Any other family
    // is not connected and gets the warning.
    switch (OsFamily()) {
    case kFamilyWindows9x: {
        int result = AddNetworkConnection(name);
        connected = result == 1 || result == 2;
        break;
    }
    case kFamilyNt4:
        connected = AddLocalPortEx(name);
        break;
    case kFamilyNt5:
        connected = AddLocalPortXcv(name);
        break;
    default:
        break;
    }
    if (!connected) ShowFormatted(uncErrorText_, name, kWarningBox);
    return connected;
}

bool CMyNetPrinter::CheckSharedPrinter(const std::string& name) {
    // Opening with use access and the RAW datatype confirms the share can be reached; the handle
    // is closed on return.
    PRINTER_DEFAULTSA defaults{const_cast<char*>("RAW"), nullptr, PRINTER_ACCESS_USE};
    PrinterHandle printer;
    // openPrinter takes a non-const string, so a copy is passed rather than `name` itself.
    std::string writable = name;
    if (setup::net::NetCalls().openPrinter(writable.data(), printer.put(), &defaults)) return true;
    LogWriteError(GetLastError(), "Open Printer(%s)", name.c_str());
    ShowFormatted(uncErrorText_, name, kWarningBox);
    return false;
}

int CMyNetPrinter::AddNetworkConnection(const std::string& name) {
    if (name.empty()) return 0;
    if (name.size() > kMaxRemoteName) {
        LogWrite("Add Network Connection: the name is longer than %u characters (%u)",
                 static_cast<unsigned>(kMaxRemoteName), static_cast<unsigned>(name.size()));
        return 0;
    }
    std::string remote = name;
    NETRESOURCEA resource{};
    resource.dwScope = RESOURCE_GLOBALNET;
    resource.dwType = RESOURCETYPE_PRINT;
    resource.dwUsage = RESOURCEUSAGE_CONNECTABLE;
    resource.dwDisplayType = RESOURCEDISPLAYTYPE_SHARE;
    resource.lpRemoteName = remote.data();
    // With no host the connection dialog has no owner window.
    HWND owner = host_ ? host_->OwnerWindow() : nullptr;
    // CONNECT_INTERACTIVE lets the system ask for credentials; CONNECT_UPDATE_PROFILE keeps the
    // connection in the user's profile.
    DWORD result = setup::net::NetCalls().addConnection3(owner, &resource, nullptr, nullptr,
                                                         CONNECT_INTERACTIVE | CONNECT_UPDATE_PROFILE);
    // This returns 2 for a new connection and 1 when the name is already connected. Callers treat
    // both as reaching the share.
    if (result == NO_ERROR) return 2;
    if (result == ERROR_ALREADY_ASSIGNED) return 1;
    LogWriteError(result, "Add Network Connection");
    return 0;
}

// What both ways of adding a local port do first. kMakePort: the port is to be made, under
// the name in `wide`.
CMyNetPrinter::LocalPortStart CMyNetPrinter::StartLocalPort(const std::string& name, std::wstring& wide) {
    if (name.empty()) return kLocalPortFailed;
    // Returns failure before the name is converted, so no port is attempted without a connection.
    int connection = AddNetworkConnection(name);
    if (connection == 0) return kLocalPortFailed;
    // An existing connection counts as success, and no port is made for it.
    if (connection == 1) return kLocalPortConnected;
    // The conversion is done only when a new connection was made, because only then is a port
    // created.
    if (!ToWide(name, wide)) {
        LogWriteError(ERROR_NO_UNICODE_TRANSLATION, "Add Local Port (%s)", name.c_str());
        return kLocalPortFailed;
    }
    return kMakePort;
}

bool CMyNetPrinter::AddLocalPortXcv(const std::string& name) {
    std::wstring wide;
    LocalPortStart start = StartLocalPort(name, wide);
    if (start != kMakePort) return start == kLocalPortConnected;
    const setup::net::NetSystemCalls& calls = setup::net::NetCalls();
    PRINTER_DEFAULTSA defaults{nullptr, nullptr, SERVER_ACCESS_ADMINISTER};
    PrinterHandle xcv;
    // A local array because openPrinter takes a non-const string. The leading comma names the
    // Local Port monitor's Xcv interface on the local server.
    char monitor[] = ",XcvMonitor Local Port";
    if (!calls.openPrinter(monitor, xcv.put(), &defaults)) {
        LogWriteError(GetLastError(), "OpenPrinter");
        return false;
    }
    DWORD needed = 0, status = 0;
    // The size counts the terminating NUL in bytes; a 10-character name gives (10+1)*2 = 22 on a
    // 2-byte wchar_t.
    const DWORD size = static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t));
    BOOL done = calls.xcvData(xcv.get(), L"AddPort", reinterpret_cast<PBYTE>(wide.data()), size, nullptr, 0, &needed,
                              &status);
    // The last error is read right after the call, before logging can change it.
    const unsigned long error = GetLastError();
    if (done) {
        LogWrite("Add Local Port Success (%s) [%lu] [%lu]", name.c_str(), static_cast<unsigned long>(status), error);
        return true;
    }
    // ERROR_PROC_NOT_FOUND is what the bound wrapper sets when XcvDataW could not be found.
    if (error == ERROR_PROC_NOT_FOUND) LogWriteError(error, "GetProcAddress");
    LogWrite("Add Local Port fail (%s) [%lu] [%lu]", name.c_str(), static_cast<unsigned long>(status), error);
    return false;
}

bool CMyNetPrinter::AddLocalPortEx(const std::string& name) {
    std::wstring wide;
    LocalPortStart start = StartLocalPort(name, wide);
    if (start != kMakePort) return start == kLocalPortConnected;
    // PORT_INFO_1W holds only the port name, which points into `wide`.
    PORT_INFO_1W info{wide.data()};
    wchar_t monitor[] = L"Local Port";
    const setup::net::NetSystemCalls& calls = setup::net::NetCalls();
    if (calls.addPortEx(nullptr, 1, reinterpret_cast<LPBYTE>(&info), monitor)) {
        LogWrite("Add Local Port Success (%s)", name.c_str());
        return true;
    }
    // The error is saved before portExists runs, because that call goes back to the spooler.
    const unsigned long error = GetLastError();
    // When adding fails but the spooler already lists the port, the share is still usable and this
    // counts as success.
    if (calls.portExists(name.c_str())) {
        LogWrite("(%s) is valid port", name.c_str());
        return true;
    }
    LogWriteError(error, "Add Local Port");
    return false;
}
