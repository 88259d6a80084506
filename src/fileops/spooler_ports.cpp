/*
 * Finds spooler ports by name and removes one only when no local printer queue prints to it. Both
 * spooler lists are read in two calls, one to learn the size and one to fill a buffer that holds
 * the records and the strings they point to. Deletion is asked of two port monitors in turn
 * through their XcvData "DeletePort" call. The outcome is judged by listing the ports again, not
 * by what a monitor answered.
 */
#include "fileops/spooler_ports.h"

#include "common/ansi_text.h"
#include "common/log.h"
#include "common/unique_handle.h"

#include <windows.h>
#include <winspool.h>

#include <vector>

namespace setup {
namespace {

// The spooler's list as a buffer of `level` records; empty when it cannot be read.
std::vector<BYTE> Enumerate(bool printers, DWORD level, DWORD& count) {
    DWORD needed = 0;
    count = 0;
    if (printers)
        EnumPrintersA(PRINTER_ENUM_LOCAL, nullptr, level, nullptr, 0, &needed, &count);
    else
        EnumPortsA(nullptr, level, nullptr, 0, &needed, &count);
    // The sizing call reports no bytes needed when the list is empty or unreadable: no records,
    // count 0.
    if (needed == 0) return {};
    // The records' string pointers point into this buffer, so it must outlive every read of them.
    std::vector<BYTE> buffer(needed);
    BOOL ok = printers ? EnumPrintersA(PRINTER_ENUM_LOCAL, nullptr, level, buffer.data(), needed, &needed, &count)
                       : EnumPortsA(nullptr, level, buffer.data(), needed, &needed, &count);
    if (!ok) {
        // Count is reset so callers looping over records never index an empty buffer.
        count = 0;
        return {};
    }
    return buffer;
}

// Pieces are compared without case after leading blanks are dropped: "LPT1:, IP_10" names "IP_10",
// but trailing blanks stay and would prevent a match.
bool ListNamesPort(const char* list, const std::string& port) {
    if (!list) return false;
    std::string_view rest(list);
    while (!rest.empty()) {
        std::size_t comma = rest.find(',');
        std::string_view piece = rest.substr(0, comma);
        while (!piece.empty() && piece.front() == ' ') piece.remove_prefix(1);
        if (text::EqualsNoCase(piece, port)) return true;
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return false;
}

// The queue that prints to the port, or empty.
std::string QueueUsing(const std::string& port) {
    DWORD count = 0;
    std::vector<BYTE> buffer = Enumerate(true, 2, count);
    // With count 0 the loop never dereferences this pointer, even when the buffer is empty.
    const auto* printers = reinterpret_cast<const PRINTER_INFO_2A*>(buffer.data());
    for (DWORD i = 0; i < count; ++i)
        if (ListNamesPort(printers[i].pPortName, port)) return printers[i].pPrinterName ? printers[i].pPrinterName : "";
    return {};
}

bool DeleteThroughMonitor(const wchar_t* monitor, const std::wstring& port) {
    // This name opens the monitor's data interface instead of a printer; deleting a port needs
    // administer access.
    std::wstring name = std::wstring(L",XcvMonitor ") + monitor;
    PRINTER_DEFAULTSW defaults{nullptr, nullptr, SERVER_ACCESS_ADMINISTER};
    UniquePrinter xcv;
    if (!OpenPrinterW(name.data(), xcv.put(), &defaults)) return false;
    DWORD needed = 0, status = 0;
    // The size covers the terminating null.
    const DWORD size = static_cast<DWORD>((port.size() + 1) * sizeof(wchar_t));
    // True only when both the call and the monitor's own status report success.
    return XcvDataW(xcv.get(), L"DeletePort", reinterpret_cast<PBYTE>(const_cast<wchar_t*>(port.c_str())), size,
                    nullptr, 0, &needed, &status) &&
           status == ERROR_SUCCESS;
}

}  // namespace

bool SpoolerHasPort(const std::string& port) {
    DWORD count = 0;
    std::vector<BYTE> buffer = Enumerate(false, 1, count);
    const auto* ports = reinterpret_cast<const PORT_INFO_1A*>(buffer.data());
    for (DWORD i = 0; i < count; ++i)
        if (ports[i].pName && text::EqualsNoCase(ports[i].pName, port)) return true;
    return false;
}

bool RemovePortIfUnused(const std::string& port) {
    // An empty name or a port the spooler lacks counts as already gone.
    if (port.empty() || !SpoolerHasPort(port)) return true;
    const std::string queue = QueueUsing(port);
    if (!queue.empty()) {
        LogWrite("Port %s is kept: the printer %s uses it", port.c_str(), queue.c_str());
        return false;
    }
    // The first conversion only measures; n counts the terminator, which the resize after the
    // second drops.
    int n = MultiByteToWideChar(CP_ACP, 0, port.c_str(), -1, nullptr, 0);
    if (n <= 0) return false;
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_ACP, 0, port.c_str(), -1, wide.data(), n);
    wide.resize(static_cast<std::size_t>(n - 1));
    // Monitors are tried in order and the loop stops at the first that reports the port deleted.
    for (const wchar_t* monitor : {L"Standard TCP/IP Port", L"Local Port"})
        if (DeleteThroughMonitor(monitor, wide)) break;
    // The port list is read again: a port still present counts as failure whichever monitor
    // answered.
    if (SpoolerHasPort(port)) {
        LogWriteError(GetLastError(), "Delete port %s", port.c_str());
        return false;
    }
    LogWrite("Port %s deleted", port.c_str());
    return true;
}

}  // namespace setup
