// Network module: TCP/IP ports in the real spooler, and the description a printer gives of
// itself over SNMP (or from the simulation file's printers).
#include "printer_agent.h"
#include "spooler_ports.h"
#include "standin.h"
#include "sweep_cache.h"

namespace {

using standin::Arg;

const standin::NetworkPrinter* FindByIp(const std::vector<standin::NetworkPrinter>& printers, const char* ip) {
    for (const standin::NetworkPrinter& printer : printers)
        if (ip && standin::EqualNoCase(printer.ip, ip)) return &printer;
    return nullptr;
}

// A port needs a name and a well-formed address, not an answering printer: the address is only
// written into the port. [PORTS] Result=0 makes every port call fail.
int MakePort(const char* port, const char* ip) {
    std::uint32_t address = 0;
    if (!port || !*port || !ip || !standin::ParseAddress(ip, address)) return 0;
    if (standin::SimNumber("PORTS", "Result", 1) == 0) return 0;
    return standin::AddTcpIpPort(port, ip) ? 1 : 0;
}

}  // namespace

STANDIN_EXPORT int WINAPI MySetNetworkPort(const char* port, const char* ip, const char* monitorName,
                                           const char* monitorFile, const char* mutexName, int noMonitor) {
    standin::CallLog("MySetNetworkPort",
                     {Arg(port), Arg(ip), Arg(monitorName), Arg(monitorFile), Arg(mutexName), Arg(noMonitor)});
    return MakePort(port, ip);
}

STANDIN_EXPORT int WINAPI MySetNetworkPortEx(const char* port, const char* ip, const char* mac, const char* ipx,
                                             const char* monitorName, const char* monitorFile, const char* mutexName,
                                             int noMonitor) {
    standin::CallLog("MySetNetworkPortEx", {Arg(port), Arg(ip), Arg(mac), Arg(ipx), Arg(monitorName),
                                            Arg(monitorFile), Arg(mutexName), Arg(noMonitor)});
    return MakePort(port, ip);
}

// 1 when a port of that name was deleted from the spooler.
STANDIN_EXPORT int WINAPI MyDelNetworkPort(const char* port, const char* mutexName, int noMonitor) {
    standin::CallLog("MyDelNetworkPort", {Arg(port), Arg(mutexName), Arg(noMonitor)});
    if (!port || !*port) return 0;
    return standin::DeleteSpoolerPort(port) ? 1 : 0;
}

// 0 and the description (at most 16383 characters) when a printer answers at the address;
// 1 (no answer) otherwise. A simulated printer answers from the simulation file; any other
// address is asked over SNMP, unless the last discovery sweep already heard it.
STANDIN_EXPORT unsigned long WINAPI MyGetPrinterDesc(const char* ip, char* description, int usePublicOid) {
    standin::CallLog("MyGetPrinterDesc", {Arg(ip), Arg(usePublicOid)});
    if (!ip || !description) return 1;
    std::uint32_t address = 0;
    std::string text;
    // What the sweep just heard answers first: a search asks about every printer it found.
    if (standin::ParseAddress(ip, address) && standin::CachedDescription(address, usePublicOid != 0, text)) {
        standin::CopyOut(description, 16384, text);
        return 0;
    }
    const auto printers = standin::NetworkPrinters();
    if (const standin::NetworkPrinter* printer = FindByIp(printers, ip)) {
        standin::CopyOut(description, 16384, printer->description);
        return 0;
    }
    if (!standin::ParseAddress(ip, address)) return 1;
    const standin::SnmpSettings settings = standin::ReadSnmpSettings();
    if (!standin::TargetAllowed(address, settings) ||
        !standin::AskDescription(address, usePublicOid != 0, settings, text))
        return 1;
    standin::CopyOut(description, 16384, text);
    return 0;
}

// The printer's IPX address (at most 259 characters); 0 when it has none.
STANDIN_EXPORT int WINAPI MyGetIPX(const char* ip, char* ipx) {
    standin::CallLog("MyGetIPX", {Arg(ip)});
    const auto printers = standin::NetworkPrinters();
    const standin::NetworkPrinter* printer = FindByIp(printers, ip);
    if (!printer || printer->ipx.empty() || !ipx) return 0;
    standin::CopyOut(ipx, 260, printer->ipx);
    return 1;
}

// Looked up by Setup and never called.
STANDIN_EXPORT int WINAPI GetNetworkPrinter(void* records, unsigned long* size) {
    standin::CallLog("GetNetworkPrinter", {});
    return 0;
}

STANDIN_EXPORT int WINAPI MyDelNetworkMonitor(const char* monitorName) {
    standin::CallLog("MyDelNetworkMonitor", {Arg(monitorName)});
    return 0;
}

STANDIN_EXPORT int WINAPI MyVerifyPrinter(const char* ip) {
    standin::CallLog("MyVerifyPrinter", {Arg(ip)});
    return 0;
}
