// The page's life: description, window creation, entering and finishing.
#include "wizard/my_dialog.h"

#include "common/log.h"
#include "common/window_messages.h"
#include "controls/picture_drawing.h"
#include "environment/global.h"
#include "modules/external_fnt.h"
#include "wizard/dialog_objects.h"
#include "wizard/dialog_template.h"
#include "wizard/page_kind.h"
#include "wizard/wizard_ids.h"

#include <windows.h>

#include <vector>

using setup::wizard::DIALOG_DESCRIPTION;
using setup::wizard::FIXED_CONTROL;

namespace {

// The window's role, kept in windowMode_: it picks the template use in CreatePageWindow, adds the
// modal buttons in Initialise and decides how SizeToRect places the window.
constexpr int kModeChild = 0;
constexpr int kModeModal = 1;
constexpr int kModeStandalone = 2;

// Pixel size of a named bitmap from the resource module, or 0 by 0 when the name is empty or the
// bitmap cannot be loaded or read. A negative bmHeight (a top-down bitmap) is made positive.
SIZE BitmapSize(const std::string& name, HMODULE resourceModule) {
    setup::UniqueGdi bitmap;
    if (name.empty() || !setup::controls::LoadNamedBitmap(bitmap, name.c_str(), resourceModule)) return SIZE{};
    BITMAP info{};
    if (GetObjectA(bitmap.get(), sizeof info, &info) == 0) return SIZE{};
    return SIZE{info.bmWidth, info.bmHeight > 0 ? info.bmHeight : -info.bmHeight};
}

}  // namespace

CMyDialog::CMyDialog(int templateId, PageContext& context)
    : templateId_(templateId), context_(context), objects_(std::make_unique<setup::wizard::CDialogObjects>(context)) {}

CMyDialog::~CMyDialog() {
    // IsWindow keeps a handle that the system has already destroyed from being destroyed again.
    if (window_ != nullptr && IsWindow(window_)) DestroyWindow(window_);
}

HMODULE CMyDialog::ResourceModule() { return Global().Modules().ResourceModule(); }

bool CMyDialog::RightAlign() const { return context_.global.RightAlign(); }

// --- description ---

bool CMyDialog::SetSection(const std::string& section) {
    // With a window, the old controls are cleared before reading and rebuilt after it. Without
    // one, only the description is read, and the controls are made when the window is initialised.
    // Returns the description's objectCountFound flag.
    description_.section = section;
    if (window_ != nullptr) objects_->Clear();
    ReadDescription();
    if (window_ != nullptr) BuildContent();
    return description_.objectCountFound;
}

void CMyDialog::ReadDescription() {
    const std::string section = description_.section;
    std::vector<std::string> problems;
    setup::wizard::ReadDialogDescription(Global().ConfigureSet(), section, Global().ProgramName(), description_,
                                         problems);
    // Problems are only logged: the page goes on with whatever was read.
    for (const std::string& problem : problems) LogWrite("%s", problem.c_str());
    objects_->Clear();
    for (const std::string& object : description_.objects) objects_->Add(object);
    background_.reset();
    // A missing picture leaves pictureSize_ at 0 by 0, which makes Rect skip it and fall back on
    // the template's size.
    pictureSize_ = BitmapSize(description_.backBitmap, ResourceModule());
    if (!description_.backBitmap.empty() && pictureSize_.cx == 0)
        LogWrite("Background picture [%s] of [%s] not found", description_.backBitmap.c_str(), section.c_str());
    nextCommand_ = FixedControlCommand(setup::wizard::kFixedNext);
    FIXED_CONTROL description = ReadFixedControl(Global().ConfigureSet(), description_, setup::wizard::kNormalDesc);
    descriptionText_ = description.name;
}

RECT CMyDialog::Rect() const {
    const PROFILE_RECT& r = description_.rect;
    // Precedence: a stated rectangle with positive width and height, then the background picture
    // at the origin, then the template's client size. Example: rect 0,0,0,0 with a 500 by 300
    // picture gives 0,0,500,300.
    if (r.right > r.left && r.bottom > r.top) return RECT{r.left, r.top, r.right, r.bottom};
    if (pictureSize_.cx > 0 && pictureSize_.cy > 0) return RECT{0, 0, pictureSize_.cx, pictureSize_.cy};
    return RECT{0, 0, templateSize_.cx, templateSize_.cy};
}

CMD_INFO CMyDialog::FixedControlCommand(const char* key) const {
    return ReadFixedControl(context_.global.ConfigureSet(), description_, key).command;
}

COLORREF CMyDialog::FixedControlBackColor(const char* key) const {
    FIXED_CONTROL control = ReadFixedControl(context_.global.ConfigureSet(), description_, key);
    // Without a colour of its own, the control takes the system's button face colour.
    return control.hasBackColor ? static_cast<COLORREF>(control.backColor) : GetSysColor(COLOR_BTNFACE);
}

bool CMyDialog::BlocksCancel() const { return description_.blockCancel; }

// --- the operations of the page kinds ---

void CMyDialog::Configure() {}

bool CMyDialog::Refresh() {
    // A summary page lists what the item page chose after this page was set up.
    if (window_ != nullptr && setup::wizard::PageKindOf(description_.section) == setup::wizard::PageKind::kNormal)
        objects_->RefillResultLists();
    return true;
}

// The entry is recorded even without a window, so Finish can end the page later. Activation,
// default button and focus need the window.
void CMyDialog::Enter(const std::string& parameter) {
    entered_ = true;
    parameter_ = parameter;
    if (window_ == nullptr) return;
    HWND parent = GetParent(window_);
    // The page is a child, so its top-level root is activated, and only when the parent is
    // visible.
    if (parent != nullptr && IsWindowVisible(parent)) SetActiveWindow(GetAncestor(parent, GA_ROOT));
    UpdateDescriptionControl();
    SetDefaultButton();
    FocusFirstControl();
    UpdateWindow(window_);
}

void CMyDialog::Leave() {}

// Unlike SetSection, this also reapplies the layout direction and the caption. A child page ends
// hidden after the rebuild.
void CMyDialog::Reload() {
    if (window_ != nullptr) objects_->Clear();
    ReadDescription();
    if (window_ == nullptr) return;
    ApplyLayoutDirection();
    BuildContent();
    if (windowMode_ == kModeChild) ShowWindow(window_, SW_HIDE);
    SetWindowTextA(window_, description_.caption.c_str());
    InvalidateRect(window_, nullptr, TRUE);
}

bool CMyDialog::ToggleObject(const std::string& name) { return objects_->ToggleObject(name); }

// --- finishing ---

bool CMyDialog::Finish(const CMD_INFO& command) {
    // A page finishes only while entered, and only once: entered_ is cleared before posting, so a
    // second click returns false. An empty command leaves the page entered.
    if (!entered_) return false;
    if (command.Empty()) {
        LogWrite("[%s] has no next command", description_.section.c_str());
        return false;
    }
    entered_ = false;
    Wizard().PostCommand(command);
    return true;
}

bool CMyDialog::FinishNormal() { return Finish(nextCommand_); }

// Posts the alternative to the page's own next command.
bool CMyDialog::FinishAlternative() { return Finish(setup::wizard::AlternativeCommand(nextCommand_)); }

bool CMyDialog::FinishNext(bool forceNext) {
    if (!entered_) return false;
    // Without forceNext, a page with its own next command follows it. When forced, or when it has
    // none, the wizard is told to go to the next page.
    if (!forceNext && !nextCommand_.Empty()) return Finish(nextCommand_);
    entered_ = false;
    Wizard().PostWizardMessage(setup::messages::kNavigate, setup::messages::kNavigateNext);
    return true;
}

// --- windows ---

bool CMyDialog::Create(HWND parent) {
    modal_ = false;
    // With no parent given, the page becomes a child of the wizard window. It fails when that
    // window does not exist either.
    if (parent == nullptr) parent = Wizard().WizardWindow();
    if (parent == nullptr) {
        LogWrite("Page [%s] has no parent window", description_.section.c_str());
        return false;
    }
    return CreatePageWindow(kModeChild, parent);
}

bool CMyDialog::CreatePageWindow(int mode, HWND parent) {
    // A second call returns true without making a new window, so the mode and parent of the first
    // call remain.
    if (window_ != nullptr) return true;
    using setup::wizard::TemplateUse;
    const TemplateUse use =
        mode == kModeChild ? TemplateUse::Child : (mode == kModeModal ? TemplateUse::Modal : TemplateUse::Standalone);
    std::vector<BYTE> bytes = setup::wizard::LoadDialogTemplate(GetModuleHandleA(nullptr), templateId_, use);
    if (bytes.empty()) {
        LogWrite("Dialog template %d of [%s] not found", templateId_, description_.section.c_str());
        return false;
    }
    // Set before the window exists, because Initialise and BuildContent read it. window_ itself is
    // stored by Initialise, not here.
    windowMode_ = mode;
    HWND window = CreateDialogIndirectParamA(GetModuleHandleA(nullptr), reinterpret_cast<LPCDLGTEMPLATEA>(bytes.data()),
                                             parent, DialogProc, reinterpret_cast<LPARAM>(this));
    if (window == nullptr) {
        LogWriteError(GetLastError(), "Create window of [%s] fail", description_.section.c_str());
        return false;
    }
    return true;
}

void CMyDialog::Initialise(HWND window) {
    window_ = window;
    RECT client{};
    GetClientRect(window_, &client);
    // Taken before any resizing, so it is the template's own client size, the last fallback of
    // Rect.
    templateSize_ = SIZE{client.right, client.bottom};
    ApplyLayoutDirection();
    // The template may lack the description control. A hidden owner-drawn static with that id is
    // made, so the page always has one.
    if (GetDlgItem(window_, IDC_NORMAL_DESC) == nullptr) {
        CreateWindowExA(0, "STATIC", "", WS_CHILD | SS_OWNERDRAW, 0, 0, 10, 10, window_,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_NORMAL_DESC)), GetModuleHandleA(nullptr),
                        nullptr);
    }
    if (windowMode_ == kModeModal) CreateModalButtons();
    BuildContent();
    SetWindowTextA(window_, description_.caption.c_str());
}

// Order matters: controls first, then fixed controls and sizing. Modal buttons are placed after
// the final size, and Configure runs last over the finished content.
void CMyDialog::BuildContent() {
    objects_->CreateControls(window_);
    ApplyFixedControl(IDC_FIXED_NEXT, setup::wizard::kFixedNext);
    ApplyDescriptionControl();
    SizeToRect();
    if (windowMode_ == kModeModal) PlaceModalButtons();
    if (setup::wizard::PageKindOf(description_.section) == setup::wizard::PageKind::kNormal)
        objects_->RefillResultLists();
    Configure();
}

void CMyDialog::ApplyLayoutDirection() {
    LONG_PTR exStyle = GetWindowLongPtrA(window_, GWL_EXSTYLE);
    const LONG_PTR wanted = RightAlign() ? (exStyle | WS_EX_LAYOUTRTL) : (exStyle & ~WS_EX_LAYOUTRTL);
    // The style is written only when the bit actually changes.
    if (wanted != exStyle) SetWindowLongPtrA(window_, GWL_EXSTYLE, wanted);
}

void CMyDialog::SizeToRect() {
    RECT rect = Rect();
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0) return;
    // A child page keeps its position and takes the rectangle as its size.
    if (windowMode_ == kModeChild) {
        SetWindowPos(window_, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    // Other windows are grown by their frame so the client area equals the rectangle. Example: 640
    // by 480 with a 16 by 39 frame, centred on 1920 by 1080, gives 656 by 519 at 632,280.
    RECT frame{0, 0, width, height};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrA(window_, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrA(window_, GWL_EXSTYLE)));
    const int outerWidth = frame.right - frame.left;
    const int outerHeight = frame.bottom - frame.top;
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    switch (description_.positionType) {
    case setup::wizard::PositionType::FullScreen:
        // Full screen ignores the rectangle's size.
        MoveWindow(window_, 0, 0, screenWidth, screenHeight, FALSE);
        break;
    case setup::wizard::PositionType::Free:
        MoveWindow(window_, rect.left, rect.top, outerWidth, outerHeight, FALSE);
        break;
    case setup::wizard::PositionType::Centred:
        MoveWindow(window_, (screenWidth - outerWidth) / 2, (screenHeight - outerHeight) / 2, outerWidth, outerHeight,
                   FALSE);
        break;
    }
}

void CMyDialog::FocusFirstControl() {
    // The default button first, so Enter moves on as the page intends (a focused push button
    // takes Enter); then the first object that takes the focus; then the first tab stop.
    auto usable = [](HWND control) {
        return control != nullptr && IsWindowVisible(control) && IsWindowEnabled(control);
    };
    HWND first = DefaultButton();
    if (!usable(first)) first = objects_->FirstFocusControl();
    if (!usable(first)) first = GetNextDlgTabItem(window_, nullptr, FALSE);
    // Focus is set only on a descendant of the page.
    if (first != nullptr && IsChild(window_, first)) SetFocus(first);
}

// An object's default button wins. Otherwise a modal page tries OK, then Next, then FIXED_NEXT,
// and other pages try only FIXED_NEXT. Testing the WS_VISIBLE style rather than IsWindowVisible
// lets a button of a page not yet shown still count.
HWND CMyDialog::DefaultButton() const {
    if (HWND object = objects_->DefaultButton()) return object;
    // A modal page answers OK (or Next) on Enter; a normal page moves on by FIXED_NEXT.
    const int candidates[] = {IDC_MODAL_OK, IDC_MODAL_NEXT, IDC_FIXED_NEXT};
    for (int id : candidates) {
        if (!modal_ && id != IDC_FIXED_NEXT) continue;
        HWND button = GetDlgItem(window_, id);
        if (button != nullptr && (GetWindowLongPtrA(button, GWL_STYLE) & WS_VISIBLE) && IsWindowEnabled(button))
            return button;
    }
    return nullptr;
}

void CMyDialog::SetDefaultButton() {
    // With no usable button, the dialog's default id is left as it was.
    if (HWND button = DefaultButton())
        SendMessageA(window_, DM_SETDEFID, static_cast<WPARAM>(GetDlgCtrlID(button)), 0);
}

void CMyDialog::OnDestroy() {
    objects_->DestroyControls();
    // A modal run ended by destruction without a result counts as Cancel.
    if (modalRunning_) {
        modalRunning_ = false;
        if (modalResult_ == 0) modalResult_ = IDC_MODAL_CANCEL;
    }
}

// --- shown for itself ---

bool CMyDialog::ShowStandalone(HWND owner) {
    modal_ = false;
    if (!CreatePageWindow(kModeStandalone, owner)) return false;
    ShowWindow(window_, SW_SHOW);
    UpdateWindow(window_);
    // A standalone page is entered at once, with an empty parameter.
    Enter({});
    return true;
}

// Uses the system's box, so its buttons are in the system's language. Right-aligned configurations
// get right-to-left reading and right-aligned text.
int CMyDialog::SimpleMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT style) const {
    if (RightAlign()) style |= MB_RTLREADING | MB_RIGHT;
    return MessageBoxA(owner, text.c_str(), caption.c_str(), style);
}
