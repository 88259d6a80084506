#pragma once
// The one rule by which a number written as text is read, for profiles, registry files and
// command parameters alike. No platform header: the text core builds natively too.
#include <cstdint>
#include <string_view>

namespace setup::text {

// Hexadecimal read from the right: trailing blanks (space, tab) are ignored, then at most the
// last eight bytes count, four bits each; a to f in either case, a decimal digit its value,
// any other byte 0. "0x20 " and "20" both give 0x20.
std::uint32_t HexFromRight(std::string_view text);

// Decimal unless "0X" (any case) occurs: then every "0X" is removed and the rest is read by
// HexFromRight. Decimal: leading blanks and one sign allowed, reading stops at the first
// non-digit, no digits gives 0, negative numbers wrap to their 32-bit two's complement.
std::uint32_t NumberFromText(std::string_view text);

}  // namespace setup::text
