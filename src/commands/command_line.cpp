/*
 * Implements the command-line text rules. ParseCommandLine takes the key with LineKey, splits
 * LineValue with SplitCommaList and keeps the first kLineParamCount pieces, and Trim does the
 * trimming underneath every split. SplitNulList and RestoreBackslashPairs work on whole-section
 * buffers. IsCommandTarget tells a CT_ target from a page.
 */
#include "commands/command_line.h"

#include "common/ansi_text.h"

#include <cstring>

namespace setup::commands {

std::string Trim(std::string_view text, std::string_view chars) {
    std::size_t first = text.find_first_not_of(chars);
    // Text that is empty or made only of `chars` becomes empty, so "  \t" gives "".
    if (first == std::string_view::npos) return {};
    std::size_t last = text.find_last_not_of(chars);
    return std::string(text.substr(first, last - first + 1));
}

std::vector<std::string> SplitCommaList(std::string_view text, std::string_view chars) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    // The `<=` gives the text after the last comma its turn. For example, "a,,b" gives {"a","b"},
    // "a, " gives {"a",""} and empty text gives no pieces.
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        std::size_t end = comma == std::string_view::npos ? text.size() : comma;
        if (end > start) pieces.push_back(Trim(text.substr(start, end - start), chars));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return pieces;
}

std::string LineKey(std::string_view line) {
    // Without an "=", find returns npos and the whole line becomes the key.
    return Trim(line.substr(0, line.find('=')));
}

std::string LineValue(std::string_view line) {
    std::size_t equals = line.find('=');
    return equals == std::string_view::npos ? std::string() : std::string(line.substr(equals + 1));
}

CMD_INFO ParseCommandLine(std::string_view line) {
    CMD_INFO record;
    record.type = LineKey(line);
    // A bare type leaves all three parameters empty.
    if (line.find('=') == std::string_view::npos) return record;
    std::vector<std::string> pieces = SplitCommaList(LineValue(line));
    // For example, "CT_X = a,,b , c, d" gives a, b and c, and d is dropped.
    for (std::size_t i = 0; i < pieces.size() && i < kLineParamCount; ++i) record.params[i] = std::move(pieces[i]);
    return record;
}

std::size_t CountLineParameters(std::string_view line) {
    if (line.find('=') == std::string_view::npos) return 0;
    // Pieces beyond the third are counted too, so "T = a,b,c,d" gives 4.
    return SplitCommaList(LineValue(line)).size();
}

std::vector<std::string> SplitNulList(const char* buffer, std::size_t size) {
    std::vector<std::string> lines;
    if (buffer == nullptr) return lines;
    std::size_t pos = 0;
    // The walk stops at an empty string (the double NUL) or at `size`. strnlen keeps an
    // unterminated last line inside the buffer, and pos then passes size, which ends the loop.
    while (pos < size && buffer[pos] != '\0') {
        std::size_t length = strnlen(buffer + pos, size - pos);
        lines.emplace_back(buffer + pos, length);
        pos += length + 1;
    }
    return lines;
}

void RestoreBackslashPairs(std::string& line) {
    std::string restored;
    restored.reserve(line.size());
    for (char c : line) {
        if (c == '\r') {
            // For example, a LF byte left from ".\data\new.txt" becomes a backslash followed by n
            // again.
            restored += "\\r";
        } else if (c == '\n') {
            restored += "\\n";
        } else {
            restored += c;
        }
    }
    line.swap(restored);
}

bool IsCommandTarget(std::string_view text) {
    // "ct_exe" counts as a command target, and "CT" does not because it is shorter than three
    // characters.
    return text.size() >= 3 && text::EqualsNoCase(text.substr(0, 3), "CT_");
}

}  // namespace setup::commands
