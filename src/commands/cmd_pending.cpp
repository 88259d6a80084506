// Handlers waiting for the item, printer and copy-engine headers.
#include "commands/cmd_operator.h"

// Each body here ignores its arguments and returns a fixed result: true for most handlers, false
// for ExeFileNoWait, OpenFile, OpenUrl and OpenManual.
bool CCmdOperator::CheckItem(const CMD_INFO&) { return true; }
bool CCmdOperator::WriteItemInfo(const CMD_INFO&) { return true; }
// CT_APP_TERMINATE goes through Terminate as a non-cancel, the same entry other callers use.
bool CCmdOperator::AppTerminate(const CMD_INFO&) { return Terminate(false); }
bool CCmdOperator::DialogCancel(const CMD_INFO&) { return true; }
// Only sets the flag that QuitRequested reports; asCancel makes no difference here.
bool CCmdOperator::Terminate(bool) { quitRequested_ = true; return true; }
// An empty handle owner, which WaitForProgram below takes by value and drops without waiting.
setup::UniqueKernelHandle CCmdOperator::LaunchProgram(const CMD_INFO&) { return {}; }
void CCmdOperator::WaitForProgram(setup::UniqueKernelHandle, bool) {}
bool CCmdOperator::ExeFileWait(const CMD_INFO&) { return true; }
bool CCmdOperator::ExeFileNoWait(const CMD_INFO&) { return false; }
bool CCmdOperator::ExeFileActive(const CMD_INFO&) { return true; }
bool CCmdOperator::ExeAndTerminate(const CMD_INFO&) { return true; }
bool CCmdOperator::OpenFile(const CMD_INFO&) { return false; }
bool CCmdOperator::OpenUrl(const CMD_INFO&) { return false; }
bool CCmdOperator::OpenBrowse(const CMD_INFO&) { return true; }
bool CCmdOperator::OpenManual(const CMD_INFO&) { return false; }
bool CCmdOperator::AddRegistry(const CMD_INFO&) { return true; }
bool CCmdOperator::DeleteRegistry(const CMD_INFO&) { return true; }
bool CCmdOperator::CopyFiles(const CMD_INFO&) { return true; }
bool CCmdOperator::DeleteFiles(const CMD_INFO&) { return true; }
bool CCmdOperator::InstallUpdate(const CMD_INFO&) { return true; }
bool CCmdOperator::CreateShortcuts() { return true; }
bool CCmdOperator::PrintTestPage(const CMD_INFO&) { return true; }
bool CCmdOperator::PrintMetaTestPage(const CMD_INFO&) { return true; }
bool CCmdOperator::PrintPrnTestPage(const CMD_INFO&) { return true; }
// Always 0, never the 1 that means the request reached the system.
int CCmdOperator::PrintSystemTestPage(const std::string&) { return 0; }
bool CCmdOperator::Diagnosis(const CMD_INFO&) { return true; }
bool CCmdOperator::RefreshSystem(const CMD_INFO&) { return true; }
bool CCmdOperator::DeleteAll(const CMD_INFO&) { return true; }
