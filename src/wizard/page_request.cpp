/*
 * Parses page request texts into a name and a parameter, and maps a setup type number to its end
 * command section name.
 */
#include "wizard/page_request.h"

#include "common/ansi_text.h"

namespace setup::wizard {

namespace {

std::string_view Trim(std::string_view text, std::string_view characters) {
    std::size_t first = text.find_first_not_of(characters);
    if (first == std::string_view::npos) return {};
    std::size_t last = text.find_last_not_of(characters);
    return text.substr(first, last - first + 1);
}

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kBlanksAndQuotes = " \t\"";

}  // namespace

PAGE_REQUEST ParsePageRequest(std::string_view text) {
    std::string_view trimmed = Trim(text, kBlanks);
    PAGE_REQUEST request;
    // Only the first dash splits: " SETUP - a-b " gives the name SETUP and the parameter a-b.
    // Without a dash the whole trimmed text is the name, with any quotes kept.
    std::size_t dash = text::Find(trimmed, "-");
    if (dash == std::string_view::npos) {
        request.name = std::string(trimmed);
        return request;
    }
    // Only the name is stripped of double quotes; the parameter keeps them.
    request.name = std::string(Trim(trimmed.substr(0, dash), kBlanksAndQuotes));
    request.parameter = std::string(Trim(trimmed.substr(dash + 1), kBlanks));
    return request;
}

const char* EndCommandSectionOf(unsigned long setupType) {
    switch (setupType) {
    case 1:
        return "INST_END_CMD";
    case 2:
        return "UNINST_END_CMD";
    case 3:
    case 4:
    case 5:
        return "REINST_END_CMD";
    default:
        return "";
    }
}

}  // namespace setup::wizard
