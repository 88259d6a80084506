#pragma once
// A line-aware reading of one profile file, following the reader's syntax exactly (comment
// pre-pass, line reader, headers) but keeping where each section and key stands in the file,
// and the faults of the text that the reader passes over silently.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace setup_check {

struct SCANNED_LINE {
    int line = 0;
    std::string key;    // trimmed; the whole line when it has no "="
    std::string value;  // trimmed; empty without "="
    bool hasValue = false;
};

struct SCANNED_SECTION {
    std::string name;                                       // as the reader keeps it (brackets, quotes, blanks trimmed)
    int line = 0;                                           // the first header
    std::vector<int> repeatedAt;                            // later headers of the same name (merged)
    std::vector<SCANNED_LINE> lines;                        // all blocks, in file order
    std::unordered_map<std::string, std::size_t> firstKey;  // folded key -> its first line
};

enum class ScanFault {
    OutsideSection,    // a line before the first header
    OpenHeader,        // "[name" without "]"
    ByteOrderMark,     // UTF-8 mark
    Utf16,             // UTF-16 mark
    LongLine,          // over 4095 bytes: the rest is dropped
    OpenBlockComment,  // "/*" never closed: the rest is dropped
};

struct SCAN_FAULT {
    ScanFault fault;
    int line = 0;
    std::string text;
};

class ScannedFile {
public:
    // Scans the bytes of a file; `exists` false makes an empty file that was not there.
    static ScannedFile Scan(std::string_view bytes);
    static ScannedFile Missing();

    bool Exists() const { return exists_; }
    const std::string& Bytes() const { return bytes_; }
    const std::vector<SCANNED_SECTION>& Sections() const { return sections_; }
    const std::vector<SCAN_FAULT>& Faults() const { return faults_; }
    // Case-insensitive, null when absent.
    const SCANNED_SECTION* FindSection(std::string_view name) const;
    // The first line of `key` in the section (case-insensitive), null when absent.
    const SCANNED_LINE* FindKey(const SCANNED_SECTION* section, std::string_view key) const;
    // Line of the key, else of the section header, else 0.
    int LineOf(std::string_view section, std::string_view key = {}) const;

private:
    void AddLine(std::string_view text, int line, SCANNED_SECTION*& current);

    bool exists_ = false;
    std::string bytes_;
    std::vector<SCANNED_SECTION> sections_;
    std::unordered_map<std::string, std::size_t> index_;  // folded name -> sections_
    std::vector<SCAN_FAULT> faults_;
};

// Upper-cased copy of ASCII letters, the fold used for the scan's indexes.
std::string FoldName(std::string_view text);

}  // namespace setup_check
