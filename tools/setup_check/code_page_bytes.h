#pragma once
// Which byte sequences the East Asian double-byte code pages accept, independent of the
// machine the checker runs on: 932 (Japanese), 936 (Simplified Chinese), 949 (Korean) and
// 950 (Traditional Chinese). Every other code page is taken as single-byte.
#include <cstddef>
#include <string_view>

namespace setup_check {

// The ANSI code page Windows uses for a language id (0 when single-byte for our purposes).
unsigned CodePageOfLanguage(unsigned short languageId);
bool IsDoubleByteCodePage(unsigned codePage);

struct BAD_BYTES {
    std::size_t offset = 0;  // of the first bad byte
    int line = 0;            // 1-based line of that byte
};

// Walks the text from its start, one character at a time; false and the first bad place when
// a lead byte has no valid trail byte or a byte is valid neither alone nor as a lead byte.
bool FindInvalidBytes(std::string_view text, unsigned codePage, BAD_BYTES& bad);

}  // namespace setup_check
