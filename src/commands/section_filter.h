#pragma once
// The OS and language filter of registry, file and shortcut sections. Platform-free: the
// caller reads the four keys; this decides.
#include <optional>
#include <string>
#include <string_view>

namespace setup::commands {

// A key that is absent is nullopt; a key present with an empty value is an empty text (and
// then matches nothing, so an empty SUPPORTED_OS excludes every system).
struct SECTION_FILTER {
    std::optional<std::string> supportedOs;
    std::optional<std::string> unsupportedOs;
    std::optional<std::string> supportedLang;
    std::optional<std::string> unsupportedLang;
};

// True when a comma piece, trimmed of blanks and tabs, equals `value` ignoring case. An empty
// list or an empty value never matches.
bool ListNames(std::string_view list, std::string_view value);

bool SectionApplies(const SECTION_FILTER& filter, std::string_view osName, std::string_view langAbbr);

}  // namespace setup::commands
