/*
 * Builds SNMP requests for printer objects, sends them through Exchange, and turns the answers
 * into printer records, a description text or a Win32 error code. SweepPrinters asks all targets
 * (or a broadcast) for seven objects in one get request and keeps only answers that carry a valid
 * MAC and address. AskDescription asks one address for a single description object.
 * SetPrinterAddresses writes subnet, gateway and address in one set request. Find and
 * AddressObject read values by object name out of an answer's bindings.
 */
#include "printer_agent.h"

#include "standin.h"

#include <windows.h>

namespace standin {
namespace {

const snmp::Oid kSysDescr{1, 3, 6, 1, 2, 1, 1, 1, 0};
const snmp::Oid kSysName{1, 3, 6, 1, 2, 1, 1, 5, 0};
const snmp::Oid kPrinterIp{1, 3, 6, 1, 4, 1, 59999, 1, 1, 0};
const snmp::Oid kPrinterSubnet{1, 3, 6, 1, 4, 1, 59999, 1, 2, 0};
const snmp::Oid kPrinterGateway{1, 3, 6, 1, 4, 1, 59999, 1, 3, 0};
const snmp::Oid kPrinterMac{1, 3, 6, 1, 4, 1, 59999, 1, 4, 0};
const snmp::Oid kPrinterDescription{1, 3, 6, 1, 4, 1, 59999, 1, 5, 0};

// Each name is bound to an empty value, in the order given.
snmp::Message Question(snmp::PduType type, const std::vector<snmp::Oid>& names) {
    snmp::Message message;
    message.type = type;
    for (const snmp::Oid& name : names) message.bindings.push_back({name, {}});
    return message;
}

// The value the agent gave for the name; empty for a missing object or an exception.
std::string Find(const std::vector<snmp::VarBind>& bindings, const snmp::Oid& name) {
    // The first binding with the name wins, so a later duplicate is ignored.
    for (const snmp::VarBind& binding : bindings)
        if (binding.name == name) return snmp::ValueText(binding.value);
    return {};
}

// An address object holds either an IpAddress or the text "a.b.c.d".
std::string AddressObject(const std::vector<snmp::VarBind>& bindings, const snmp::Oid& name) {
    std::string text = Find(bindings, name);
    std::uint32_t address = 0;
    // The text itself is returned when it parses, so "a.b.c.d" passes through unchanged.
    return ParseAddress(text, address) ? text : std::string();
}

}  // namespace

bool NormaliseMac(const std::string& text, std::string& mac) {
    static const char kHex[] = "0123456789ABCDEF";
    mac.clear();
    // Any six-character value is read as raw bytes, even one that looks like text: bytes 0x00 0x1A
    // 0x2B 0x3C 0x4D 0x5E give "001A2B3C4D5E".
    if (text.size() == 6) {
        for (unsigned char byte : text) {
            mac += kHex[byte >> 4];
            mac += kHex[byte & 15];
        }
        return true;
    }
    // Otherwise ':' and '-' are skipped and hex digits are uppercased, so "00-1a-2b-3c-4d-5e"
    // gives "001A2B3C4D5E". Any other character fails, and so does a result that is not 12 digits
    // long, such as "1:2:3".
    for (char c : text) {
        if (c == ':' || c == '-') continue;
        if (c >= '0' && c <= '9') mac += c;
        else if (c >= 'a' && c <= 'f') mac += static_cast<char>(c - 'a' + 'A');
        else if (c >= 'A' && c <= 'F') mac += c;
        else return false;
    }
    return mac.size() == 12;
}

std::vector<PrinterAnswer> SweepPrinters(const SnmpSettings& settings) {
    std::vector<PrinterAnswer> printers;
    // With no targets and no broadcast, nothing is sent and the list stays empty.
    if (settings.targets.empty() && !settings.broadcast) return printers;
    snmp::Message question = Question(snmp::PduType::kGetRequest,
                                      {kSysName, kPrinterIp, kPrinterSubnet, kPrinterGateway, kPrinterMac, kSysDescr,
                                       kPrinterDescription});
    for (SnmpAnswer& answer : Exchange(settings.targets, question, settings)) {
        // An answer with a nonzero error status is dropped whole.
        if (answer.errorStatus != 0) continue;
        PrinterAnswer printer;
        printer.from = answer.from;
        printer.name = Find(answer.bindings, kSysName);
        printer.ip = AddressObject(answer.bindings, kPrinterIp);
        printer.subnet = AddressObject(answer.bindings, kPrinterSubnet);
        printer.gateway = AddressObject(answer.bindings, kPrinterGateway);
        printer.publicDescription = Find(answer.bindings, kSysDescr);
        printer.printerDescription = Find(answer.bindings, kPrinterDescription);
        // An agent without the printer's objects is some other device: not a printer of ours.
        if (!NormaliseMac(Find(answer.bindings, kPrinterMac), printer.mac) || printer.ip.empty()) {
            CallLog("SnmpNotAPrinter", {AddressText(answer.from.address)});
            continue;
        }
        printers.push_back(std::move(printer));
    }
    return printers;
}

bool AskDescription(std::uint32_t address, bool usePublicOid, const SnmpSettings& settings,
                    std::string& description) {
    const snmp::Oid& name = usePublicOid ? kSysDescr : kPrinterDescription;
    std::vector<SnmpAnswer> answers =
        Exchange({TargetFor(address, settings)}, Question(snmp::PduType::kGetRequest, {name}), settings);
    // Only the first answer counts, and description is left untouched on every failure.
    if (answers.empty() || answers.front().errorStatus != 0) return false;
    for (const snmp::VarBind& binding : answers.front().bindings) {
        if (binding.name != name) continue;
        // A value of any other kind is a failure, not an empty description.
        if (binding.value.kind != snmp::ValueKind::kOctets) return false;
        description = binding.value.octets;
        return true;
    }
    return false;
}

unsigned long SetPrinterAddresses(const SnmpTarget& target, const std::string& ip, const std::string& subnet,
                                  const std::string& gateway, const SnmpSettings& settings) {
    snmp::Message request;
    request.type = snmp::PduType::kSetRequest;
    // The address last: the printer moves once it has taken it.
    request.bindings.push_back({kPrinterSubnet, snmp::OctetsValue(subnet)});
    request.bindings.push_back({kPrinterGateway, snmp::OctetsValue(gateway)});
    request.bindings.push_back({kPrinterIp, snmp::OctetsValue(ip)});
    std::vector<SnmpAnswer> answers = Exchange({target}, request, settings);
    // No answer gives ERROR_TIMEOUT, a refusal gives ERROR_ACCESS_DENIED (logged with its status),
    // and success gives 0.
    if (answers.empty()) return ERROR_TIMEOUT;
    if (answers.front().errorStatus != 0) {
        CallLog("SnmpSetRefused", {AddressText(target.address), Arg(static_cast<long>(answers.front().errorStatus))});
        return ERROR_ACCESS_DENIED;
    }
    return 0;
}

}  // namespace standin
