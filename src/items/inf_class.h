#pragma once
// The class of a driver INF: value "Class" of its [Version] section. INF files come as ANSI
// text or as UTF-16 with a byte-order mark (converted to the ANSI code page first); a line
// starting with ";" is a comment, and so is the rest of a line after a ";" outside quotes.
// Platform-free; only the UTF-16 conversion has a platform half.
#include <cstddef>
#include <string>

namespace setup::items {

enum class InfClassResult {
    kFound,
    kUnreadable,     // the file cannot be read
    kNotInf,         // no [Version] section: not an INF file
    kNoClass,        // [Version] without a non-empty Class
};

// Longest class name kept (a 260-byte buffer).
inline constexpr std::size_t kInfClassLimit = 259;

InfClassResult ParseInfClass(const char* bytes, std::size_t length, std::string& infClass);
InfClassResult ReadInfClass(const char* path, std::string& infClass);
const char* DescribeInfClassResult(InfClassResult result);

// UTF-16 little-endian text (without its mark) in the ANSI code page; characters the code page
// lacks become '?'. Natively: ASCII kept, everything else '?'.
std::string Utf16ToAnsi(const char16_t* text, std::size_t count);

}  // namespace setup::items
