#pragma once
// What the printer naming list accepts in its cells: the characters a printer or share name
// may not hold, the printer name's length, and how equal names are told apart. No platform
// header: the text core builds natively too.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace setup::controls {

enum class NameField { Printer, Share };

inline constexpr std::size_t kPrinterNameLimit = 220;
inline constexpr std::size_t kPrinterNameLimit9x = 31;
inline constexpr std::size_t kShareNameLimit = 8;
inline constexpr unsigned long kOsFamily9x = 10;

// The most bytes a printer name may have on the OS family.
std::size_t PrinterNameLimit(unsigned long osFamily);

// The characters the field refuses: printer names "!", "," and "\", share names ",", "/" and
// "\". The trail byte of a double-byte character is never taken for one.
bool HasForbidden(std::string_view text, NameField field);
// Takes every refused character out of `text`. `caret` (a byte offset, may be null) moves back
// by the characters taken out before it. False when there was none.
bool RemoveForbidden(std::string& text, NameField field, std::size_t* caret = nullptr);

// The text without the blanks and tabs around it.
std::string TrimBlanksAndTabs(std::string_view text);
// The longest start of `text` within `limit` bytes that does not end in half a character.
std::string CutToLimit(std::string_view text, std::size_t limit);

// True when two of the names are equal ignoring case.
bool HasSameNames(const std::vector<std::string>& names);

// `name` made different from every name in `earlier` (ignoring case): while it clashes, its
// first seven characters (all of it when shorter than eight) followed by 1, 2, ...
std::string UniqueShareName(const std::string& name, const std::vector<std::string>& earlier);

}  // namespace setup::controls
