// The command table: every command type the configuration may name, in its documented order,
// with the parameters it needs and uses (a missing or unused one is logged; the command still
// runs) and its handler. Adding a command is one line here and its handler.
// CT_RUN_REMOTE_INSTALL joins the table with the remote-install work.
#include "commands/cmd_operator.h"

// Returns a view of a function-local static array, so the entries outlive every call and the
// pointers that FindCommand hands out stay valid. FindCommand scans the rows in this order.
std::span<const CCmdOperator::CommandEntry> CCmdOperator::Table() {
    // Each row holds the name, the required parameters, the used parameters and the handler. For
    // CT_FIND_LOCAL_PRINTER {2, 2}, an empty Param1 or Param2 is logged and a set Param3 is logged
    // as unused. For CT_RUNDLL {0, 5} nothing is logged, and for CT_APP_TERMINATE {0, 0} any set
    // parameter is logged as unused. Several names share one handler: both CT_OPEN_FILE rows reach
    // OpenFile. The rows mapped to DoNothing keep their names known, so no unknown type is logged
    // for them.
    static const CommandEntry kTable[] = {
        {"CT_OPEN_DLG", 1, 1, &CCmdOperator::OpenDialog},
        {"CT_EXE_FILE_WAIT", 1, 2, &CCmdOperator::ExeFileWait},
        {"CT_EXE_FILE_NOWAIT", 1, 2, &CCmdOperator::ExeFileNoWait},
        {"CT_EXE_FILE_ACTIVE", 1, 2, &CCmdOperator::ExeFileActive},
        {"CT_EXE_AND_TERMINATE", 1, 2, &CCmdOperator::ExeAndTerminate},
        {"CT_RUNDLL", 0, 5, &CCmdOperator::DoNothing},
        {"CT_RUNDLL_AND_TERMINATE", 0, 5, &CCmdOperator::DoNothing},
        {"CT_OPEN_FILE_NOWAIT", 1, 1, &CCmdOperator::OpenFile},
        {"CT_OPEN_FILE_WAIT", 1, 1, &CCmdOperator::OpenFile},
        {"CT_OPEN_URL", 1, 1, &CCmdOperator::OpenUrl},
        {"CT_OPEN_BROWSE", 0, 1, &CCmdOperator::OpenBrowse},
        {"CT_APP_TERMINATE", 0, 0, &CCmdOperator::AppTerminate},
        {"CT_DLG_HELP", 0, 5, &CCmdOperator::DoNothing},
        {"CT_DLG_BACK", 0, 1, &CCmdOperator::DialogBack},
        {"CT_DLG_CANCEL", 0, 0, &CCmdOperator::DialogCancel},
        {"CT_FIND_LOCAL_PRINTER", 2, 2, &CCmdOperator::FindLocalPrinter},
        {"CT_ADDREG", 1, 1, &CCmdOperator::AddRegistry},
        {"CT_DELREG", 1, 1, &CCmdOperator::DeleteRegistry},
        {"CT_COMMAND", 1, 1, &CCmdOperator::CommandSection},
        {"CT_PRINT_TEST_PAGE", 0, 4, &CCmdOperator::PrintTestPage},
        {"CT_PRINT_META_TEST_PAGE", 0, 2, &CCmdOperator::PrintMetaTestPage},
        {"CT_PRINT_PRN_TEST_PAGE", 0, 2, &CCmdOperator::PrintPrnTestPage},
        {"CT_DELETE_ALL", 0, 0, &CCmdOperator::DeleteAll},
        {"CT_REFRESH_SYSTEM", 0, 0, &CCmdOperator::RefreshSystem},
        {"CT_DIAGNOSIS", 0, 1, &CCmdOperator::Diagnosis},
        {"CT_START_PREVENT_PNP", 0, 0, &CCmdOperator::StartPreventPnp},
        {"CT_END_PREVENT_PNP", 0, 0, &CCmdOperator::EndPreventPnp},
        {"CT_COPY_FILE", 1, 1, &CCmdOperator::CopyFiles},
        {"CT_RMHW_DLG", 0, 0, &CCmdOperator::RemoveHardwareDialog},
        {"CT_REMOVE_DEV", 0, 0, &CCmdOperator::RemoveDevice},
        {"CT_VIEW_LICESNE", 0, 1, &CCmdOperator::DoNothing},
        {"CT_DELETE_FILE", 1, 1, &CCmdOperator::DeleteFiles},
        {"CT_WRITE_ITEM_INFO", 0, 0, &CCmdOperator::WriteItemInfo},
        {"CT_OPEN_TEST_PAGE", 1, 2, &CCmdOperator::OpenTestPage},
        {"CT_INSTALL_UPDATE", 0, 0, &CCmdOperator::InstallUpdate},
        {"CT_CHANGE_LANG", 1, 1, &CCmdOperator::ChangeLanguage},
        {"CT_SET_REMOTE_INSTALL", 1, 1, &CCmdOperator::SetRemoteInstall},
        {"CT_CHECK_ITEM", 2, 2, &CCmdOperator::CheckItem},
        {"CT_DO_MODAL", 1, 1, &CCmdOperator::DoModal},
        {"CT_SET_INST_TYPE", 1, 1, &CCmdOperator::SetInstallType},
        {"CT_SET_SETUP_TYPE", 1, 1, &CCmdOperator::SetSetupType},
        {"CT_SHOW_TOGGLE", 1, 1, &CCmdOperator::ShowToggle},
        {"CT_OPEN_MANUAL", 1, 2, &CCmdOperator::OpenManual},
    };
    // The array converts to a span of its full length, so adding a row needs no count kept
    // elsewhere.
    return kTable;
}
