#pragma once
// The text rules of command lines and command-section contents. Platform-free.
//
// A command line ("type = p1, p2, p3") is one line of a command section as the profile set's
// whole-section read delivers it: the text before the first "=" is the type, the rest is
// split at commas (empty pieces between adjacent commas skipped), the first three pieces are
// Param1..Param3 and later pieces are ignored; type and pieces are trimmed of blanks and
// tabs. A line without "=" is a type alone.
#include "commands/cmd_info.h"

#include <string>
#include <string_view>
#include <vector>

namespace setup::commands {

inline constexpr std::string_view kBlanks = " \t";
inline constexpr std::string_view kBlanksAndQuotes = " \t\"";

inline constexpr std::size_t kLineParamCount = 3;

CMD_INFO ParseCommandLine(std::string_view line);
// The number of (non-skipped) parameter pieces the line carries, used or not.
std::size_t CountLineParameters(std::string_view line);

// Both ends without any of `chars`.
std::string Trim(std::string_view text, std::string_view chars = kBlanks);

// Splits at commas, skipping zero-length pieces, then trims each piece of `chars` (a piece
// of blanks only becomes an empty text but keeps its place).
std::vector<std::string> SplitCommaList(std::string_view text, std::string_view chars = kBlanks);

// The key of a section line ("KEY = value" or a bare "KEY"), trimmed; and the value after
// the first "=" (empty when there is none), untrimmed.
std::string LineKey(std::string_view line);
std::string LineValue(std::string_view line);

// A double-NUL-terminated list (as GetAllKey fills it) as separate lines; `size` bounds the
// walk when the buffer lacks the final NUL.
std::vector<std::string> SplitNulList(const char* buffer, std::size_t size);

// The whole-section read turns the pairs backslash-r and backslash-n into CR and LF bytes, which
// breaks paths such as ".\data\readme.txt" or "C:\new". A profile line holds no CR or LF of
// its own, so each one is turned back into its pair.
void RestoreBackslashPairs(std::string& line);

// True when `text` begins with "CT_" in any case: a target to run as a command line rather
// than a page to open.
bool IsCommandTarget(std::string_view text);

}  // namespace setup::commands
