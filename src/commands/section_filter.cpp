/*
 * Decides whether a section applies to the running system. Each filter key that is present must
 * agree with the OS name or language abbreviation, and ListNames does the case-insensitive
 * comma-list match for each key.
 */
#include "commands/section_filter.h"

#include "commands/command_line.h"
#include "common/ansi_text.h"

namespace setup::commands {

bool ListNames(std::string_view list, std::string_view value) {
    // An empty list or an empty value never matches, so an empty supported list rejects every
    // value.
    if (list.empty() || value.empty()) return false;
    for (const std::string& piece : SplitCommaList(list)) {
        if (text::EqualsNoCase(piece, value)) return true;
    }
    return false;
}

bool SectionApplies(const SECTION_FILTER& filter, std::string_view osName, std::string_view langAbbr) {
    // The supported lists must name the value and the unsupported lists must not; a key that is
    // absent sets no limit.
    if (filter.supportedOs && !ListNames(*filter.supportedOs, osName)) return false;
    if (filter.unsupportedOs && ListNames(*filter.unsupportedOs, osName)) return false;
    if (filter.supportedLang && !ListNames(*filter.supportedLang, langAbbr)) return false;
    if (filter.unsupportedLang && ListNames(*filter.unsupportedLang, langAbbr)) return false;
    return true;
}

}  // namespace setup::commands
