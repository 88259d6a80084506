// Set-IP module: the printers on the network (the simulation file's, and the ones that answer an
// SNMP sweep) and changing a printer's addresses.
#include "printer_agent.h"
#include "standin.h"
#include "sweep_cache.h"

#include <cstring>
#include <mutex>

namespace {

using standin::Arg;

constexpr unsigned long kRecordSize = 65;
// Setup asks twice in a row (count, then records): the second question is answered from the
// first sweep when it is this fresh.
constexpr DWORD kSweepReuseMs = 10000;

struct Found {
    std::string name, mac, ip, subnet, gateway;
};

void WriteAddress(unsigned char* field, const std::string& text) {
    std::uint32_t address = 0;
    if (!standin::ParseAddress(text, address)) return;
    for (int i = 0; i < 4; ++i) field[i] = static_cast<unsigned char>(address >> (24 - 8 * i));
}

// Bytes 0-6 unused (zero), 7-46 name, 47-52 MAC, 53-56 IP, 57-60 subnet, 61-64 gateway.
void WriteRecord(unsigned char* record, const Found& printer) {
    std::memset(record, 0, kRecordSize);
    std::memcpy(record + 7, printer.name.data(), printer.name.size() < 40 ? printer.name.size() : 40);
    std::string mac;
    if (standin::NormaliseMac(printer.mac, mac))
        for (int i = 0; i < 6; ++i)
            record[47 + i] = static_cast<unsigned char>(std::stoul(mac.substr(2 * i, 2), nullptr, 16));
    WriteAddress(record + 53, printer.ip);
    WriteAddress(record + 57, printer.subnet);
    WriteAddress(record + 61, printer.gateway);
}

std::mutex sweepLock;
std::vector<standin::PrinterAnswer> lastSweep;
DWORD lastSweepAt = 0;
bool haveSweep = false;

std::vector<standin::PrinterAnswer> Sweep(bool reuse) {
    std::lock_guard<std::mutex> lock(sweepLock);
    if (reuse && haveSweep && GetTickCount() - lastSweepAt < kSweepReuseMs) return lastSweep;
    lastSweep = standin::SweepPrinters(standin::ReadSnmpSettings());
    lastSweepAt = GetTickCount();
    haveSweep = true;
    // [SNMP] ReuseSweep=0: every description is asked again (to compare what reuse saves).
    std::vector<standin::SweptDescription> descriptions;
    if (standin::SimNumber("SNMP", "ReuseSweep", 1) != 0)
        for (const standin::PrinterAnswer& p : lastSweep)
            descriptions.push_back({p.from.address, p.publicDescription, p.printerDescription});
    standin::StoreSweep(descriptions);
    return lastSweep;
}

std::vector<Found> AllPrinters(bool reuseSweep) {
    std::vector<Found> all;
    for (const standin::NetworkPrinter& p : standin::NetworkPrinters())
        all.push_back({p.name, p.mac, p.ip, p.subnet, p.gateway});
    for (const standin::PrinterAnswer& p : Sweep(reuseSweep)) all.push_back({p.name, p.mac, p.ip, p.subnet, p.gateway});
    return all;
}

bool SameMac(const std::string& a, const std::string& b) {
    std::string left, right;
    return standin::NormaliseMac(a, left) && standin::NormaliseMac(b, right) && left == right;
}

}  // namespace

// Without a buffer: 0 and the number of printers in count (and the bytes needed in size), or
// 1 when there is none. With a buffer: 0 and as many records as the size holds.
STANDIN_EXPORT int WINAPI GetNetPrinter(void* records, unsigned long* size, int* count) {
    standin::CallLog("GetNetPrinter", {Arg(records ? 1 : 0), Arg(size ? static_cast<long>(*size) : -1)});
    if (!size || !count) return 1;
    const std::vector<Found> printers = AllPrinters(records != nullptr);
    if (!records) {
        *count = static_cast<int>(printers.size());
        *size = static_cast<unsigned long>(printers.size()) * kRecordSize;
        return printers.empty() ? 1 : 0;
    }
    unsigned long fit = *size / kRecordSize;
    unsigned long n = printers.size() < fit ? static_cast<unsigned long>(printers.size()) : fit;
    for (unsigned long i = 0; i < n; ++i)
        WriteRecord(static_cast<unsigned char*>(records) + i * kRecordSize, printers[i]);
    *count = static_cast<int>(n);
    return 0;
}

// Gives the printer with this MAC address its new addresses: a simulated printer in the
// simulation file, a printer that answers the sweep through SNMP set requests. 0 on success;
// ERROR_NOT_FOUND when no printer has the MAC, ERROR_INVALID_PARAMETER for a malformed address
// or a new address the stand-ins may not send to, ERROR_TIMEOUT / ERROR_ACCESS_DENIED when the
// printer does not answer or refuses, or [SETIP] Result when set.
STANDIN_EXPORT unsigned long WINAPI SetIP(const char* ip, const char* gateway, const char* subnet, const char* mac) {
    standin::CallLog("SetIP", {Arg(ip), Arg(gateway), Arg(subnet), Arg(mac)});
    std::uint32_t address = 0, gatewayAddress = 0, mask = 0;
    std::string wanted;
    if (!ip || !gateway || !subnet || !mac || !standin::ParseAddress(ip, address) ||
        !standin::ParseAddress(gateway, gatewayAddress) || !standin::ParseAddress(subnet, mask) ||
        !standin::NormaliseMac(mac, wanted))
        return ERROR_INVALID_PARAMETER;
    const unsigned long forced = static_cast<unsigned long>(standin::SimNumber("SETIP", "Result", 0));
    for (const standin::NetworkPrinter& printer : standin::NetworkPrinters()) {
        if (!SameMac(printer.mac, wanted)) continue;
        if (forced != 0) return forced;
        standin::SimWrite(printer.section.c_str(), "IP", ip);
        standin::SimWrite(printer.section.c_str(), "Subnet", subnet);
        standin::SimWrite(printer.section.c_str(), "Gateway", gateway);
        return 0;
    }
    const standin::SnmpSettings settings = standin::ReadSnmpSettings();
    for (const standin::PrinterAnswer& printer : Sweep(false)) {
        if (!SameMac(printer.mac, wanted)) continue;
        if (forced != 0) return forced;
        // The printer will answer at its new address: it must be one we may send to.
        if (!standin::TargetAllowed(address, settings)) return ERROR_INVALID_PARAMETER;
        return standin::SetPrinterAddresses(printer.from, ip, subnet, gateway, settings);
    }
    return ERROR_NOT_FOUND;
}

// Looked up by Setup and never called.
STANDIN_EXPORT int WINAPI VerifyNetworkPrinter(const char* ip) {
    standin::CallLog("VerifyNetworkPrinter", {Arg(ip)});
    return 0;
}
