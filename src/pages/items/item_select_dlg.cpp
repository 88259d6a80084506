/*
 * Runs the item selection page. Configure applies the fixed controls, reads the STR_WARNING and
 * STR_CONFIRM texts and attaches the check-box list; Refresh then fills it with one row per item
 * that passes its mode check and gets a mark from RowMark, each row carrying the item's index as
 * its value. Enter arms exit_, deletes the staged Items registry key and clears the selection,
 * while Leave disarms exit_ and notifies the direct children. PressNext writes each row's mark
 * back into its item, selects always-installed items that have no row, asks the configured
 * questions and leaves through exit_, passing whether a driver item was chosen.
 */
#include "pages/items/item_select_dlg.h"

#include "common/log.h"
#include "common/window_messages.h"
#include "environment/global.h"
#include "environment/wait_cursor.h"
#include "items/item.h"
#include "pages/items/item_pages_ids.h"
#include "pages/items/item_row_rules.h"
#include "pages/items/page_message_box.h"
#include "profile/registry.h"
#include "wizard/dialog_description.h"
#include "wizard/fixed_control.h"

#include <windows.h>

#include <algorithm>
#include <vector>

namespace {

constexpr const char* kItemList = "ITEM_LIST";
constexpr const char* kCheckAllBox = "FIXED_CHECKBOX_ALL";
constexpr const char* kChangeParamBox = "FIXED_CHANGE_PARAM";
// The column leaves room for the vertical scroll bar.
constexpr int kColumnMargin = 20;

}  // namespace

CItemSelectDlg::CItemSelectDlg(PageContext& context) : CMyDialog(IDD_ITEM_SELECT, context) {}

CItemSelectDlg::~CItemSelectDlg() = default;

void CItemSelectDlg::Configure() {
    CMyDialog::Configure();
    ApplyFixedControl(IDC_ITEM_LIST, kItemList);
    ApplyFixedControl(IDC_ITEM_NEXT, setup::wizard::kFixedNext);
    ApplyFixedControl(IDC_ITEM_CHECK_ALL, kCheckAllBox);
    ApplyFixedControl(IDC_ITEM_CHANGE_PARAM, kChangeParamBox);
    warning_.clear();
    confirm_.clear();
    const CProfileSet& configure = Global().ConfigureSet();
    setup::wizard::GetPageOrBaseString(configure, Description(), "STR_WARNING", warning_);
    setup::wizard::GetPageOrBaseString(configure, Description(), "STR_CONFIRM", confirm_);
    SetUpList();
}

void CItemSelectDlg::SetUpList() {
    HWND list = GetDlgItem(Window(), IDC_ITEM_LIST);
    if (!list) {
        LogWrite("[%s] The item list control is missing", SectionName().c_str());
        return;
    }
    // Attach is called only when the dialog's control is not the one already attached, so calling
    // Configure again keeps the list as it is.
    if (list_.Window() != list && !list_.Attach(list)) {
        LogWrite("[%s] The item list cannot be set up", SectionName().c_str());
        return;
    }
    // A zero width is taken as "no column", and a 100-pixel column is inserted; SizeColumn then
    // sets its real width.
    if (SendMessageA(list, LVM_GETCOLUMNWIDTH, 0, 0) == 0) {
        LVCOLUMNA column{};
        column.mask = LVCF_WIDTH;
        column.cx = 100;
        SendMessageA(list, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
    }
    SizeColumn();
}

bool CItemSelectDlg::Refresh() {
    // The list is filled only when the base Refresh succeeds.
    if (!CMyDialog::Refresh()) return false;
    FillList();
    return true;
}

void CItemSelectDlg::Enter(const std::string& parameter) {
    CMyDialog::Enter(parameter);
    exit_.Arm();
    CGlobal& global = Global();
    const std::string staged = global.InstallingRoot() + "\\Items";
    // The staged item key under the installing root in HKLM is removed each time the page is
    // entered, before the selection is cleared.
    CRegistry::DeleteKey(staged.c_str(), false, HKEY_LOCAL_MACHINE);
    Context().Items().ClearSelection();
}

void CItemSelectDlg::Leave() {
    CMyDialog::Leave();
    exit_.Disarm();
    NotifyChildrenOfLeaving();
}

// Direct children only: the page's own controls and objects, not the controls inside them,
// whose private messages may share the number.
void CItemSelectDlg::NotifyChildrenOfLeaving() const {
    HWND page = const_cast<CItemSelectDlg*>(this)->Window();
    if (!page) return;
    // GW_CHILD followed by GW_HWNDNEXT visits siblings only, never grandchildren.
    for (HWND child = GetWindow(page, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        SendMessageA(child, setup::messages::kEndOfDialog, 1, 0);
}

bool CItemSelectDlg::PassesModeCheck(ITEM_DATA& item, unsigned long itemType) {
    CItem& items = Context().Items();
    switch (setup::items::ModeOf(itemType)) {
    case setup::items::ItemMode::Uninstall:
        // Uninstall mode needs only VerifyUninstall, re-install needs both checks, and install
        // needs VerifyInstall alone.
        if (items.VerifyUninstall(item, true)) return true;
        LogWrite("%s item is invalid to uninstall!!", item.displayName.c_str());
        return false;
    case setup::items::ItemMode::Reinstall:
        if (items.VerifyInstall(item, true) && items.VerifyUninstall(item, true)) return true;
        LogWrite("%s item is invalid to reinstall!!", item.displayName.c_str());
        return false;
    case setup::items::ItemMode::Install: break;
    }
    if (items.VerifyInstall(item, true)) return true;
    LogWrite("%s item is invalid to install!!", item.displayName.c_str());
    return false;
}

void CItemSelectDlg::AddItemRow(int index, unsigned long itemType, unsigned long setupType) {
    CItem& items = Context().Items();
    ITEM_DATA& item = items.GetItem(index);
    const unsigned long state = items.GetCheckState(index, false);
    if (!PassesModeCheck(item, itemType)) return;
    const int mark = setup::items::RowMark(itemType, state, item.installed != 0);
    if (mark == setup::items::kNoRow) return;
    // The count before adding is taken as the new row's index, which the description and tooltip
    // calls below use.
    const int rowIndex = static_cast<int>(SendMessageA(list_.Window(), LVM_GETITEMCOUNT, 0, 0));
    // The item's index is stored as the row's value; PressNext reads it back to find the item.
    if (!list_.AddRow(item.displayName.c_str(), nullptr, nullptr, static_cast<std::uint16_t>(mark),
                      static_cast<std::uint32_t>(index))) {
        LogWrite("[%s] Item row not added : %s", SectionName().c_str(), item.displayName.c_str());
        return;
    }
    const std::string description = setup::items::RowDescription(item, setupType);
    if (!description.empty()) list_.SetRowDescription(rowIndex, description.c_str());
    if (!item.tooltip.empty()) list_.SetRowTooltip(rowIndex, item.tooltip.c_str());
}

void CItemSelectDlg::FillList() {
    if (!list_.Window()) return;
    CItem& items = Context().Items();
    CGlobal& global = Global();
    list_.InitList(Window(), items.GetCount(), true, true, true, global.Modules().ResourceModule(),
                   global.RightAlign());
    const unsigned long setupType = items.ReadSetupType(1);
    const unsigned long itemType = ItemType();
    for (int i = 0; i < items.GetCount(); ++i) AddItemRow(i, itemType, setupType);
    SizeColumn();
}

// As wide as the list (less the scroll bar's room), wider when a name needs it.
void CItemSelectDlg::SizeColumn() {
    HWND list = list_.Window();
    if (!list) return;
    SendMessageA(list, LVM_SETCOLUMNWIDTH, 0, LVSCW_AUTOSIZE);
    const int content = static_cast<int>(SendMessageA(list, LVM_GETCOLUMNWIDTH, 0, 0));
    RECT client{};
    GetClientRect(list, &client);
    // e.g. content 150 with a 300-pixel client gives 280, while content 400 stays 400; the next
    // line keeps a very narrow client from giving a negative width.
    const int width = std::max<int>(content, client.right - client.left - kColumnMargin);
    SendMessageA(list, LVM_SETCOLUMNWIDTH, 0, std::max(width, 0));
}

void CItemSelectDlg::CheckAll() {
    const bool checked = IsDlgButtonChecked(Window(), IDC_ITEM_CHECK_ALL) == BST_CHECKED;
    list_.CheckAll(checked);
}

void CItemSelectDlg::ShowRowDescription(const char* text) {
    // A null or empty row text brings back the page's own description from its normal-description
    // fixed control.
    if (text && *text) {
        SetDescriptionText(text);
        return;
    }
    const setup::wizard::FIXED_CONTROL own =
        setup::wizard::ReadFixedControl(Global().ConfigureSet(), Description(), setup::wizard::kNormalDesc);
    SetDescriptionText(own.name);
}

bool CItemSelectDlg::AskToGoOn(int markedRows, int rowCount) {
    // With no rows at all, the page moves on without asking anything.
    if (rowCount == 0) return true;
    // When nothing is marked and a warning is configured, the warning is shown with OK and the
    // page stays; without a warning, the confirmation step still follows.
    if (markedRows == 0 && !warning_.empty()) {
        setup::items::AskPageMessage(Global(), Window(), warning_, MB_OK);
        return false;
    }
    // Any answer other than 1 keeps the page open.
    if (!confirm_.empty() && setup::items::AskPageMessage(Global(), Window(), confirm_, MB_YESNO) != 1) return false;
    return true;
}

bool CItemSelectDlg::PressNext() {
    // Only a visible page acts on Next.
    if (!Window() || !IsWindowVisible(Window())) return false;
    WaitCursor cursor;
    CItem& items = Context().Items();
    const unsigned long setupType = items.ReadSetupType(1);
    int rowCount = 0;
    int marked = 0;
    bool driverSelected = false;
    // listed records which items had a row, so the second loop leaves them alone.
    std::vector<bool> listed(static_cast<std::size_t>(items.GetCount()), false);
    // rowCount rises with each GetRow call and ends as the number of rows, rows with invalid
    // values included.
    for (const setup::controls::ROW_RECORD* row = list_.GetRow(0); row; row = list_.GetRow(++rowCount)) {
        if (!items.IsValidIndex(static_cast<int>(row->value))) continue;
        listed[row->value] = true;
        ITEM_DATA& item = items.GetItem(static_cast<int>(row->value));
        const setup::items::NEXT_SELECTION next = setup::items::SelectionOnNext(row->state, item.checkState, setupType);
        item.selected = next.selected ? 1 : 0;
        item.checkState = next.checkState;
        // marked counts rows by their mark, not by selection: an unchecked row whose item is
        // selected through state ALL does not count.
        if (row->state == setup::items::kRowChecked || row->state == setup::items::kRowFixed) ++marked;
        if (next.selected && item.IsDriverItem()) driverSelected = true;
    }
    for (int i = 0; i < items.GetCount(); ++i) {
        ITEM_DATA& item = items.GetItem(i);
        // An item without a row is selected only when SelectedWithoutRow allows it and
        // VerifyInstall passes.
        if (listed[static_cast<std::size_t>(i)] ||
            !setup::items::SelectedWithoutRow(ItemType(), item.checkState, item.installed != 0, setupType) ||
            !items.VerifyInstall(item, true))
            continue;
        item.selected = 1;
        if (item.IsDriverItem()) driverSelected = true;
    }
    // By the time the question is asked, the items' selected flags are already written; staying on
    // the page leaves them as set.
    if (!AskToGoOn(marked, rowCount)) return false;
    items.SetChangeParameters(IsDlgButtonChecked(Window(), IDC_ITEM_CHANGE_PARAM) == BST_CHECKED);
    items.PrepareInstall();
    return exit_.Leave(*this, Wizard(), driverSelected);
}

INT_PTR CItemSelectDlg::PageMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    switch (message) {
    case WM_NOTIFY: {
        LRESULT result = 0;
        // Notifications the list does not take go on to the base class.
        if (!list_.OnNotify(reinterpret_cast<const NMHDR*>(lParam), result)) break;
        handled = true;
        // A dialog returns a notification result through DWLP_MSGRESULT, and returning TRUE makes
        // the dialog manager use it.
        SetWindowLongPtrA(Window(), DWLP_MSGRESULT, result);
        return TRUE;
    }
    case WM_COMMAND:
        if (HIWORD(wParam) != BN_CLICKED) break;
        if (LOWORD(wParam) == IDC_ITEM_NEXT) {
            handled = true;
            PressNext();
            return TRUE;
        }
        if (LOWORD(wParam) == IDC_ITEM_CHECK_ALL) {
            handled = true;
            CheckAll();
            return TRUE;
        }
        break;
    case setup::messages::kShowDescription:
        handled = true;
        // lParam carries the row's description text, which may be null.
        ShowRowDescription(reinterpret_cast<const char*>(lParam));
        return TRUE;
    default: break;
    }
    return CMyDialog::PageMessage(message, wParam, lParam, handled);
}
