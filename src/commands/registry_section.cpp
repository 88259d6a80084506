/*
 * Splits registry section values into their pieces and answers the small questions that CT_ADDREG
 * and CT_DELREG ask of them.
 */
#include "commands/registry_section.h"

#include "commands/command_line.h"
#include "common/ansi_text.h"

namespace setup::commands {

REG_VALUE_LINE ParseRegValueLine(std::string_view value) {
    REG_VALUE_LINE line;
    std::size_t first = value.find(',');
    // Without a comma the whole value is the type. For example, "REG_SZ, Path, C:\a,b" gives type
    // REG_SZ, name Path and data "C:\a,b".
    line.type = Trim(value.substr(0, first));
    if (first == std::string_view::npos) return line;
    std::string_view rest = value.substr(first + 1);
    std::size_t second = rest.find(',');
    line.name = Trim(rest.substr(0, second));
    if (second != std::string_view::npos) line.data = Trim(rest.substr(second + 1));
    return line;
}

bool IsCurrentUserRootText(std::string_view rootText) {
    std::string upper(rootText);
    text::UpperInPlace(upper);
    // This is a substring search, so "hkcu\Software" matches and "HKEY_CURRENT_USER" does not.
    return text::Find(upper, "HKCU") != std::string::npos;
}

bool IsDwordType(std::string_view type) {
    return text::EqualsNoCase(type, "REG_DWORD");
}

std::string DeleteNameOf(const REG_VALUE_LINE& line) {
    // For example, a bare "OldValue" has an empty name, so "OldValue" itself is deleted.
    return line.name.empty() ? line.type : line.name;
}

}  // namespace setup::commands
