#pragma once
// The command types Setup knows, with how many parameters each needs and uses, and what its
// parameters name (pages, sections, numbers), in the dispatcher's order.
#include <string_view>

namespace setup_check {

enum class ParamMeaning {
    Text,            // not checked
    Page,            // a page section (CT_OPEN_DLG ...)
    Target,          // "CT_..." command line, else a page
    CommandSection,  // a command section (configure file, else command file)
    RegistrySection,
    CopySection,
    DeleteSection,
    Number,         // read as a number
    SetupTypeWord,  // INSTALL, UNINST, REINST
};

struct COMMAND_INFO {
    const char* type;
    int needed;  // parameters that must be there
    int used;    // parameters the command reads
    ParamMeaning first = ParamMeaning::Text;
    ParamMeaning second = ParamMeaning::Text;
};

// Null for a type Setup does not know (compared without regard to case).
const COMMAND_INFO* FindCommand(std::string_view type);

}  // namespace setup_check
