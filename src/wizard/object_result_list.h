#pragma once
// The list of the items to be processed (RESULTLIST.): a list box that empties and refills
// itself with the display names of the selected items whenever it receives message 2056, with
// a horizontal scroll extent of the widest name plus 10 pixels.
#include "common/unique_handle.h"
#include "wizard/object_control.h"

struct PageContext;

namespace setup::wizard {

class CObjectResultList : public ObjectControl {
public:
    CObjectResultList(OBJECT_DATA data, PageContext& context);
    ~CObjectResultList() override;

    bool Create(HWND page, int id) override;
    void Destroy() override;
    void Refill() override;
    bool TakesFocus() const override { return true; }

private:
    static LRESULT CALLBACK Subclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                     DWORD_PTR self);

    PageContext& context_;
    UniqueGdi font_;
};

}  // namespace setup::wizard
