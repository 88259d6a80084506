#pragma once
// The destination-folder object (DEST_DIR.): a small child dialog on a page showing the
// destination folder, with a browse button that opens the system's folder picker and
// validates the choice. Leaving the item selection page resets the destination through it.
#include "wizard/destination_field.h"

#include <windows.h>

#include <memory>
#include <string>

struct PageContext;

class CDestDirField : public DestinationField {
public:
    explicit CDestDirField(PageContext& context);
    ~CDestDirField() override;

    // The object's window (template 147) while it exists.
    HWND Window() const { return window_; }
    // The browse button's work: opens the picker; true when a folder was taken.
    bool Browse();

private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void Initialise();
    void PlaceControl(int controlId, const char* rectKey);
    void ShowDestination();
    void ResetDestination();

    PageContext& context_;
    std::string section_;
    HWND window_ = nullptr;
    HICON icon_ = nullptr;  // shared icon, not destroyed
};

// The factory the application hands to the dialog objects.
std::unique_ptr<DestinationField> MakeDestDirField(PageContext& context);
