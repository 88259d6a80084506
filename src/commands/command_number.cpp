/*
 * Turns command parameter text into the numbers that commands store or act on. ReadCommandNumber
 * hands the text to ParseNumber, and the two word functions map fixed words to small codes.
 */
#include "commands/command_number.h"

#include "commands/command_line.h"
#include "common/ansi_text.h"
#include "fileops/text_utils.h"

#include <string>

namespace setup::commands {

unsigned long ReadCommandNumber(std::string_view text) {
    return ParseNumber(std::string(text).c_str());
}

bool ReadRemoteFlag(std::string_view text) {
    // A decimal integer as atoi reads it: an optional sign and the digits that follow.
    std::string trimmed = Trim(text);
    // One leading sign is skipped, and the first non-digit ends the scan. Examples: " -05" is on,
    // "+0" is off and "0x5" is off.
    std::size_t pos = (!trimmed.empty() && (trimmed[0] == '+' || trimmed[0] == '-')) ? 1 : 0;
    for (; pos < trimmed.size() && trimmed[pos] >= '0' && trimmed[pos] <= '9'; ++pos) {
        if (trimmed[pos] != '0') return true;
    }
    return false;
}

unsigned long SetupTypeOfWord(std::string_view word) {
    if (text::EqualsNoCase(word, "INSTALL")) return 1;
    if (text::EqualsNoCase(word, "UNINST")) return 2;
    if (text::EqualsNoCase(word, "REINST")) return 3;
    return 0;
}

int CancelTypeOfWord(std::string_view word) {
    if (text::EqualsNoCase(word, "OK_CANCEL")) return 1;
    // An unknown word gives 0, the same code as RESUME_EXIT.
    if (text::EqualsNoCase(word, "NULL")) return 2;
    return 0;
}

}  // namespace setup::commands
