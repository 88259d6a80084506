/*
 * Shows the shell folder picker with an added edit line, and accepts only a folder the edit line
 * names and CheckFolderChoice confirms. Run makes the start folder the current directory and opens
 * the picker with this object as callback data. When the picker closes, Run clears the window
 * handles and returns the current directory to the setup folder. The callback hides the status
 * control, adds the edit line and subclasses the picker. Selection changes copy the path into the
 * edit line; the subclass checks that text on OK and keeps the picker open when it fails.
 */
#include "pages/items/folder_browse_dlg.h"

#include "common/com_scope.h"
#include "common/log.h"
#include "environment/global.h"
#include "pages/items/destination_text.h"
#include "pages/items/item_pages_ids.h"
#include "wizard/message_box.h"

#include <windows.h>

#include <commctrl.h>

namespace setup::items {

namespace {

constexpr UINT_PTR kSubclassId = 0x4450;  // "DP"
constexpr int kEditHeight = 23;
constexpr int kEditGap = 4;
// BIF_RETURNONLYFSDIRS | BIF_STATUSTEXT | BIF_BROWSEFORCOMPUTER
constexpr UINT kPickerFlags = 0x0001 | 0x0004 | 0x1000;

std::string WindowText(HWND window) {
    char text[MAX_PATH] = {};
    // Longer text would be cut, but EM_LIMITTEXT keeps the edit line within this buffer.
    GetWindowTextA(window, text, MAX_PATH);
    return text;
}

}  // namespace

CFolderBrowseDlg::CFolderBrowseDlg(CGlobal& global, FOLDER_BROWSE_TEXTS texts)
    : global_(global), texts_(std::move(texts)) {}

bool CFolderBrowseDlg::Run(HWND owner, const std::string& startFolder, std::string& folder) {
    // "C:" becomes "C:\", both for the current directory and for the first selection.
    startFolder_ = PickerStartFolder(startFolder);
    // Reset, so a second Run never returns an earlier run's choice.
    isConfirmed_ = false;
    confirmed_.clear();
    // SHBrowseForFolder needs COM on this thread for the whole call.
    ComScope com;
    SetCurrentDirectoryA(startFolder_.c_str());

    char displayName[MAX_PATH] = {};
    BROWSEINFOA info{};
    info.hwndOwner = owner;
    info.pszDisplayName = displayName;
    info.lpszTitle = texts_.title.c_str();
    info.ulFlags = kPickerFlags;
    info.lpfn = PickerCallback;
    info.lParam = reinterpret_cast<LPARAM>(this);
    LPITEMIDLIST chosen = SHBrowseForFolderA(&info);
    if (chosen) CoTaskMemFree(chosen);  // the picker's own choice is not used

    // The picker is closed by now, so its handles are cleared.
    picker_ = nullptr;
    edit_ = nullptr;
    SetCurrentDirectoryA(global_.SetupFolder().c_str());
    // Only an OK that OnOk accepted sets the flag; Cancel or closing returns false and leaves
    // folder untouched.
    if (!isConfirmed_) return false;
    folder = confirmed_;
    return true;
}

int CALLBACK CFolderBrowseDlg::PickerCallback(HWND picker, UINT message, LPARAM lParam, LPARAM data) {
    auto* self = reinterpret_cast<CFolderBrowseDlg*>(data);
    if (!self) return 0;
    switch (message) {
    case BFFM_INITIALIZED: self->OnInitialized(picker); break;
    case BFFM_SELCHANGED: self->OnSelectionChanged(reinterpret_cast<LPCITEMIDLIST>(lParam)); break;
    default: break;
    }
    return 0;
}

void CFolderBrowseDlg::OnInitialized(HWND picker) {
    picker_ = picker;
    if (HWND status = GetDlgItem(picker, IDC_PICKER_STATUS)) ShowWindow(status, SW_HIDE);
    AddEditLine();
    SetWindowSubclass(picker, PickerSubclass, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
    // TRUE marks the lParam as a path string, so the tree opens at the start folder.
    SendMessageA(picker, BFFM_SETSELECTIONA, TRUE, reinterpret_cast<LPARAM>(startFolder_.c_str()));
}

// The edit line sits just above the folder tree, as wide as the tree. When the picker leaves
// no room there, the tree gives up the space at its top.
void CFolderBrowseDlg::AddEditLine() {
    HWND tree = GetDlgItem(picker_, IDC_PICKER_TREE);
    // With no tree, the edit line goes at the top: 27 - 4 - 23 gives an edit top of 0.
    RECT treeRect{0, kEditHeight + kEditGap, 300, 300};
    if (tree) {
        GetWindowRect(tree, &treeRect);
        MapWindowPoints(nullptr, picker_, reinterpret_cast<POINT*>(&treeRect), 2);
    }
    int roomTop = 0;
    if (HWND status = GetDlgItem(picker_, IDC_PICKER_STATUS)) {
        RECT statusRect;
        GetWindowRect(status, &statusRect);
        MapWindowPoints(nullptr, picker_, reinterpret_cast<POINT*>(&statusRect), 2);
        // The status control counts only when it lies wholly above the tree; the hidden control's
        // space may then be used.
        if (statusRect.bottom <= treeRect.top) roomTop = statusRect.top;
    }
    int editTop = treeRect.top - kEditGap - kEditHeight;
    // Example: tree top 20 gives an edit top of -7; with room from 0 the tree moves down 7 to 27
    // and the edit line sits at 0.
    if (tree && editTop < roomTop) {
        int shift = roomTop - editTop;
        treeRect.top += shift;
        SetWindowPos(tree, nullptr, treeRect.left, treeRect.top, treeRect.right - treeRect.left,
                     treeRect.bottom - treeRect.top, SWP_NOZORDER | SWP_NOACTIVATE);
        editTop = roomTop;
    }
    edit_ = CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL,
                            treeRect.left, editTop, treeRect.right - treeRect.left, kEditHeight, picker_,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_PICKER_EDIT)), nullptr, nullptr);
    if (!edit_) {
        LogWriteError(GetLastError(), "Create folder edit line fail");
        return;
    }
    // Limited to MAX_PATH - 1, so WindowText's buffer always holds the whole text.
    SendMessageA(edit_, EM_LIMITTEXT, MAX_PATH - 1, 0);
    SendMessageA(edit_, WM_SETFONT, SendMessageA(picker_, WM_GETFONT, 0, 0), FALSE);
    // Placed right after the tree in Z order, which also puts it after the tree in the tab order.
    if (tree) SetWindowPos(edit_, tree, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void CFolderBrowseDlg::OnSelectionChanged(LPCITEMIDLIST item) {
    char path[MAX_PATH] = {};
    // Only paths with a drive letter count; virtual items and UNC paths give an empty path, which
    // disables OK.
    if (!item || !SHGetPathFromIDListA(item, path) || path[1] != ':') path[0] = '\0';
    SendMessageA(picker_, BFFM_ENABLEOK, 0, path[0] != '\0');
    SendMessageA(picker_, BFFM_SETSTATUSTEXTA, 0, reinterpret_cast<LPARAM>(path));
    if (edit_) SetWindowTextA(edit_, path);
}

void CFolderBrowseDlg::OnEditChanged() {
    // Any text enables OK; the real checks run in OnOk.
    SendMessageA(picker_, BFFM_ENABLEOK, 0, GetWindowTextLengthA(edit_) > 0);
}

void CFolderBrowseDlg::RefuseText() {
    if (!edit_) return;
    SetWindowTextA(edit_, "");
    SetFocus(edit_);
}

FOLDER_CHOICE_UI CFolderBrowseDlg::MessageBoxes() {
    FOLDER_CHOICE_UI ui;
    const setup::wizard::MESSAGE_BOX_SETTINGS settings = setup::wizard::MessageBoxSettingsOf(global_);
    const std::string caption = global_.ProgramName();
    HWND owner = picker_;
    ui.askCreate = [owner, settings, caption](const std::string& question) {
        return setup::wizard::AskMessage(owner, settings, question, caption, MB_YESNO | MB_ICONQUESTION) == 1;
    };
    ui.cannotCreate = [owner, settings, caption](const std::string& message) {
        setup::wizard::AskMessage(owner, settings, message, caption, MB_OK | MB_ICONWARNING);
    };
    const bool rightAlign = global_.RightAlign();
    ui.noFreeSpace = [owner, rightAlign](const std::string& message, const std::string& boxCaption) {
        MessageBoxA(owner, message.c_str(), boxCaption.c_str(),
                    MB_OK | MB_ICONWARNING | (rightAlign ? MB_RTLREADING | MB_RIGHT : 0));
    };
    return ui;
}

bool CFolderBrowseDlg::OnOk() {
    // Quotes, blanks and tabs are trimmed, and a bare drive gets its root before the check.
    std::string text = CleanPickerText(edit_ ? WindowText(edit_) : std::string());
    switch (CheckFolderChoice(global_, text, texts_, MessageBoxes())) {
    // Refused text is cleared; Stay keeps the text so the user can correct it.
    case FolderVerdict::Refused: RefuseText(); return false;
    case FolderVerdict::Stay:
        if (edit_) SetFocus(edit_);
        return false;
    case FolderVerdict::Confirmed: break;
    }
    confirmed_ = text;
    isConfirmed_ = true;
    return true;
}

LRESULT CALLBACK CFolderBrowseDlg::PickerSubclass(HWND picker, UINT message, WPARAM wParam, LPARAM lParam,
                                                  UINT_PTR id, DWORD_PTR data) {
    auto* self = reinterpret_cast<CFolderBrowseDlg*>(data);
    switch (message) {
    case WM_COMMAND:
        if (LOWORD(wParam) == IDC_PICKER_EDIT && HIWORD(wParam) == EN_CHANGE) {
            self->OnEditChanged();
            return 0;
        }
        // Returning 0 swallows the OK, so the picker stays open; an accepted OK reaches the
        // picker, which closes.
        if (LOWORD(wParam) == IDOK && !self->OnOk()) return 0;
        break;
    // The subclass is removed as the picker is destroyed, before its window data goes away.
    case WM_NCDESTROY: RemoveWindowSubclass(picker, PickerSubclass, id); break;
    default: break;
    }
    return DefSubclassProc(picker, message, wParam, lParam);
}

}  // namespace setup::items
