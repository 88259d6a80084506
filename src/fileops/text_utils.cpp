/*
 * Small text helpers. GetToken cuts one delimiter-separated piece out of text that may hold
 * double-byte characters, BytesToHex appends bytes as hex, and ParseNumber reads a number,
 * treating null as 0. GetToken steps through text with CharLength, so a trail byte is never taken
 * for a delimiter.
 */
#include "fileops/text_utils.h"

#include "common/ansi_text.h"
#include "common/number_text.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace setup {
namespace {

bool IsDelimiter(char c, const char* delimiters) {
    // The '\0' test is needed because strchr also finds the terminator, which would make the
    // string's end count as a delimiter.
    return c != '\0' && std::strchr(delimiters, c) != nullptr;
}

// Byte length of the character starting at text[i] (a double-byte character is one unit).
std::size_t CharLength(const char* text, std::size_t i) {
    // A lead byte directly before the terminator counts as one byte, so the scan never steps past
    // the end.
    return (text::IsLeadByte(static_cast<unsigned char>(text[i])) && text[i + 1] != '\0') ? 2 : 1;
}

}  // namespace

unsigned long ParseNumber(const char* text) {
    return text ? text::NumberFromText(text) : 0;
}

bool BytesToHex(const unsigned char* bytes, std::size_t count, std::string& out) {
    if (bytes == nullptr || count == 0) return false;
    char pair[3];
    for (std::size_t i = 0; i < count; ++i) {
        // Appends two upper-case digits per byte to what out already holds: bytes 0x0A, 0xFF add
        // "0AFF".
        std::snprintf(pair, sizeof(pair), "%02X", bytes[i]);
        out += pair;
    }
    return true;
}

bool GetToken(const char* text, const char* delimiters, int index, char* out, std::size_t size) {
    if (text == nullptr || *text == '\0' || delimiters == nullptr || *delimiters == '\0' || index < 0 ||
        out == nullptr || size == 0) {
        return false;
    }
    int piece = 0;
    std::size_t i = 0;
    while (text[i] != '\0') {
        // Runs of delimiters are skipped, so empty pieces are never counted: in "a,,bc" with ","
        // piece 1 is "bc".
        if (IsDelimiter(text[i], delimiters)) {
            ++i;
            continue;
        }
        std::size_t start = i;
        while (text[i] != '\0' && !IsDelimiter(text[i], delimiters)) i += CharLength(text, i);
        if (piece++ == index) {
            // Truncated to the buffer, never through the middle of a double-byte character.
            std::size_t length = 0;
            for (std::size_t n = start; n < i;) {
                std::size_t step = CharLength(text, n);
                // At most size-1 bytes fit, leaving room for the terminator: "bc" with size 2
                // gives "b".
                if (length + step > size - 1) break;
                length += step;
                n += step;
            }
            std::memcpy(out, text + start, length);
            out[length] = '\0';
            return true;
        }
    }
    return false;
}

}  // namespace setup
