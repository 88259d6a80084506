#pragma once
// The text rules of registry sections (CT_ADDREG, CT_DELREG). Platform-free.
#include <string>
#include <string_view>

namespace setup::commands {

// "type, name, data": the type and the name are the first two comma pieces, the data is
// everything after the second comma (commas included); each trimmed of blanks and tabs.
// Missing pieces are empty.
struct REG_VALUE_LINE {
    std::string type;
    std::string name;
    std::string data;
};
REG_VALUE_LINE ParseRegValueLine(std::string_view value);

// ROOTKEY: the current user's hive only when the upper-cased text contains "HKCU".
bool IsCurrentUserRootText(std::string_view rootText);
bool IsDwordType(std::string_view type);
// The value CT_DELREG deletes: the name, else the first piece; empty skips the line.
std::string DeleteNameOf(const REG_VALUE_LINE& line);

}  // namespace setup::commands
