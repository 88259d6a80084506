/*
 * Maps a command type word to its entry in a fixed table of known command types. Each entry gives
 * the count of parameters that must be present, the count the command reads, and how its first two
 * parameters are to be checked. The lookup is a linear scan that ignores letter case.
 */
#include "command_table.h"

#include "common/ansi_text.h"

namespace setup_check {

// Returns a pointer into the static table, so it stays valid for the whole program; an unknown or
// empty type gives nullptr.
const COMMAND_INFO* FindCommand(std::string_view type) {
    using P = ParamMeaning;
    // Built once, on the first call. Entries that leave out first and second take
    // ParamMeaning::Text, so those parameters are not checked; e.g. CT_EXE_FILE_WAIT needs 1
    // parameter, reads up to 2, and checks neither.
    static const COMMAND_INFO kCommands[] = {
        {"CT_OPEN_DLG", 1, 1, P::Page},
        {"CT_EXE_FILE_WAIT", 1, 2},
        {"CT_EXE_FILE_NOWAIT", 1, 2},
        {"CT_EXE_FILE_ACTIVE", 1, 2},
        {"CT_EXE_AND_TERMINATE", 1, 2},
        {"CT_RUNDLL", 0, 5},
        {"CT_RUNDLL_AND_TERMINATE", 0, 5},
        {"CT_OPEN_FILE_NOWAIT", 1, 1},
        {"CT_OPEN_FILE_WAIT", 1, 1},
        {"CT_OPEN_URL", 1, 1},
        {"CT_OPEN_BROWSE", 0, 1},
        {"CT_APP_TERMINATE", 0, 0},
        {"CT_DLG_HELP", 0, 5},
        {"CT_DLG_BACK", 0, 1},
        {"CT_DLG_CANCEL", 0, 0},
        {"CT_FIND_LOCAL_PRINTER", 2, 2, P::Target, P::Target},
        {"CT_ADDREG", 1, 1, P::RegistrySection},
        {"CT_DELREG", 1, 1, P::RegistrySection},
        {"CT_COMMAND", 1, 1, P::CommandSection},
        {"CT_PRINT_TEST_PAGE", 0, 4},
        {"CT_PRINT_META_TEST_PAGE", 0, 2},
        {"CT_PRINT_PRN_TEST_PAGE", 0, 2},
        {"CT_DELETE_ALL", 0, 0},
        {"CT_REFRESH_SYSTEM", 0, 0},
        {"CT_DIAGNOSIS", 0, 1},
        {"CT_START_PREVENT_PNP", 0, 0},
        {"CT_END_PREVENT_PNP", 0, 0},
        {"CT_COPY_FILE", 1, 1, P::CopySection},
        {"CT_RUN_REMOTE_INSTALL", 0, 0},
        {"CT_RMHW_DLG", 0, 0},
        {"CT_REMOVE_DEV", 0, 0},
        {"CT_VIEW_LICESNE", 0, 1},
        {"CT_DELETE_FILE", 1, 1, P::DeleteSection},
        {"CT_WRITE_ITEM_INFO", 0, 0},
        {"CT_OPEN_TEST_PAGE", 1, 2, P::Page, P::Page},
        {"CT_INSTALL_UPDATE", 0, 0},
        {"CT_CHANGE_LANG", 1, 1, P::Number},
        {"CT_SET_REMOTE_INSTALL", 1, 1, P::Number},
        {"CT_CHECK_ITEM", 2, 2, P::Target, P::Target},
        {"CT_DO_MODAL", 1, 1, P::Page},
        {"CT_SET_INST_TYPE", 1, 1},
        {"CT_SET_SETUP_TYPE", 1, 1, P::SetupTypeWord},
        {"CT_SHOW_TOGGLE", 1, 1},
        {"CT_OPEN_MANUAL", 1, 2},
    };
    // Table order decides, and the whole type must match: "ct_open_dlg" finds CT_OPEN_DLG, but
    // "CT_OPEN" finds nothing.
    for (const COMMAND_INFO& command : kCommands)
        if (setup::text::EqualsNoCase(type, command.type)) return &command;
    return nullptr;
}

}  // namespace setup_check
