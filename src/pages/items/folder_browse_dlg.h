#pragma once
// The folder browse dialog of the destination-folder object: the system's folder picker with
// an added edit line (id 14148) above the folder tree, whose OK is checked by the installer
// (fixed drive, free space, existing or created folder) before the picker may end.
#include "pages/items/folder_choice.h"

#include <windows.h>
#include <shlobj.h>

#include <string>

class CGlobal;

namespace setup::items {

class CFolderBrowseDlg {
public:
    CFolderBrowseDlg(CGlobal& global, FOLDER_BROWSE_TEXTS texts);
    CFolderBrowseDlg(const CFolderBrowseDlg&) = delete;
    CFolderBrowseDlg& operator=(const CFolderBrowseDlg&) = delete;

    // Runs the picker modally over `owner`, starting at `startFolder`. True with the confirmed
    // folder; false when it ended any other way (Cancel, closing). The process's current folder
    // is the start folder while the picker is open and the setup folder afterwards.
    bool Run(HWND owner, const std::string& startFolder, std::string& folder);

private:
    static int CALLBACK PickerCallback(HWND picker, UINT message, LPARAM lParam, LPARAM data);
    static LRESULT CALLBACK PickerSubclass(HWND picker, UINT message, WPARAM wParam, LPARAM lParam,
                                           UINT_PTR id, DWORD_PTR data);
    void OnInitialized(HWND picker);
    void AddEditLine();
    void OnSelectionChanged(LPCITEMIDLIST item);
    void OnEditChanged();
    bool OnOk();  // true: the choice is confirmed and the picker may end
    void RefuseText();
    FOLDER_CHOICE_UI MessageBoxes();

    CGlobal& global_;
    FOLDER_BROWSE_TEXTS texts_;
    std::string startFolder_;
    std::string confirmed_;
    bool isConfirmed_ = false;
    HWND picker_ = nullptr;
    HWND edit_ = nullptr;
};

}  // namespace setup::items
