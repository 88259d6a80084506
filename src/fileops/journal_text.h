#pragma once
// The text of the record journal: entries the uninstall record is about to get, written to a
// file before the objects they name are created, so a run ended at any moment (a power cut
// included, where the registry loses what it had not saved) leaves its next run a list of what
// it may have made.
//
// One line per entry after a header line:
//   "<checksum> <kind> <record key>\t<text>\n"
// The checksum is FNV-1a (32 bits, 8 lowercase hex digits) of everything after it on the line
// but the newline; "%", tab, CR and LF in the key or text are written as "%25", "%09", "%0D",
// "%0A". A line that is cut short (no newline: the write was under way) or whose checksum does
// not match (a torn sector) is skipped, never half read.
#include <string>
#include <string_view>
#include <vector>

namespace setup::journal {

struct Entry {
    std::string recordKey;
    int kind = 0;
    std::string text;
    bool operator==(const Entry&) const = default;
};

struct Parsed {
    std::vector<Entry> entries;
    std::size_t rejected = 0;  // lines cut short, torn or not of this format
    bool known = false;        // the header names this format
};

extern const char kHeader[];  // the first line, newline included

// The line of one entry, newline included. Kinds are written as numbers; the reader checks
// them against `kindCount`.
std::string EntryLine(const Entry& entry);
Parsed Parse(std::string_view text, int kindCount);

}  // namespace setup::journal
