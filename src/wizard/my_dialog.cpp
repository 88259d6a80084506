// Stub while the framework is being built: the interface compiles and links.
#include "wizard/my_dialog.h"

CMyDialog::CMyDialog(int templateId, PageContext& context) : templateId_(templateId), context_(context) {}
CMyDialog::~CMyDialog() = default;
void CMyDialog::Leave() {}
void CMyDialog::Enter(const std::string& parameter) {
    entered_ = true;
    parameter_ = parameter;
}
bool CMyDialog::Refresh() { return true; }
void CMyDialog::Reload() {}
bool CMyDialog::Create(HWND) { return false; }
bool CMyDialog::SetSection(const std::string& section) {
    description_.section = section;
    return false;
}
bool CMyDialog::BlocksCancel() const { return description_.blockCancel; }
void CMyDialog::Configure() {}
bool CMyDialog::ShowStandalone(HWND) { return false; }
int CMyDialog::DoModal(HWND, HWND) { return 0; }
void CMyDialog::EndModal(int result) { modalResult_ = result; }
RECT CMyDialog::Rect() const { return RECT{}; }
CMD_INFO CMyDialog::FixedControlCommand(const char*) const { return {}; }
COLORREF CMyDialog::FixedControlBackColor(const char*) const { return GetSysColor(COLOR_BTNFACE); }
bool CMyDialog::FinishNormal() { return false; }
bool CMyDialog::FinishAlternative() { return false; }
bool CMyDialog::ToggleObject(const std::string&) { return false; }
void CMyDialog::SetDescriptionText(const std::string& text) { descriptionText_ = text; }
int CMyDialog::SimpleMessageBox(HWND, const std::string&, const std::string&, UINT) const { return 0; }
void CMyDialog::SetDialogBackColor(bool, COLORREF) {}
INT_PTR CMyDialog::PageMessage(UINT, WPARAM, LPARAM, bool& handled) {
    handled = false;
    return 0;
}
bool CMyDialog::RightAlign() const { return false; }
void CMyDialog::ApplyFixedControl(int, const char*) {}
INT_PTR CALLBACK CMyDialog::DialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
