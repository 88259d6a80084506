/*
 * Keeps the objects of one page and runs them against the page window. Add sorts each section by
 * kind: drawn shapes are only stored for PaintShapes, DEST_DIR. records wait for the single
 * destination field, and the other kinds become ObjectControl entries in the list of their kind.
 * CreateControls builds every pending control in kControlOrder with running ids from
 * kObjectFirstId, and subclasses the page so its WM_COMMAND reaches OnPageCommand. An Add on a
 * page that is already live creates its control at once. DestroyControls and Clear undo this, and
 * WM_NCDESTROY makes the object forget the page without touching dead handles.
 */
#include "wizard/dialog_objects.h"

#include "common/ansi_text.h"
#include "common/log.h"
#include "common/window_messages.h"
#include "environment/global.h"
#include "wizard/destination_field.h"
#include "wizard/drawn_shapes.h"
#include "wizard/object_control.h"
#include "wizard/page_context.h"

#include <windows.h>

#include <commctrl.h>

namespace setup::wizard {
namespace {

// The page window's subclass id for the objects' notifications.
constexpr UINT_PTR kPageSubclassId = 0x4F424A53;  // "OBJS"

// Creation order of the control lists: links, texts, pictures, buttons, language lists, edit
// fields, (destination field), animations, result lists.
constexpr ObjectKind kControlOrder[] = {
    ObjectKind::Link, ObjectKind::Static, ObjectKind::Bitmap, ObjectKind::Button, ObjectKind::Lang,
    ObjectKind::Edit, ObjectKind::Avi,    ObjectKind::ResultList,
};

// The enum value indexes lists_ directly, so every control kind's value must stay below that
// array's size of 16.
std::size_t ListIndex(ObjectKind kind) { return static_cast<std::size_t>(kind); }

}  // namespace

CDialogObjects::CDialogObjects(PageContext& context) : context_(context) {}

CDialogObjects::~CDialogObjects() { Clear(); }

// Returns false for an unknown kind or a missing section, and otherwise the result of ReadObject,
// so an invalid object is still stored. A drawn shape is stored even when its section is missing,
// and its result is only whether the section exists.
bool CDialogObjects::Add(const std::string& section) {
    const ObjectKind kind = ClassifyObject(section);
    if (kind == ObjectKind::None) {
        LogWrite("Object %s has no known kind in its name; ignored", section.c_str());
        return false;
    }
    if (IsDrawnShape(kind)) {
        shapes_.push_back(std::make_unique<DRAWN_SHAPE>(ReadDrawnShape(kind, section, context_.global.ConfigureSet())));
        return context_.global.ConfigureSet().SectionExists(section.c_str());
    }
    OBJECT_DATA data;
    const bool valid = ReadObject(data, section, ObjectSourceOf(context_.global));
    if (!context_.global.ConfigureSet().SectionExists(section.c_str())) return false;
    if (kind == ObjectKind::DestDir) {
        destinationObjects_.push_back(data);
        // Only the first DEST_DIR. record builds the field; later ones are kept and reported when
        // it is built.
        if (page_ && destinationObjects_.size() == 1) CreateDestination();
        return valid;
    }
    std::unique_ptr<ObjectControl> control = MakeObjectControl(std::move(data), context_);
    if (!control) return false;
    // On a live page the control is created now with the next id; otherwise CreateControls creates
    // it.
    if (page_) control->Create(page_, nextId_++);
    lists_[ListIndex(kind)].push_back(std::move(control));
    return valid;
}

// Moving to a different page first destroys the old controls, which also resets the ids. Calling
// again on the same page creates only the controls that have no window yet.
void CDialogObjects::CreateControls(HWND page) {
    if (!page || !IsWindow(page)) {
        LogWrite("Objects: no page window to create the controls on");
        return;
    }
    if (page_ && page_ != page) DestroyControls();
    page_ = page;
    if (!subclassed_) {
        subclassed_ = SetWindowSubclass(page_, &CDialogObjects::PageSubclass, kPageSubclassId,
                                        reinterpret_cast<DWORD_PTR>(this)) != FALSE;
    }
    for (ObjectKind kind : kControlOrder) {
        for (auto& control : lists_[ListIndex(kind)]) {
            if (!control->Window()) control->Create(page_, nextId_++);
        }
        // The destination field is created right after the edit fields, so it sits between them
        // and the animations in creation order.
        if (kind == ObjectKind::Edit && !destination_) CreateDestination();
    }
    if (HWND button = DefaultButton()) {
        // DM_SETDEFID takes the control id, so Enter on the page goes to this button; BM_SETSTYLE
        // then draws it with the default frame.
        SendMessageA(page_, DM_SETDEFID, static_cast<WPARAM>(GetDlgCtrlID(button)), 0);
        SendMessageA(button, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    }
}

void CDialogObjects::CreateDestination() {
    if (destinationObjects_.empty() || destination_) return;
    if (destinationObjects_.size() > 1) {
        LogWrite("Page has %u DEST_DIR. objects; only the first (%s) is shown",
                 static_cast<unsigned>(destinationObjects_.size()), destinationObjects_.front().section.c_str());
    }
    const OBJECT_DATA& object = destinationObjects_.front();
    destination_ = MakeDestinationField(context_);
    if (!destination_) {
        LogWrite("Object %s: the destination field is not part of this build; skipped", object.section.c_str());
        return;
    }
    if (!destination_->Create(page_, object)) {
        LogWrite("Object %s: the destination field could not be created", object.section.c_str());
        destination_.reset();
    }
}

// Ids restart at kObjectFirstId because no control window is left; the records and shapes stay for
// a later CreateControls.
void CDialogObjects::DestroyControls() {
    for (auto& list : lists_) {
        for (auto& control : list) control->Destroy();
    }
    if (destination_) destination_->Destroy();
    destination_.reset();
    Unsubclass();
    page_ = nullptr;
    nextId_ = kObjectFirstId;
}

// Used once the page window is being destroyed: the controls drop their handles instead of
// destroying them.
void CDialogObjects::ForgetPage() {
    for (auto& list : lists_) {
        for (auto& control : list) control->ForgetWindow();
    }
    page_ = nullptr;
}

void CDialogObjects::Unsubclass() {
    if (subclassed_ && page_ && IsWindow(page_)) {
        RemoveWindowSubclass(page_, &CDialogObjects::PageSubclass, kPageSubclassId);
    }
    subclassed_ = false;
}

void CDialogObjects::Clear() {
    DestroyControls();
    for (auto& list : lists_) list.clear();
    destinationObjects_.clear();
    shapes_.clear();
}

void CDialogObjects::PaintShapes(HDC dc) const {
    if (!dc) return;
    for (const auto& shape : shapes_) PaintDrawnShape(dc, *shape, context_.api);
}

bool CDialogObjects::ToggleObject(const std::string& name) {
    bool found = false;
    for (auto& list : lists_) {
        for (auto& control : list) {
            // Every control with a matching name is flipped, so two sections with the same name
            // both change.
            if (!text::EqualsNoCase(control->Data().section, name)) continue;
            control->SetShown(!control->Data().shown);
            found = true;
        }
    }
    // The field is matched only against the first DEST_DIR. record, the one it was built from, and
    // is shown without being activated.
    if (destination_ && destination_->Window() && !destinationObjects_.empty() &&
        text::EqualsNoCase(destinationObjects_.front().section, name)) {
        HWND field = destination_->Window();
        ShowWindow(field, IsWindowVisible(field) ? SW_HIDE : SW_SHOWNA);
        found = true;
    }
    if (!found) LogWrite("Toggle: the page has no object %s", name.c_str());
    return found;
}

void CDialogObjects::RefillResultLists() {
    for (auto& control : lists_[ListIndex(ObjectKind::ResultList)]) {
        if (control->Window()) SendMessageA(control->Window(), setup::messages::kRefillResultList, 0, 0);
    }
}

HWND CDialogObjects::DefaultButton() const {
    HWND found = nullptr;
    for (const auto& control : lists_[ListIndex(ObjectKind::Button)]) {
        // No break: a later marked button replaces an earlier one, so the last marked button with
        // a window wins.
        if (control->Window() && control->Data().defaultButton) found = control->Window();
    }
    return found;
}

HWND CDialogObjects::FirstFocusControl() const {
    auto usable = [](const ObjectControl& control) {
        HWND window = control.Window();
        return window && control.TakesFocus() && IsWindowVisible(window) && IsWindowEnabled(window);
    };
    // The default button first: Enter on a fresh page must do what the page is for, not open a
    // link that merely comes first.
    HWND button = DefaultButton();
    if (button && IsWindowVisible(button) && IsWindowEnabled(button)) return button;
    // Links are held back: the first usable control of any other kind wins, in kControlOrder, and
    // the first usable link is returned only when nothing else qualifies.
    HWND firstLink = nullptr;
    for (ObjectKind kind : kControlOrder) {
        for (const auto& control : lists_[ListIndex(kind)]) {
            if (!usable(*control)) continue;
            if (kind != ObjectKind::Link) return control->Window();
            if (!firstLink) firstLink = control->Window();
        }
    }
    return firstLink;
}

std::size_t CDialogObjects::ControlCount() const {
    std::size_t count = 0;
    for (const auto& list : lists_) count += list.size();
    return count;
}

// lParam is the sending control's handle; menu and accelerator commands carry none and go on to
// the page. HIWORD(wParam) is the notification code handed to the owning control.
bool CDialogObjects::OnPageCommand(WPARAM wParam, LPARAM lParam) {
    HWND from = reinterpret_cast<HWND>(lParam);
    if (!from) return false;
    for (auto& list : lists_) {
        for (auto& control : list) {
            if (control->Window() == from) return control->OnCommand(HIWORD(wParam));
        }
    }
    return false;
}

LRESULT CALLBACK CDialogObjects::PageSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                              DWORD_PTR self) {
    auto* objects = reinterpret_cast<CDialogObjects*>(self);
    switch (message) {
        case WM_COMMAND:
            if (objects->OnPageCommand(wParam, lParam)) return 0;
            break;
        case WM_NCDESTROY:
            // The children are gone already; Clear must not touch their old handles.
            RemoveWindowSubclass(window, &CDialogObjects::PageSubclass, kPageSubclassId);
            // Clearing subclassed_ here and page_ in ForgetPage means a later Clear or the
            // destructor finds no page to unsubclass or destroy controls on.
            objects->subclassed_ = false;
            objects->ForgetPage();
            break;
        default:
            break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace setup::wizard
