/*
 * Implements the destination-folder field of an items page as a modeless child dialog. Create
 * builds it from a template for the object's section. During creation, WM_INITDIALOG binds the
 * window to this object through DWLP_USER, and Initialise then places, labels and enables its
 * controls from that section. The field shows the global destination, lets Browse replace it
 * through the folder picker, and resets it when the page's end-of-dialog message carries 1.
 * Destroy unbinds the window before destroying it, so late messages find no object.
 */
#include "pages/items/dest_dir_field.h"

#include "common/log.h"
#include "common/window_messages.h"
#include "environment/global.h"
#include "fileops/destination_folder.h"
#include "pages/items/folder_browse_dlg.h"
#include "pages/items/item_pages_ids.h"
#include "wizard/object_keys.h"
#include "wizard/page_context.h"

#include <windows.h>

#include <shellapi.h>

namespace {

constexpr int kFieldIconId = 133;
// Configured coordinates and sizes beyond this bound are rejected before any difference is taken
// from them.
constexpr long kPlaceLimit = 32767;

}  // namespace

CDestDirField::CDestDirField(PageContext& context) : context_(context) {}

CDestDirField::~CDestDirField() { Destroy(); }

// The factory through which pages get the field as a DestinationField.
std::unique_ptr<setup::wizard::DestinationField> MakeDestDirField(PageContext& context) {
    return std::make_unique<CDestDirField>(context);
}

bool CDestDirField::Create(HWND page, const setup::wizard::OBJECT_DATA& object) {
    // A second Create replaces the earlier window.
    Destroy();
    section_ = object.section;
    // Without a page or a section nothing is created, and the field stays without a window.
    if (!page || section_.empty()) {
        LogWrite("Destination field not created : %s", page ? "no section" : "no page");
        return false;
    }
    // window_ is set inside WM_INITDIALOG during this call, not from the return value.
    HWND window = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_ITEM_DEST_DIR), page,
                                     DialogProc, reinterpret_cast<LPARAM>(this));
    if (!window) {
        LogWriteError(GetLastError(), "[%s] Create destination field fail", section_.c_str());
        return false;
    }
    return true;
}

void CDestDirField::Destroy() {
    if (window_) {
        HWND window = window_;
        window_ = nullptr;
        // Clearing DWLP_USER first means messages sent while the window is being destroyed reach
        // no object.
        SetWindowLongPtrA(window, DWLP_USER, 0);
        DestroyWindow(window);
    }
}

INT_PTR CALLBACK CDestDirField::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        // lParam of WM_INITDIALOG is the this pointer that was passed to CreateDialogParamA.
        auto* self = reinterpret_cast<CDestDirField*>(lParam);
        SetWindowLongPtrA(window, DWLP_USER, lParam);
        self->window_ = window;
        self->Initialise();
        return FALSE;  // the page decides where the focus goes
    }
    auto* self = reinterpret_cast<CDestDirField*>(GetWindowLongPtrA(window, DWLP_USER));
    // Messages that come before WM_INITDIALOG or after Destroy find no object and get the default
    // FALSE.
    return self ? self->HandleMessage(message, wParam, lParam) : FALSE;
}

INT_PTR CDestDirField::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        if (LOWORD(wParam) == IDC_DEST_BROWSE && HIWORD(wParam) == BN_CLICKED) {
            Browse();
            return TRUE;
        }
        break;
    case setup::messages::kEndOfDialog:
        // Only wParam 1 resets the destination, but the message counts as handled whatever its
        // value.
        if (wParam == 1) ResetDestination();
        return TRUE;
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        // The field takes the page's colours, so it sits on the page like its other controls.
        if (HWND page = GetParent(window_)) return static_cast<INT_PTR>(SendMessageA(page, message, wParam, lParam));
        break;
    default: break;
    }
    return FALSE;
}

void CDestDirField::Initialise() {
    CProfileSet& configure = context_.global.ConfigureSet();
    unsigned long enable = 1;
    // ENABLE defaults to 1 when the key is absent.
    configure.GetDword(section_.c_str(), "ENABLE", &enable);
    LoadIcon();
    PlaceControl(IDC_DEST_ICON, "ICON_RECT");
    PlaceControl(IDC_DEST_DESC, "DESC_RECT");
    PlaceControl(IDC_DEST_PATH, "PATH_RECT");
    PlaceControl(IDC_DEST_BROWSE, "BROWSE_RECT");
    SetControlText(IDC_DEST_DESC, "DESC_NAME");
    SetControlText(IDC_DEST_BROWSE, "BROWSE_NAME");
    ShowDestination();
    PlaceField();
    // An earlier installation fixed the destination: it is shown, not changed.
    const bool enabled = enable != 0 && !context_.global.AlreadyInstalled();
    for (int id : {IDC_DEST_ICON, IDC_DEST_DESC, IDC_DEST_PATH, IDC_DEST_BROWSE})
        if (HWND control = GetDlgItem(window_, id)) EnableWindow(control, enabled);
    EnableWindow(window_, enabled);
}

// The dialog's icon 133 when the program has one, else the system's folder icon.
void CDestDirField::LoadIcon() {
    HWND control = GetDlgItem(window_, IDC_DEST_ICON);
    if (!control) return;
    // The fallbacks run in order: the program's icon, then shell32's resource, then the stock
    // folder icon. If all of them fail, the control keeps its template image.
    icon_.reset(static_cast<HICON>(
        LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kFieldIconId), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE)));
    if (!icon_) {
        // The shell's folder picture (resource 4 of shell32 on every system).
        if (HMODULE shell = GetModuleHandleA("shell32.dll"))
            icon_.reset(static_cast<HICON>(LoadImageA(shell, MAKEINTRESOURCEA(4), IMAGE_ICON, 32, 32, 0)));
    }
    if (!icon_) {
        SHSTOCKICONINFO info{};
        info.cbSize = sizeof(info);
        if (SUCCEEDED(SHGetStockIconInfo(SIID_FOLDER, SHGSI_ICON | SHGSI_LARGEICON, &info))) icon_.reset(info.hIcon);
    }
    if (icon_) SendMessageA(control, STM_SETICON, reinterpret_cast<WPARAM>(icon_.get()), 0);
}

// The number reader takes words as zeros; a line that is not `count` numbers counts as
// missing (logged).
bool CDestDirField::Numbers(const char* key, int count) const {
    std::string raw;
    // A missing key returns false without a log entry.
    if (!context_.global.ConfigureSet().GetString(section_.c_str(), key, raw, false)) return false;
    if (setup::wizard::IsNumberTuple(raw, count)) return true;
    LogWrite("[%s] %s = %s is not numbers", section_.c_str(), key, raw.c_str());
    return false;
}

// Coordinates beyond a window's reach are garbage; their differences would not even fit.
bool CDestDirField::OnPage(const char* key, std::initializer_list<long> values) const {
    for (long value : values) {
        if (value < -kPlaceLimit || value > kPlaceLimit) {
            LogWrite("[%s] %s is off the page", section_.c_str(), key);
            return false;
        }
    }
    return true;
}

void CDestDirField::PlaceControl(int controlId, const char* rectKey) {
    HWND control = GetDlgItem(window_, controlId);
    if (!control) return;
    RECT rect{};
    // Any failure hides the control: values that are not numbers, values beyond the limit, or a
    // right or bottom edge that lies before the left or top. Example: 10,20,110,40 places the
    // control at (10,20) with a size of 100 by 20.
    if (!Numbers(rectKey, 4) || !context_.global.ConfigureSet().GetControl(section_.c_str(), rectKey, &rect) ||
        !OnPage(rectKey, {rect.left, rect.top, rect.right, rect.bottom}) || rect.right < rect.left ||
        rect.bottom < rect.top) {
        ShowWindow(control, SW_HIDE);
        return;
    }
    SetWindowPos(control, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void CDestDirField::SetControlText(int controlId, const char* key) {
    std::string text;
    context_.global.ConfigureSet().GetString(section_.c_str(), key, text);
    SetDlgItemTextA(window_, controlId, text.c_str());
}

void CDestDirField::PlaceField() {
    CProfileSet& configure = context_.global.ConfigureSet();
    POINT position{};
    if (!Numbers("POSITION", 2) || !configure.GetControl(section_.c_str(), "POSITION", &position) ||
        !OnPage("POSITION", {position.x, position.y})) {
        LogWrite("[%s] No POSITION : the destination field is hidden", section_.c_str());
        ShowWindow(window_, SW_HIDE);
        return;
    }
    SIZE size{};
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW;
    // A missing, invalid or non-positive SIZE keeps the template size through SWP_NOSIZE, while
    // the field is still moved.
    if (!Numbers("SIZE", 2) || !configure.GetControl(section_.c_str(), "SIZE", &size) ||
        !OnPage("SIZE", {size.cx, size.cy}) || size.cx <= 0 || size.cy <= 0)
        flags |= SWP_NOSIZE;
    SetWindowPos(window_, nullptr, position.x, position.y, size.cx, size.cy, flags);
}

void CDestDirField::ShowDestination() {
    if (window_) SetDlgItemTextA(window_, IDC_DEST_PATH, context_.global.Destination().c_str());
}

void CDestDirField::ResetDestination() {
    // Passes an empty folder to ChangeDestination, then shows whatever destination results.
    setup::ChangeDestination(context_.global, {});
    ShowDestination();
}

bool CDestDirField::Browse() {
    if (!window_) return false;
    CGlobal& global = context_.global;
    std::string section;
    // BROWSE_DLG names the section that holds the picker's texts.
    global.ConfigureSet().GetString(section_.c_str(), "BROWSE_DLG", section);
    setup::items::CFolderBrowseDlg picker(global, setup::items::ReadFolderBrowseTexts(global, section));
    std::string folder;
    // A cancelled picker or an empty choice leaves the destination untouched and returns false.
    if (!picker.Run(GetParent(window_), global.Destination(), folder) || folder.empty()) return false;
    setup::ChangeDestination(global, folder);
    // Logs the destination as ChangeDestination left it, not the text that was picked.
    LogWrite("Change Destination directory ==> %s", global.Destination().c_str());
    ShowDestination();
    return true;
}
