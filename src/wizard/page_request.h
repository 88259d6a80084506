#pragma once
// The text of a page request (message 2042, CT_OPEN_DLG): "NAME" or "NAME - parameter".
// Platform-free.
#include <string>
#include <string_view>

namespace setup::wizard {

struct PAGE_REQUEST {
    std::string name;       // trimmed of blanks, tabs and double quotes
    std::string parameter;  // handed to the page when it is entered; may be empty
};

// The text is trimmed of blanks and tabs; the first "-" splits it into name and parameter.
PAGE_REQUEST ParsePageRequest(std::string_view text);

// The end command section of a setup type (Setup_Type of the Installing key): 1 install,
// 2 uninstall, 3/4/5 re-install; "" for any other type.
const char* EndCommandSectionOf(unsigned long setupType);

}  // namespace setup::wizard
