/*
 * Shows the display names of the selected items in a list box that allows no selection and scrolls
 * horizontally. Create gives the box a default size of 200 by 100 when none is given, sets its
 * font, subclasses it and fills it; afterwards kRefillResultList sent to the box rebuilds its
 * contents through the subclass procedure.
 */
#include "wizard/object_result_list.h"

#include "common/device_context.h"
#include "common/gdi_selection.h"
#include "common/log.h"
#include "common/window_messages.h"
#include "items/item.h"
#include "wizard/object_font.h"
#include "wizard/page_context.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>

namespace setup::wizard {
namespace {

constexpr UINT_PTR kResultSubclassId = 0x52534C54;  // "RSLT"
// Added to the widest name when setting the horizontal scroll width.
constexpr int kExtentMargin = 10;
constexpr int kDefaultWidth = 200;
constexpr int kDefaultHeight = 100;

}  // namespace

CObjectResultList::CObjectResultList(OBJECT_DATA data, PageContext& context)
    : ObjectControl(std::move(data)), context_(context) {}

CObjectResultList::~CObjectResultList() { Destroy(); }

bool CObjectResultList::Create(HWND page, int id) {
    Destroy();
    if (!data_.sizeGiven) {
        data_.size = {kDefaultWidth, kDefaultHeight};
        data_.sizeGiven = true;
    }
    window_ = CreateWindowExA(WS_EX_CLIENTEDGE, "LISTBOX", nullptr,
                              WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | LBS_NOINTEGRALHEIGHT |
                                  LBS_NOSEL,
                              data_.position.x, data_.position.y, data_.size.cx, data_.size.cy, page,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
    if (!window_) {
        LogWriteError(GetLastError(), "Object %s: the result list could not be created", data_.section.c_str());
        return false;
    }
    font_ = MakeFontFor(data_, FW_NORMAL);
    SendMessageA(window_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
    // The object pointer travels as the subclass reference data, which Subclass casts back.
    SetWindowSubclass(window_, &CObjectResultList::Subclass, kResultSubclassId, reinterpret_cast<DWORD_PTR>(this));
    ApplyPlacement();
    Refill();
    return true;
}

void CObjectResultList::Destroy() {
    // The subclass is removed only while the window still exists; after WM_NCDESTROY, Subclass has
    // already removed it and cleared window_.
    if (window_ && IsWindow(window_)) RemoveWindowSubclass(window_, &CObjectResultList::Subclass, kResultSubclassId);
    ObjectControl::Destroy();
    font_.reset();
}

// Clears and refills on each call, listing only selected items in their order. The scroll width
// becomes the widest name plus 10, so names up to 180 pixels give 190; without a device context
// the names are still added but measure as zero.
void CObjectResultList::Refill() {
    if (!window_) return;
    SendMessageA(window_, LB_RESETCONTENT, 0, 0);
    // A dialog built without the run's items (the framework's own tests) lists none.
    if (context_.items == nullptr) return;
    LONG widest = 0;
    {
        WindowDc dc(window_);
        ScopedSelection font(dc.get(), font_.get());
        const CItem& items = context_.Items();
        for (int i = 0; i < items.GetCount(); ++i) {
            const ITEM_DATA& item = items.GetItem(i);
            if (!item.selected) continue;
            SendMessageA(window_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.displayName.c_str()));
            SIZE extent{};
            if (dc) {
                GetTextExtentPoint32A(dc.get(), item.displayName.c_str(), static_cast<int>(item.displayName.size()),
                                      &extent);
            }
            widest = std::max(widest, extent.cx);
        }
    }
    SendMessageA(window_, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widest + kExtentMargin), 0);
}

LRESULT CALLBACK CObjectResultList::Subclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                             DWORD_PTR self) {
    auto* list = reinterpret_cast<CObjectResultList*>(self);
    switch (message) {
        case setup::messages::kRefillResultList:
            list->Refill();
            return 0;
        // Removing the subclass and clearing window_ here keeps the object from acting on the box
        // after it is gone.
        case WM_NCDESTROY:
            RemoveWindowSubclass(window, &CObjectResultList::Subclass, kResultSubclassId);
            list->window_ = nullptr;
            break;
        default:
            break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace setup::wizard
