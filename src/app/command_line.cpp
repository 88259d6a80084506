/*
 * The line is cut into tokens at every "/" and "-", and each token is applied in order to a
 * COMMAND_LINE that starts from its defaults, so a later run-mode letter overrides an earlier one.
 * Separators inside a value cut it too: "/Ac:/x" gives the tokens "Ac:" and "x".
 */
#include "app/command_line.h"

#include "profile/profile.h"

namespace {

bool IsTrimmed(char c) { return c == ' ' || c == '\t' || c == '"'; }

std::string Trimmed(std::string_view text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && IsTrimmed(text[first])) ++first;
    while (last > first && IsTrimmed(text[last - 1])) --last;
    return std::string(text.substr(first, last - first));
}

void ApplyToken(std::string_view token, COMMAND_LINE& line) {
    // A token may start with blanks left over from the separator ("/S /U").
    std::size_t start = 0;
    while (start < token.size() && (token[start] == ' ' || token[start] == '\t')) ++start;
    if (start >= token.size()) return;
    char letter = token[start];
    // Everything after the letter, trimmed, becomes the value, so "/A \"C:\\Dir\" " yields C:\Dir.
    std::string value = Trimmed(token.substr(start + 1));
    switch (letter) {
    case 'A': case 'a':
        line.destinationGiven = true;
        line.destination = value;
        break;
    case 'D': case 'd': line.runMode = kRunDeleteAll; break;
    case 'L': case 'l':
        line.languageGiven = true;
        // The number is cut to 16 bits, so high bits given in the text are dropped.
        line.language = static_cast<unsigned short>(CProfile::StringToDword(value.c_str()));
        break;
    case 'R': case 'r': line.runMode = kRunReinstall; break;
    case 'S': case 's': line.silent = true; break;
    case 'U': case 'u': line.runMode = kRunUninstall; break;
    default: break;
    }
}

}  // namespace

COMMAND_LINE ParseCommandLine(std::string_view text) {
    COMMAND_LINE line;
    std::size_t begin = 0;
    // The pass with i equal to the size flushes the last token. Adjacent separators leave empty
    // spans, which the check i > begin skips.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '/' || text[i] == '-') {
            if (i > begin) ApplyToken(text.substr(begin, i - begin), line);
            begin = i + 1;
        }
    }
    return line;
}
