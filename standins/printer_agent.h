#pragma once
// What a printer's SNMP agent tells the stand-ins, in the objects the test agents serve:
// the public system description and name, and the stand-in printer's own objects (its
// addresses, MAC and printer-specific description). The layout is documented in README.md.
#include "snmp_transport.h"

#include <string>
#include <vector>

namespace standin {

struct PrinterAnswer {
    SnmpTarget from;
    std::string name, mac, ip, subnet, gateway;
    std::string publicDescription, printerDescription;
};

// Asks every configured target at once (one request each) and keeps the printers that answered
// with the objects a record needs. The descriptions come with it, so a later question about one
// printer can be answered from this sweep (SweepCache).
std::vector<PrinterAnswer> SweepPrinters(const SnmpSettings& settings);

// The description of the printer at the address: the public object, or the printer-specific one.
// False when it does not answer or the address may not be asked.
bool AskDescription(std::uint32_t address, bool usePublicOid, const SnmpSettings& settings,
                    std::string& description);

// Writes new addresses into the printer's writable address objects. 0 on success, else a
// system error code (ERROR_TIMEOUT when it did not answer, ERROR_ACCESS_DENIED when it refused).
unsigned long SetPrinterAddresses(const SnmpTarget& target, const std::string& ip, const std::string& subnet,
                                  const std::string& gateway, const SnmpSettings& settings);

// 12 upper-case hexadecimal digits from "0012ab34cd56", "00:12:AB:..." or six raw bytes.
bool NormaliseMac(const std::string& text, std::string& mac);

}  // namespace standin
