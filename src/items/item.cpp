#include "items/item.h"

#include "environment/global.h"

CItem::CItem(CGlobal& global, CMyPrinter* printers) : global_(global), printers_(printers) {}
CItem::~CItem() = default;

bool CItem::LoadItems(const char*, HWND) { return false; }
bool CItem::Reload(HWND progress) {
    items_.clear();
    return LoadItems(nullptr, progress);
}
const char* CItem::GetItemName(int index) const {
    return IsValidIndex(index) ? items_[static_cast<std::size_t>(index)]->sectionName.c_str() : nullptr;
}
int CItem::FindItem(const char*) const { return -1; }
const char* CItem::GetShortcutName(int index) const {
    return index >= 0 && index < GetShortcutCount() ? shortcutNames_[static_cast<std::size_t>(index)].c_str() : nullptr;
}
int CItem::ClearSelection() { return GetCount(); }
unsigned long CItem::DecodeCheckState(const char*, const ITEM_DATA*) const { return 0; }
unsigned long CItem::GetCheckState(int, bool) { return 0; }
bool CItem::IsInstalled(const char*, const ITEM_DATA*, bool) const { return false; }
bool CItem::AnyStillInstalled() const { return false; }
bool CItem::HasInstalledItems() const { return false; }
bool CItem::VerifyInstall(ITEM_DATA&, bool) { return false; }
bool CItem::VerifyUninstall(ITEM_DATA&, bool) { return false; }
bool CItem::ResolveInstallerType(ITEM_DATA&, bool) { return false; }
bool CItem::GatherParameters(ITEM_DATA&) const { return false; }
bool CItem::StageItem(ITEM_DATA&, int) { return false; }
bool CItem::PrepareInstall() { return true; }
int CItem::PrepareUninstallAll() { return 0; }
bool CItem::SetPortParam(int) { return false; }
bool CItem::RecordFailure(int) { return false; }
unsigned long CItem::GetFailureCount() const { return 0; }
std::string CItem::GetFailedItemName(unsigned long) const { return {}; }
bool CItem::ForgetInstalled(int) { return false; }
void CItem::StageItemCopySections() {}
void CItem::StageDefaultCopySections() {}
void CItem::StageCopySection(const std::string&) {}
bool CItem::StageShortcuts() { return false; }
bool CItem::StageShortcut(const std::string&) { return false; }
void CItem::FillPrinterList(CMyPrinter&, bool) const {}
void CItem::FillPrinterList(bool) const {}
std::string CItem::StagingKey(const ITEM_DATA& item) const { return global_.InstallingRoot() + "\\Items\\" + item.sectionName; }
std::string CItem::InstalledItemKey(const ITEM_DATA& item) const { return global_.InstalledRoot() + "\\Items\\" + item.sectionName; }
std::string CItem::FailureListKey() const { return global_.InstallingRoot() + "\\InstallFail"; }
