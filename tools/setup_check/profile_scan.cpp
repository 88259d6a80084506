/*
 * Turns the bytes of a profile (INI-style) file into sections of key lines, each tagged with its
 * file line number, plus a list of faults found along the way. Scan flags byte-order marks and
 * appends a line break. It then runs StripWithLines, which drops comments and keeps a line number
 * for every output byte, cuts the text at the first NUL and feeds each non-empty trimmed line to
 * AddLine. AddLine opens or reopens sections by folded name and records keys, and FindSection,
 * FindKey and LineOf look them up through the same folding.
 */
#include "profile_scan.h"

#include "common/ansi_text.h"
#include "profile/profile_parser.h"

namespace setup_check {
namespace {

bool IsBreak(char c) {
    return c == '\r' || c == '\n';
}
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Only spaces and tabs are trimmed; other whitespace stays.
std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// The comment pre-pass of the reader, keeping for each output byte the file line it came from.
struct Stripped {
    std::string text;
    std::vector<int> lineOf;
    bool openBlock = false;
    int openBlockLine = 0;
};

// Comment markers between double quotes are kept, with each quote toggling that state.
Stripped StripWithLines(std::string_view data) {
    Stripped out;
    out.text.reserve(data.size() + 2);
    out.lineOf.reserve(data.size() + 2);
    int line = 1;
    bool inQuotes = false;
    bool atLineStart = true;
    std::size_t read = 0;
    // "\r\n\r\n" advances line by 2, and so does "\r\r", yet the whole run yields a single output
    // break.
    auto skipBreaks = [&](std::size_t at) {
        while (at < data.size() && IsBreak(data[at])) {
            // CR LF is one break; a lone CR or LF is one too.
            if (data[at] == '\n' || at + 1 >= data.size() || data[at + 1] != '\n') ++line;
            ++at;
        }
        return at;
    };
    auto put = [&](char c) {
        out.text.push_back(c);
        out.lineOf.push_back(line);
    };
    while (read < data.size()) {
        const char c = data[read];
        const char next = read + 1 < data.size() ? data[read + 1] : '\0';
        // A line comment ends its line: text before it is closed with a break, and a comment alone
        // on a line leaves nothing behind.
        if (c == '/' && !inQuotes && next == '/') {
            read += 2;
            while (read < data.size() && !IsBreak(data[read])) ++read;
            if (!atLineStart) put('\n');
            read = skipBreaks(read);
            atLineStart = true;
        } else if (c == '/' && !inQuotes && next == '*') {
            const int opened = line;
            std::size_t at = read + 2;
            bool closed = false;
            while (at + 1 < data.size()) {
                if (data[at] == '*' && data[at + 1] == '/') {
                    closed = true;
                    break;
                }
                if (data[at] == '\n' || (data[at] == '\r' && data[at + 1] != '\n')) ++line;
                ++at;
            }
            if (!closed) {
                out.openBlock = true;
                out.openBlockLine = opened;
                break;
            }
            read = at + 2;
        } else if (IsBreak(c)) {
            put('\n');
            read = skipBreaks(read);
            atLineStart = true;
        } else {
            if (c == '"') inQuotes = !inQuotes;
            put(c);
            ++read;
            atLineStart = false;
        }
    }
    return out;
}

}  // namespace

// index_ and firstKey are keyed by this folding, so every lookup must fold the same way.
std::string FoldName(std::string_view text) {
    std::string folded(text);
    for (char& c : folded) c = setup::text::FoldAscii(c);
    return folded;
}

// Only Scan sets exists_, so a missing file is told apart from an empty one.
ScannedFile ScannedFile::Missing() {
    return ScannedFile{};
}

ScannedFile ScannedFile::Scan(std::string_view bytes) {
    ScannedFile file;
    file.exists_ = true;
    file.bytes_.assign(bytes);
    const auto byte = [&bytes](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    if (bytes.size() >= 2 && ((byte(0) == 0xFF && byte(1) == 0xFE) || (byte(0) == 0xFE && byte(1) == 0xFF))) {
        file.faults_.push_back({ScanFault::Utf16, 1, {}});
    } else if (bytes.size() >= 3 && byte(0) == 0xEF && byte(1) == 0xBB && byte(2) == 0xBF) {
        file.faults_.push_back({ScanFault::ByteOrderMark, 1, {}});
    }
    // The reader appends a line break to the data.
    std::string data(bytes);
    // The added break also closes a last line that had none, which the find below would otherwise
    // drop.
    data += "\r\n";
    Stripped stripped = StripWithLines(data);
    if (stripped.openBlock) file.faults_.push_back({ScanFault::OpenBlockComment, stripped.openBlockLine, {}});

    // A NUL ends the data; only lines finished by a break before it count.
    std::string_view text = stripped.text;
    // After the cut, a line with no '\n' before the NUL is not read.
    if (std::size_t nul = text.find('\0'); nul != std::string_view::npos) text = text.substr(0, nul);
    SCANNED_SECTION* current = nullptr;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t stop = text.find('\n', at);
        if (stop == std::string_view::npos) break;
        std::string_view raw = text.substr(at, stop - at);
        // The line of the first byte, so a line joined across a block comment reports where it
        // began.
        const int line = stripped.lineOf[at];
        at = stop + 1;
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        std::string_view trimmed = TrimBlanks(raw);
        // The first line over the limit ends the scan, and no line after it is read.
        if (trimmed.size() > setup::profile::kMaxLineBytes) {
            file.faults_.push_back({ScanFault::LongLine, line, {}});
            break;
        }
        if (trimmed.empty()) continue;
        file.AddLine(trimmed, line, current);
    }
    return file;
}

// current is null until the first accepted header and after a header longer than 255 bytes, so
// keys in those places are recorded as OutsideSection faults.
void ScannedFile::AddLine(std::string_view text, int line, SCANNED_SECTION*& current) {
    if (text.size() >= 2 && text.front() == '[' && text.back() == ']') {
        std::string_view name = setup::profile::TrimSectionName(text);
        if (name.size() > 255) {
            current = nullptr;
            return;
        }
        const std::string folded = FoldName(name);
        auto found = index_.find(folded);
        // A repeated header reopens the first section with that folded name: later keys append to
        // it, and repeatedAt notes each repeat.
        if (found != index_.end()) {
            current = &sections_[found->second];
            current->repeatedAt.push_back(line);
            return;
        }
        // Pointers into sections_ stay valid only until the next insertion: keep the index.
        index_.emplace(folded, sections_.size());
        sections_.push_back(SCANNED_SECTION{std::string(name), line, {}, {}, {}});
        current = &sections_.back();
        return;
    }
    // An unfinished header such as "[Setup" is flagged and then still read as a key line.
    if (text.front() == '[' && text.find(']') == std::string_view::npos)
        faults_.push_back({ScanFault::OpenHeader, line, std::string(text)});
    if (!current) {
        faults_.push_back({ScanFault::OutsideSection, line, std::string(text)});
        return;
    }
    SCANNED_LINE entry;
    entry.line = line;
    const std::size_t eq = text.find('=');
    if (eq == std::string_view::npos) {
        entry.key = std::string(text);
    } else {
        entry.key = std::string(TrimBlanks(text.substr(0, eq)));
        entry.value = std::string(TrimBlanks(text.substr(eq + 1)));
        entry.hasValue = true;
    }
    // emplace keeps an existing entry, so a key given twice is found at its first line while both
    // stay in lines. "a = b" gives key "a" and value "b"; "flag" has no value.
    current->firstKey.emplace(FoldName(entry.key), current->lines.size());
    current->lines.push_back(std::move(entry));
}

const SCANNED_SECTION* ScannedFile::FindSection(std::string_view name) const {
    auto found = index_.find(FoldName(setup::profile::TrimSectionName(name)));
    return found == index_.end() ? nullptr : &sections_[found->second];
}

const SCANNED_LINE* ScannedFile::FindKey(const SCANNED_SECTION* section, std::string_view key) const {
    if (!section) return nullptr;
    auto found = section->firstKey.find(FoldName(TrimBlanks(key)));
    return found == section->firstKey.end() ? nullptr : &section->lines[found->second];
}

// Gives the key's line when both are found, the header line when key is empty or absent, and 0
// when no section matches.
int ScannedFile::LineOf(std::string_view section, std::string_view key) const {
    const SCANNED_SECTION* found = FindSection(section);
    if (!found) return 0;
    if (!key.empty())
        if (const SCANNED_LINE* line = FindKey(found, key)) return line->line;
    return found->line;
}

}  // namespace setup_check
