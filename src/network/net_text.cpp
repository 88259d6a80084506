/*
 * Handles the text the network printer code reads and writes. It splits and trims the model
 * identifier list, checks a description for every identifier, and decodes the set-IP module's
 * fixed-offset records into NetRecord. It also turns MAC and address bytes into text and caps the
 * module-claimed counts to the buffers at hand. Further helpers walk the device-port buffer, check
 * IP and port name texts, and fill "%s" placeholders. Every loop that moves through text steps
 * over a lead byte and its follower as one character, so a follower byte is never taken for a
 * separator, a quote or a percent sign.
 */
#include "network/net_text.h"

#include "common/ansi_text.h"

#include <cstdio>

namespace setup::net {
namespace {

bool IsTrimmed(char c) { return c == ' ' || c == '\t' || c == '"' || c == '\''; }

// For example, `  "AB" ` becomes `AB`, and a piece made only of blanks and quotes becomes empty.
std::string_view TrimId(std::string_view piece) {
    std::size_t first = 0;
    while (first < piece.size() && IsTrimmed(piece[first])) ++first;
    // The end of the last character that is not trimmed, found walking from the front.
    std::size_t end = first, at = first;
    while (at < piece.size()) {
        // A lead byte in the last position has no follower and is treated as a single byte.
        bool wide = text::IsLeadByte(static_cast<unsigned char>(piece[at])) && at + 1 < piece.size();
        std::size_t next = at + (wide ? 2 : 1);
        // A double-byte character is never trimmed, so `end` moves past both of its bytes.
        if (wide || !IsTrimmed(piece[at])) end = next;
        at = next;
    }
    return piece.substr(first, end - first);
}

}  // namespace

std::vector<std::string> SplitModelIds(std::string_view text, std::size_t* dropped) {
    std::vector<std::string> ids;
    std::size_t extra = 0;
    std::size_t start = 0;
    // Using `<=` lets the piece after the last comma, or the whole text when there is no comma, be
    // handled too. For "A,,B" the pieces are "A", "" and "B", and the result is {"A","B"}. After
    // the last piece `start` is size+1 and the loop ends.
    while (start <= text.size()) {
        std::size_t comma = text::Find(text, ",", start);
        if (comma == std::string_view::npos) comma = text.size();
        std::string_view id = TrimId(text.substr(start, comma - start));
        if (!id.empty()) {
            // With 12 identifiers, the first 10 are kept and `dropped` receives 2.
            if (ids.size() < kMaxModelIds) ids.emplace_back(id);
            else ++extra;
        }
        start = comma + 1;
    }
    if (dropped) *dropped = extra;
    return ids;
}

bool DescriptionMatches(std::string_view description, const std::vector<std::string>& ids, std::string* missing) {
    std::string upper(description);
    text::UpperInPlace(upper);
    for (const std::string& id : ids) {
        std::string wanted = id;
        text::UpperInPlace(wanted);
        // This is a substring test on upper-cased copies, so "lj" in the list matches "HP
        // LaserJet". With no identifiers the loop is skipped and the result is true.
        if (text::Find(upper, wanted) == std::string::npos) {
            if (missing) *missing = id;
            return false;
        }
    }
    return true;
}

NetRecord ReadRecord(const unsigned char* record) {
    NetRecord result;
    // The name occupies bytes 7 to 46, the MAC 47 to 52, then IP 53 to 56, subnet 57 to 60 and
    // gateway 61 to 64, for 65 bytes in all. Bytes 0 to 6 are not read.
    const char* name = reinterpret_cast<const char*>(record + 7);
    std::size_t length = 0;
    while (length < kRecordNameSize && name[length] != '\0') ++length;
    result.fullName.assign(name, length);
    // WholeCharacterLength keeps a double-byte character from being split at the 20-byte limit.
    result.name = result.fullName.substr(0, text::WholeCharacterLength(result.fullName, kShownNameSize));
    for (int i = 0; i < 6; ++i) result.mac[i] = record[47 + i];
    for (int i = 0; i < 4; ++i) {
        result.ip[i] = record[53 + i];
        result.subnet[i] = record[57 + i];
        result.gateway[i] = record[61 + i];
    }
    return result;
}

std::string MacText(const unsigned char mac[6]) {
    // Twelve hex digits plus the NUL need 13 bytes.
    char text[13];
    std::snprintf(text, sizeof(text), "%02X%02X%02X%02X%02X%02X", mac[0], mac[1], mac[2], mac[3], mac[4], mac[5]);
    return text;
}

std::string AddressText(const unsigned char address[4]) {
    char text[16];
    std::snprintf(text, sizeof(text), "%d.%d.%d.%d", address[0], address[1], address[2], address[3]);
    return text;
}

std::size_t RecordsToRead(long long claimed, std::size_t capacity) {
    if (claimed <= 0) return 0;
    // A claim of 300 against a capacity of 276 gives 276; a claim of 0 or -1 gives 0.
    return static_cast<unsigned long long>(claimed) < capacity ? static_cast<std::size_t>(claimed) : capacity;
}

std::vector<std::string> DevicePortNames(const char* buffer, std::size_t size, std::size_t count) {
    std::vector<std::string> names;
    std::size_t at = 0;
    // For "A\0\0B\0" with size 5 and a count of 5, the result is {"A","B"}. Runs of NULs are
    // skipped rather than read as empty names.
    while (names.size() < count && at < size) {
        std::size_t end = at;
        while (end < size && buffer[end] != '\0') ++end;
        names.emplace_back(buffer + at, end - at);
        at = end;
        while (at < size && buffer[at] == '\0') ++at;
    }
    return names;
}

bool IsIpAddressText(std::string_view text) {
    std::size_t i = 0;
    for (int part = 0; part < 4; ++part) {
        if (part > 0) {
            if (i >= text.size() || text[i] != '.') return false;
            ++i;
        }
        unsigned value = 0;
        int digits = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            value = value * 10 + static_cast<unsigned>(text[i] - '0');
            // More than three digits is refused, so "0001" fails but "010" passes. This also keeps
            // `value` at 999 or less before the 255 check.
            if (++digits > 3) return false;
            ++i;
        }
        if (digits == 0 || value > 255) return false;
    }
    return i == text.size();
}

bool IsPortNameText(std::string_view text) {
    if (text.empty() || text.size() > 63) return false;
    std::size_t i = 0;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The follower of a double-byte character can equal '\\' in some code pages, so the pair
        // is skipped before the separator test.
        if (text::IsLeadByte(c) && i + 1 < text.size()) {
            i += 2;
            continue;
        }
        // Control characters below 0x20 are refused along with the two separators.
        if (c == ',' || c == '\\' || c < 0x20) return false;
        ++i;
    }
    return true;
}

// The "%s" of a configured format filled in order; "%%" is a percent sign and anything else is
// kept as written (the format comes from the medium and never reaches printf).
std::string FillMessage(std::string_view format, std::initializer_list<std::string> values) {
    // For "%s of %s%%" with values {"2","5"}, the result is "2 of 5%". With only {"2"}, the second
    // "%s" stays as written.
    std::string result;
    auto next = values.begin();
    std::size_t i = 0;
    while (i < format.size()) {
        const unsigned char c = static_cast<unsigned char>(format[i]);
        // Copying a lead byte with its follower means a '%' right after a lead byte is never read
        // as a conversion.
        if (text::IsLeadByte(c) && i + 1 < format.size()) {
            result.append(format, i, 2);
            i += 2;
            continue;
        }
        if (c == '%' && i + 1 < format.size() && format[i + 1] == '%') {
            result += '%';
            i += 2;
            continue;
        }
        if (c == '%' && i + 1 < format.size() && format[i + 1] == 's' && next != values.end()) {
            result += *next++;
            i += 2;
            continue;
        }
        result += static_cast<char>(c);
        ++i;
    }
    return result;
}

}  // namespace setup::net
