/*
 * Turns uninstall-record entries into checksummed journal lines and reads such text back.
 * EntryLine escapes the key and text, prefixes the kind and puts the checksum of that body in
 * front. Parse checks the header first, then splits the rest at newlines. Each line is accepted
 * only when its checksum, kind range and escapes all hold; any other line is counted as rejected
 * and skipped, and parsing goes on with the next line.
 */
#include "fileops/journal_text.h"

#include <charconv>
#include <cstdint>

namespace setup::journal {

// Parse compares this byte for byte with the start of the text, so changing it makes every older
// journal count as not of this format.
const char kHeader[] = "Setup record journal 1\n";

namespace {

std::uint32_t Checksum(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

constexpr char kHex[] = "0123456789abcdef";
constexpr char kUpperHex[] = "0123456789ABCDEF";

// Only the four characters that would break the line or the escaping are hex-encoded; "50%\tx"
// becomes "50%25%09x".
std::string Escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '%' || c == '\t' || c == '\r' || c == '\n') {
            unsigned char byte = static_cast<unsigned char>(c);
            out += '%';
            out += kUpperHex[byte >> 4];
            out += kUpperHex[byte & 15];
        } else {
            out += c;
        }
    }
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Only the four escapes the writer makes are read back; anything else makes the line unreadable.
bool Unescape(std::string_view text, std::string& out) {
    out.clear();
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // An escape needs two more characters after the "%", so a trailing "%2" makes the line
        // unreadable.
        if (i + 2 >= text.size()) return false;
        int high = HexDigit(text[i + 1]), low = HexDigit(text[i + 2]);
        if (high < 0 || low < 0) return false;
        char c = static_cast<char>(high * 16 + low);
        // Lowercase hex is accepted, but any decoded byte other than the four the writer escapes
        // is refused.
        if (c != '%' && c != '\t' && c != '\r' && c != '\n') return false;
        out += c;
        i += 2;
    }
    return true;
}

std::string ChecksumText(std::uint32_t sum) {
    std::string text(8, '0');
    // Writes the lowest nibble into the last position, so 0x1a2b becomes "00001a2b"; the lowercase
    // digits must match EntryLine's output exactly because ParseLine compares text, not numbers.
    for (int i = 7; i >= 0; --i, sum >>= 4) text[i] = kHex[sum & 15];
    return text;
}

bool ParseLine(std::string_view line, int kindCount, Entry& entry) {
    // Eight checksum digits, one space and at least one body character.
    if (line.size() < 10 || line[8] != ' ') return false;
    std::string_view body = line.substr(9);
    if (ChecksumText(Checksum(body)) != line.substr(0, 8)) return false;
    std::size_t space = body.find(' ');
    if (space == std::string_view::npos || space == 0) return false;
    int kind = -1;
    auto [end, error] = std::from_chars(body.data(), body.data() + space, kind);
    // from_chars stops at the first non-digit, so "3x" leaves end short of the space and is
    // rejected, as is a kind outside 0..kindCount-1.
    if (error != std::errc() || end != body.data() + space || kind < 0 || kind >= kindCount) return false;
    std::string_view rest = body.substr(space + 1);
    std::size_t tab = rest.find('\t');
    if (tab == std::string_view::npos) return false;
    entry.kind = kind;
    // An entry with an empty key or empty text is rejected even when its checksum matches.
    return Unescape(rest.substr(0, tab), entry.recordKey) && Unescape(rest.substr(tab + 1), entry.text) &&
           !entry.recordKey.empty() && !entry.text.empty();
}

}  // namespace

std::string EntryLine(const Entry& entry) {
    std::string body = std::to_string(entry.kind) + " " + Escaped(entry.recordKey) + "\t" + Escaped(entry.text);
    return ChecksumText(Checksum(body)) + " " + body + "\n";
}

Parsed Parse(std::string_view text, int kindCount) {
    Parsed parsed;
    std::string_view header(kHeader);
    if (text.substr(0, header.size()) != header) {
        // With no header, a non-empty text counts as one rejected line and known stays false;
        // empty text has nothing rejected.
        parsed.rejected = text.empty() ? 0 : 1;
        return parsed;
    }
    parsed.known = true;
    text.remove_prefix(header.size());
    while (!text.empty()) {
        std::size_t newline = text.find('\n');
        if (newline == std::string_view::npos) {  // the last write did not finish
            ++parsed.rejected;
            break;
        }
        Entry entry;
        if (ParseLine(text.substr(0, newline), kindCount, entry)) parsed.entries.push_back(std::move(entry));
        else ++parsed.rejected;
        text.remove_prefix(newline + 1);
    }
    return parsed;
}

}  // namespace setup::journal
