#pragma once
// The network printers' text rules: model identifiers, the model check of a description,
// the set-IP module's 65-byte printer records, the device-port list of the utility module,
// address texts. No platform header: the text core builds natively too.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace setup::net {

// Only this many model identifiers are used.
constexpr std::size_t kMaxModelIds = 10;

// NET_ID_STRING: split at commas, empty pieces skipped, each trimmed of blanks, tabs, double and
// single quotes at both ends; the first kMaxModelIds. `dropped` (optional) gets how many more
// there were.
std::vector<std::string> SplitModelIds(std::string_view text, std::size_t* dropped = nullptr);

// Every identifier (upper-cased) occurs in the description (upper-cased): "" when it does,
// else the first identifier that does not (as configured). No identifier matches everything.
// Walks double-byte characters as one unit.
bool DescriptionMatches(std::string_view description, const std::vector<std::string>& ids,
                        std::string* missing = nullptr);

// One printer record of the set-IP module.
constexpr std::size_t kRecordSize = 65;
constexpr std::size_t kRecordNameSize = 40;
constexpr std::size_t kShownNameSize = 20;

struct NetRecord {
    std::string name;     // at most its first kShownNameSize bytes, cut on a character boundary
    std::string fullName; // up to kRecordNameSize bytes (the record need not hold a NUL)
    unsigned char mac[6] = {};
    unsigned char ip[4] = {}, subnet[4] = {}, gateway[4] = {};
};

// Reads the record at `record` (exactly kRecordSize bytes).
NetRecord ReadRecord(const unsigned char* record);
// "%02X" per byte, no separators.
std::string MacText(const unsigned char mac[6]);
// "%d.%d.%d.%d".
std::string AddressText(const unsigned char address[4]);

// How many records a buffer of `capacity` entries may take, whatever count the module claims.
std::size_t RecordsToRead(long long claimed, std::size_t capacity);

// The port names of the utility module's buffer: NUL-terminated strings one after the other,
// NULs between them skipped, never read past `size`. At most `count` names.
std::vector<std::string> DevicePortNames(const char* buffer, std::size_t size, std::size_t count);

// A dotted IPv4 address text as a port or the network module may take it: four decimal parts
// 0..255, nothing before or after. " 10.0.0.1 ", "1.2.3" and "999.1.1.1" are refused.
bool IsIpAddressText(std::string_view text);

// A TCP/IP port name as the spooler may hold it: not empty, no ',' or '\\' (the spooler
// takes both as separators), at most 63 bytes.
bool IsPortNameText(std::string_view text);

// A configured message: each "%s" filled with the next value (none left: kept as written),
// "%%" a percent sign, anything else as written. The text comes from the medium and never
// reaches printf, so a "%d" or "%n" in it cannot read or write what is not there.
std::string FillMessage(std::string_view format, std::initializer_list<std::string> values);

}  // namespace setup::net
