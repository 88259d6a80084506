// Printer discovery: the maker's printers on the network (set-IP module, each checked for the
// model) and this model's printers connected to the computer (utility module).
#include "network/net_printer.h"

#include "common/log.h"
#include "environment/global.h"
#include "network/net_text.h"

#include <exception>
#include <new>
#include <vector>

namespace {

// These are extra entries beyond twice the module's count, which leaves room for both lists if the
// network count grows between the two calls.
constexpr int kSpareEntries = 256;
// The buffer the utility module writes device port names into. DevicePortNames never reads past
// its size.
constexpr unsigned long kPortBufferSize = 16384;
// A port count above this value is rejected as not believable.
constexpr unsigned long kMaxLocalPorts = 255;

void CopyText(char (&field)[260], const std::string& text) {
    // Text is cut to fit the 259 characters before the terminating NUL.
    std::size_t n = text.size() < sizeof(field) - 1 ? text.size() : sizeof(field) - 1;
    text.copy(field, n);
    field[n] = '\0';
}

}  // namespace

// Each call clears the previous results first. The firewall is stopped only for the search, and
// StopFirewall(false) runs only when the first call returned true, whether the search succeeded or
// threw.
bool CMyNetPrinter::SearchPrinters() {
    foundList_.clear();
    foundMatch_ = false;
    networkCount_ = 0;
    totalCount_ = 0;
    const bool stopped = StopFirewall(true);
    bool found = false;
    try {
        int count = GetNetworkPrinters(nullptr, 0);
        // A count of 10 gives 2*10+256 = 276 entries; a count of 0 or less gives 256, which leaves
        // room for local printers.
        int capacity = count > 0 ? 2 * count + kSpareEntries : kSpareEntries;
        foundList_.resize(static_cast<std::size_t>(capacity));
        // Network printers fill the list from index 0, so local printers start at networkCount_.
        if (count > 0) networkCount_ = GetNetworkPrinters(foundList_.data(), capacity);
        totalCount_ = networkCount_;
        // Local printers are skipped for a remote install; they are appended after the network
        // entries and share the same capacity.
        if (!global_.RemoteInstall()) totalCount_ += GetLocalPrinters(foundList_.data(), networkCount_, capacity);
        // This shrinks the list to only the entries that were filled.
        foundList_.resize(static_cast<std::size_t>(totalCount_));
        found = totalCount_ > 0;
    } catch (const std::bad_alloc&) {
        foundList_.clear();
        networkCount_ = 0;
        totalCount_ = 0;
        LogWrite("Search printers: out of memory");
    } catch (...) {
        foundList_.clear();
        networkCount_ = 0;
        totalCount_ = 0;
        LogWrite("GPF occurred in SearchPrinter");
    }
    if (stopped) StopFirewall(false);
    return found;
}

int CMyNetPrinter::GetNetworkPrinters(FOUND_PRINTER* list, int capacity) {
    const CExternalFnt& modules = global_.Modules();
    try {
        if (!list) {
            unsigned long size = 0;
            int count = 0;
            int result = modules.GetNetPrinter(nullptr, &size, &count);
            // This is the sizing call with no buffer; a result of 1 or a negative count means no
            // printers.
            return (result == 1 || count < 0) ? 0 : count;
        }
        if (capacity <= 0) return 0;
        // There are 65 bytes per entry, so a capacity of 276 reserves 17940 zeroed bytes.
        std::vector<unsigned char> records(static_cast<std::size_t>(capacity) * setup::net::kRecordSize, 0);
        unsigned long size = static_cast<unsigned long>(records.size());
        int count = 0;
        if (modules.GetNetPrinter(records.data(), &size, &count) != 0) return 0;
        LogWrite("Get Set IP Printer list success [%d]", capacity);
        // The module's count is not trusted beyond the buffer it was given.
        const std::size_t n = setup::net::RecordsToRead(count, static_cast<std::size_t>(capacity));
        if (static_cast<long long>(n) != count)
            LogWrite("Set IP printer list: the module reported %d printers for room of %d", count, capacity);
        for (std::size_t i = 0; i < n; ++i) {
            const setup::net::NetRecord record = setup::net::ReadRecord(&records[i * setup::net::kRecordSize]);
            LogWrite("Main ==> Printer %02d = %20s,(%02X%02X%02X%02X%02X%02X),(%3d.%3d.%3d.%3d),(%3d.%3d.%3d.%3d),"
                     "(%3d,%3d,%3d,%3d)",
                     static_cast<int>(i), record.fullName.c_str(), record.mac[0], record.mac[1], record.mac[2],
                     record.mac[3], record.mac[4], record.mac[5], record.ip[0], record.ip[1], record.ip[2],
                     record.ip[3], record.subnet[0], record.subnet[1], record.subnet[2], record.subnet[3],
                     record.gateway[0], record.gateway[1], record.gateway[2], record.gateway[3]);
            FOUND_PRINTER& entry = list[i];
            CopyText(entry.mac, setup::net::MacText(record.mac));
            CopyText(entry.address, setup::net::AddressText(record.ip));
            CopyText(entry.subnet, setup::net::AddressText(record.subnet));
            CopyText(entry.gateway, setup::net::AddressText(record.gateway));
            CopyText(entry.name, record.name);
            // An entry is marked as matching when CheckIp returns 0 for its address. One match is
            // enough to set foundMatch_.
            entry.isMatched = CheckIp(entry.address) == 0 ? 1 : 0;
            if (entry.isMatched) foundMatch_ = true;
            entry.isNetwork = 1;
        }
        return static_cast<int>(n);
    } catch (...) {
        LogWrite("\r\n GPF occurred in Search Network Printer \r\n");
        return 0;
    }
}

int CMyNetPrinter::GetLocalPrinters(FOUND_PRINTER* list, int first, int capacity) {
    // `first` must be a free index inside the list, or nothing is added.
    if (!list || first < 0 || first >= capacity) return 0;
    try {
        std::vector<char> ports(kPortBufferSize, '\0');
        unsigned long count = 0;
        global_.Modules().GetDevicePort(global_.Manufacturer().c_str(), global_.Model().c_str(),
                                        global_.VidPid().c_str(), ports.data(), &count);
        LogWrite("Num Of Local Printer = %d", static_cast<int>(count));
        // The module's count must be between 1 and 255 before the buffer is read.
        if (count < 1 || count > kMaxLocalPorts) return 0;
        const std::string name = global_.Manufacturer() + " " + global_.Model();
        int filled = 0;
        for (const std::string& port : setup::net::DevicePortNames(ports.data(), ports.size(), count)) {
            // Stops adding once the list is full, even if more names remain.
            if (first + filled >= capacity) break;
            FOUND_PRINTER& entry = list[first + filled];
            CopyText(entry.name, name);
            CopyText(entry.address, port);
            // Every local port found by the utility module counts as this model, so no model check
            // is made.
            entry.isMatched = 1;
            entry.isNetwork = 0;
            LogWrite("%s", port.c_str());
            ++filled;
        }
        return filled;
    } catch (...) {
        LogWrite("\r\n GPF occurred in Search Local Printer \r\n");
        return 0;
    }
}
