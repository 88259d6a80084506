/*
 * Parses one line of a copy or delete section into a COPY_LINE or DELETE_LINE for the caller to
 * act on. Copy keys must match exactly, but delete keys are upper-cased and searched, so a key
 * "DELETE_FILE" counts as a file line. Copy options all use the same digit rule as remote-install
 * flags.
 */
#include "commands/file_section.h"

#include "commands/command_line.h"
#include "common/ansi_text.h"

#include <vector>

namespace setup::commands {
namespace {

// 0 or text switches an option off; any other number leaves it on.
bool OptionOn(const std::string& piece) {
    // Examples: "1" is on, while "0", "00", "no" and "" are all off.
    std::size_t pos = (!piece.empty() && (piece[0] == '+' || piece[0] == '-')) ? 1 : 0;
    for (; pos < piece.size() && piece[pos] >= '0' && piece[pos] <= '9'; ++pos) {
        if (piece[pos] != '0') return true;
    }
    return false;
}

}  // namespace

COPY_LINE ParseCopyLine(std::string_view line) {
    COPY_LINE copy;
    std::string key = LineKey(line);
    if (text::EqualsNoCase(key, "FILE")) {
        copy.kind = FileLineKind::kFile;
    } else if (text::EqualsNoCase(key, "DIRECTORY")) {
        copy.kind = FileLineKind::kDirectory;
    } else {
        return copy;
    }
    // Quotes are trimmed only after splitting, so a comma inside quotes still splits. For example,
    // "\"a,b\"" gives the pieces "a" and "b".
    std::vector<std::string> pieces = SplitCommaList(Trim(LineValue(line), kBlanks));
    if (pieces.size() > 0) copy.source = Trim(pieces[0], kBlanksAndQuotes);
    if (pieces.size() > 1) copy.destination = Trim(pieces[1], kBlanksAndQuotes);
    if (copy.kind == FileLineKind::kFile) {
        // Either option can turn `record` off, and neither can turn it back on. For example, "FILE
        // = x, y, 1, 0" gives false, and "FILE = x, y, , 1" also gives false because the blank
        // piece reads as off.
        if (pieces.size() > 2 && !OptionOn(pieces[2])) copy.record = false;
        if (pieces.size() > 3 && !OptionOn(pieces[3])) copy.record = false;
    } else {
        if (pieces.size() > 2) copy.subdirectories = OptionOn(pieces[2]);
        if (pieces.size() > 3) copy.record = OptionOn(pieces[3]);
    }
    return copy;
}

DELETE_LINE ParseDeleteLine(std::string_view line) {
    DELETE_LINE entry;
    std::string key = LineKey(line);
    text::UpperInPlace(key);
    // "FILE" is searched first, so a key containing both words deletes a file.
    if (text::Find(key, "FILE") != std::string::npos) {
        entry.kind = FileLineKind::kFile;
    } else if (text::Find(key, "DIRECTORY") != std::string::npos) {
        entry.kind = FileLineKind::kDirectory;
    } else {
        return entry;
    }
    // Unlike copy lines, the path keeps any double quotes.
    entry.path = Trim(LineValue(line), kBlanks);
    return entry;
}

}  // namespace setup::commands
