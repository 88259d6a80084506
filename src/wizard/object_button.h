#pragma once
// A push button object (BUTTON.): NAME as its text, the object's FONT or the default GUI font,
// highlighted while the pointer is over it, with the program's cursor 131. A click, Enter or
// Space posts the object's command to the wizard.
#include "common/unique_handle.h"
#include "wizard/object_control.h"
#include "wizard/object_tooltip.h"

struct PageContext;

namespace setup::wizard {

class CObjectButton : public ObjectControl {
public:
    CObjectButton(OBJECT_DATA data, PageContext& context);
    ~CObjectButton() override;

    bool Create(HWND page, int id) override;
    void Destroy() override;
    bool OnCommand(UINT notifyCode) override;
    bool TakesFocus() const override { return true; }
    bool Highlighted() const { return highlighted_; }

    // The size that fits the text: widest line + 10 by the sum of the line heights.
    static SIZE ContentSize(HDC dc, const std::string& text);

private:
    static LRESULT CALLBACK Subclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                     DWORD_PTR self);
    LRESULT OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void SizeToContent();
    void PostObjectCommand();

    PageContext& context_;
    UniqueGdi font_;
    ObjectTooltip tooltip_;
    bool highlighted_ = false;
    bool tracking_ = false;
};

}  // namespace setup::wizard
