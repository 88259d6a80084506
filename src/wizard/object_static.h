#pragma once
// A text object (STATIC.): NAME drawn transparently with word wrap in the object's FONT (else
// the default GUI font), black or the object's COLOR, on BACK_COLOR when one is given.
// TEXT_ALIGN_CENTER centres the text block vertically. Without SIZE it takes its text's size.
#include "common/unique_handle.h"
#include "wizard/object_control.h"

namespace setup::wizard {

class CObjectStatic : public ObjectControl {
public:
    explicit CObjectStatic(OBJECT_DATA data);
    ~CObjectStatic() override;

    bool Create(HWND page, int id) override;
    void Destroy() override;
    COLORREF TextColor() const { return data_.ownTextColors ? data_.color : RGB(0, 0, 0); }

private:
    static LRESULT CALLBACK Subclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                     DWORD_PTR self);
    void Paint(HWND window);
    void SizeToText(HWND page);

    UniqueGdi font_;
};

}  // namespace setup::wizard
