#pragma once
// A link object (LINK.): a text drawn transparently in link colours, optionally with a picture
// left of it (off, on while the pointer is over it, clicked while pressed). The pointer over it
// highlights it, gives it the focus and shows its SCRIPT as the page's description (message
// 2036); releasing the button over it (or Space while it has the focus) posts its command;
// Enter stays with the page's default button. A link whose
// UNSUPPORTED_OS names the running system is drawn disabled and not highlighted, but still
// posts its command.
#include "common/unique_handle.h"
#include "wizard/object_control.h"
#include "wizard/object_tooltip.h"

#include <string>

struct PageContext;

namespace setup::wizard {

inline constexpr COLORREF kLinkColor = RGB(0, 0, 255);
inline constexpr COLORREF kLinkHighlightColor = RGB(255, 0, 0);
inline constexpr int kLinkTextGap = 10;  // between the picture and the text

class CMyLink : public ObjectControl {
public:
    CMyLink(OBJECT_DATA data, PageContext& context);
    ~CMyLink() override;

    bool Create(HWND page, int id) override;
    void Destroy() override;
    bool TakesFocus() const override { return true; }

    bool Highlighted() const { return highlighted_; }
    bool Pressed() const { return pressed_; }
    bool Unsupported() const { return unsupported_; }
    // The colour the text is drawn in now.
    COLORREF TextColor() const;
    // The picture names in use (defaults or the USE_BITMAP_ICON ones).
    const std::string& OffPicture() const { return offName_; }
    bool HasPicture() const { return pictureSize_.cx > 0; }

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void Paint();
    void DrawPicture(HDC dc, const RECT& client);
    void Enter();
    void Leave();
    void Release(POINT point);
    void PostObjectCommand();
    void SendScript(const std::string& text);
    void MeasurePicture();
    void SizeToText();

    PageContext& context_;
    HWND page_ = nullptr;
    UniqueGdi font_;
    ObjectTooltip tooltip_;
    std::string onName_, offName_, clickedName_;
    SIZE pictureSize_{};
    bool highlighted_ = false;
    bool pressed_ = false;
    bool hovering_ = false;
    bool unsupported_ = false;
};

}  // namespace setup::wizard
