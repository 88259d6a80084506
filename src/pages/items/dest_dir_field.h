#pragma once
// The destination-folder object (DEST_DIR.): a small child dialog on a page showing the
// destination folder, with a browse button that opens the system's folder picker and
// validates the choice. Leaving the item selection page resets the destination through it.
#include "common/unique_handle.h"
#include "wizard/destination_field.h"

#include <windows.h>

#include <initializer_list>
#include <memory>
#include <string>

struct PageContext;

struct IconTraits {
    using Type = HICON;
    static Type Invalid() { return nullptr; }
    static void Close(Type h) { DestroyIcon(h); }
};

class CDestDirField : public setup::wizard::DestinationField {
public:
    explicit CDestDirField(PageContext& context);
    ~CDestDirField() override;

    // Builds the field from template 147 as a child of `page`, from the object's section.
    bool Create(HWND page, const setup::wizard::OBJECT_DATA& object) override;
    void Destroy() override;
    HWND Window() const override { return window_; }
    // The browse button's work: opens the picker; true when a folder was taken.
    bool Browse();

private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void Initialise();
    void LoadIcon();
    bool Numbers(const char* key, int count) const;
    bool OnPage(const char* key, std::initializer_list<long> values) const;
    void PlaceControl(int controlId, const char* rectKey);
    void SetControlText(int controlId, const char* key);
    void PlaceField();
    void ShowDestination();
    void ResetDestination();

    PageContext& context_;
    std::string section_;
    HWND window_ = nullptr;
    setup::UniqueHandle<IconTraits> icon_;
};

// The factory the application hands to the dialog objects.
std::unique_ptr<setup::wizard::DestinationField> MakeDestDirField(PageContext& context);
