/*
 * Implements the LINK. object as a window of its own class. Create registers the class once,
 * creates the window with the object as its creation parameter so WindowProc can store it in the
 * window's user data, then picks the font, measures the picture, sizes to the text when no SIZE is
 * given and attaches the tooltip. OnMessage tracks the pointer in hovering_, highlighted_ and
 * pressed_, which Paint reads to choose the text colour and the picture; a press released inside,
 * Space or BM_CLICK posts the object's command.
 */
#include "wizard/object_link.h"

#include "common/device_context.h"
#include "common/gdi_selection.h"
#include "common/log.h"
#include "common/window_messages.h"
#include "controls/picture_drawing.h"
#include "environment/global.h"
#include "wizard/object_font.h"
#include "wizard/page_context.h"

#include <windows.h>

#include <algorithm>

namespace setup::wizard {
namespace {

constexpr const char* kLinkClass = "SetupObjectLink";
constexpr int kContentPlaceholder = 10;

// Registration is skipped when the class already exists in the module, so links after the first
// reuse it; a failure makes Create return false.
bool RegisterLinkClass(WNDPROC proc) {
    WNDCLASSEXA existing{};
    existing.cbSize = sizeof(existing);
    if (GetClassInfoExA(GetModuleHandleA(nullptr), kLinkClass, &existing)) return true;
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = proc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kLinkClass;
    return RegisterClassExA(&windowClass) != 0;
}

// UNSUPPORTED_OS lists the systems the object is not offered on; the running system's define
// anywhere in it counts.
bool NamesSystem(const std::string& list, const std::string& osDefine) {
    // An empty list or an empty define never matches.
    return !list.empty() && !osDefine.empty() && list.find(osDefine) != std::string::npos;
}

}  // namespace

CMyLink::CMyLink(OBJECT_DATA data, PageContext& context) : ObjectControl(std::move(data)), context_(context) {
    // Without USE_BITMAP_ICON the built-in picture names are used; whether a picture is shown at
    // all depends on MeasurePicture loading the off picture.
    if (data_.useBitmapIcon) {
        onName_ = data_.onBitmap;
        offName_ = data_.offBitmap;
        clickedName_ = data_.clickedBitmap;
    } else {
        onName_ = "IDB_ON_BUTTON";
        offName_ = "IDB_OFF_BUTTON";
        clickedName_ = "IDB_CLICKED_BUTTON";
    }
}

CMyLink::~CMyLink() { Destroy(); }

bool CMyLink::Create(HWND page, int id) {
    Destroy();
    if (!RegisterLinkClass(&CMyLink::WindowProc)) {
        LogWriteError(GetLastError(), "Object %s: the link window class could not be registered", data_.section.c_str());
        return false;
    }
    page_ = page;
    unsupported_ = NamesSystem(data_.unsupportedOs, context_.global.OsDefineText());
    const int cx = data_.sizeGiven ? data_.size.cx : kContentPlaceholder;
    const int cy = data_.sizeGiven ? data_.size.cy : kContentPlaceholder;
    // Not WS_EX_TRANSPARENT: that would also let the pointer pass through the link.
    window_ = CreateWindowExA(0, kLinkClass, data_.name.c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                              data_.position.x, data_.position.y, cx, cy, page,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), this);
    if (!window_) {
        LogWriteError(GetLastError(), "Object %s: the link could not be created", data_.section.c_str());
        return false;
    }
    // A missing FONT, or one that fails to build, falls back to a bold font made for the page.
    font_ = data_.fontGiven ? MakeObjectFont(data_.font) : UniqueGdi();
    if (!font_) font_ = MakeWindowFont(page, FW_BOLD);
    SendMessageA(window_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
    MeasurePicture();
    if (!data_.sizeGiven) SizeToText();
    ApplyPlacement();
    // Only a fixed-size link without a picture is checked for text that does not fit its size.
    if (data_.sizeGiven && !HasPicture()) {
        LogTextOverflow(window_, static_cast<HFONT>(font_.get()), data_.name, DT_WORDBREAK, data_.section);
    }
    // An invalid object is disabled, which TextColor shows with the disabled colour; an
    // unsupported one stays enabled.
    if (!data_.valid) EnableWindow(window_, FALSE);
    tooltip_.Attach(page, window_, data_.tooltip);
    return true;
}

void CMyLink::Destroy() {
    tooltip_.Destroy();
    ObjectControl::Destroy();
    font_.reset();
    highlighted_ = pressed_ = hovering_ = false;
    pictureSize_ = {};
}

// pictureSize_ stays zero when the off picture name is empty or does not load, which makes
// HasPicture false; only a picture requested by USE_BITMAP_ICON logs its absence.
void CMyLink::MeasurePicture() {
    pictureSize_ = {};
    if (offName_.empty()) return;
    UniqueGdi bitmap;
    if (!controls::LoadNamedBitmap(bitmap, offName_.c_str(), context_.global.Modules().ResourceModule())) {
        if (data_.useBitmapIcon) LogWrite("Object %s: picture %s not found; the link shows its text only",
                                          data_.section.c_str(), offName_.c_str());
        return;
    }
    BITMAP info{};
    if (GetObjectA(bitmap.get(), sizeof(info), &info)) pictureSize_ = {info.bmWidth, info.bmHeight};
}

// Wraps the text within the room from the link's left edge to the page's right edge, less the
// picture and gap, but at least 40 pixels: on a 500-wide page, a link at x 100 with a 32-wide
// picture gets 500-100-42 = 358. The height is the larger of text and picture.
void CMyLink::SizeToText() {
    const int textLeft = HasPicture() ? pictureSize_.cx + kLinkTextGap : 0;
    RECT measure{};
    {
        WindowDc dc(window_);
        if (!dc) return;
        ScopedSelection font(dc.get(), font_.get());
        const SIZE page = PageClientSize(page_);
        measure = {0, 0, std::max(40L, page.cx - data_.position.x - textLeft), 0};
        DrawTextA(dc.get(), data_.name.c_str(), -1, &measure, DT_WORDBREAK | DT_CALCRECT);
    }
    data_.size = {textLeft + measure.right, std::max(measure.bottom, pictureSize_.cy)};
    SetWindowPos(window_, nullptr, 0, 0, data_.size.cx, data_.size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Colours given in the section win over the built-in blue and red; disabled means unsupported or a
// disabled window.
COLORREF CMyLink::TextColor() const {
    const bool disabled = unsupported_ || (window_ && !IsWindowEnabled(window_));
    if (data_.ownTextColors) {
        if (disabled) return data_.disColor;
        return highlighted_ ? data_.hiColor : data_.color;
    }
    if (disabled) return GetSysColor(COLOR_GRAYTEXT);
    return highlighted_ ? kLinkHighlightColor : kLinkColor;
}

// Pressed shows the clicked picture, else highlighted the on picture, else the off one. The
// picture is centred vertically, kept at the top when taller than the link, and one that fails to
// draw falls back to the off picture.
void CMyLink::DrawPicture(HDC dc, const RECT& client) {
    const std::string* name = &offName_;
    if (pressed_ && !clickedName_.empty()) name = &clickedName_;
    else if (highlighted_ && !onName_.empty()) name = &onName_;
    const int top = (client.bottom - pictureSize_.cy) / 2;
    RECT rect{0, std::max(0, top), pictureSize_.cx, std::max(0, top) + pictureSize_.cy};
    HMODULE module = context_.global.Modules().ResourceModule();
    auto draw = [&](const std::string& bitmap) {
        return data_.transGiven ? controls::DrawTransparent(dc, rect, bitmap.c_str(), data_.transColor, module)
                                : controls::DrawStretched(dc, rect, bitmap.c_str(), module);
    };
    if (!draw(*name) && name != &offName_) draw(offName_);
}

void CMyLink::Paint() {
    PaintDc paint(window_);
    HDC dc = paint.get();
    if (!dc) return;
    RECT client{};
    GetClientRect(window_, &client);
    if (data_.backGiven) {
        UniqueGdi brush(CreateSolidBrush(data_.backColor));
        FillRect(dc, &client, static_cast<HBRUSH>(brush.get()));
    }
    RECT text = client;
    if (HasPicture()) {
        DrawPicture(dc, client);
        text.left = pictureSize_.cx + kLinkTextGap;
    }
    ScopedSelection font(dc, font_.get());
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColor = SetTextColor(dc, TextColor());
    const UINT format = DT_WORDBREAK | ReadingOrderFlags(window_);
    // With a picture the text block is measured first and centred vertically: 20 pixels of text in
    // a 40-high link start at 10.
    if (HasPicture()) {
        RECT measure = text;
        DrawTextA(dc, data_.name.c_str(), -1, &measure, format | DT_CALCRECT);
        const int height = measure.bottom - measure.top;
        if (height < client.bottom) text.top = (client.bottom - height) / 2;
    }
    DrawTextA(dc, data_.name.c_str(), -1, &text, format);
    // The focus rectangle is drawn only while the link has the focus and keyboard cues are not
    // hidden.
    if (GetFocus() == window_ && !(SendMessageA(window_, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS)) {
        DrawFocusRect(dc, &client);
    }
    SetTextColor(dc, oldColor);
    SetBkMode(dc, oldMode);
}

void CMyLink::SendScript(const std::string& text) {
    if (page_) SendMessageA(page_, setup::messages::kShowDescription, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void CMyLink::Enter() {
    hovering_ = true;
    // Requesting WM_MOUSELEAVE here is what lets Leave run when the pointer goes away.
    TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, window_, 0};
    TrackMouseEvent(&track);
    if (!unsupported_) highlighted_ = true;
    if (GetFocus() != window_) SetFocus(window_);
    if (!data_.script.empty()) SendScript(data_.script);
    RedrawUnder(window_);
}

void CMyLink::Leave() {
    hovering_ = false;
    highlighted_ = false;
    // An empty text clears the description the script showed.
    SendScript(std::string());
    RedrawUnder(window_);
}

// Ends the press: the capture is released, leave tracking is armed again when the pointer is
// inside (capture stopped it), or the hover ends when it is outside. The command is posted only
// for a press that began on the link and ends inside it.
void CMyLink::Release(POINT point) {
    const bool wasPressed = pressed_;
    pressed_ = false;
    if (GetCapture() == window_) ReleaseCapture();
    RECT client{};
    GetClientRect(window_, &client);
    const bool inside = PtInRect(&client, point) != FALSE;
    if (!inside && hovering_) {
        Leave();
    } else if (inside) {
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, window_, 0};
        TrackMouseEvent(&track);
        RedrawUnder(window_);
    }
    if (wasPressed && inside) PostObjectCommand();
}

void CMyLink::PostObjectCommand() {
    if (data_.command.Empty()) {
        LogWrite("Object %s: the link has no command", data_.section.c_str());
        return;
    }
    context_.wizard.PostCommand(data_.command);
}

// At WM_NCCREATE the CMyLink passed to CreateWindowExA is stored in GWLP_USERDATA and window_ is
// set, so messages sent during creation already reach OnMessage; at WM_NCDESTROY the link is
// unhooked and window_ cleared, so the object no longer refers to the destroyed window.
LRESULT CALLBACK CMyLink::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        static_cast<CMyLink*>(create->lpCreateParams)->window_ = window;
    }
    auto* link = reinterpret_cast<CMyLink*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (!link) return DefWindowProcA(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        link->window_ = nullptr;
        return DefWindowProcA(window, message, wParam, lParam);
    }
    return link->OnMessage(message, wParam, lParam);
}

LRESULT CMyLink::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND:
            return 1;  // transparent: the page painted what lies under the link
        case WM_PAINT:
            Paint();
            return 0;
        case WM_SETFONT:
            return 0;  // the link keeps its own font
        case WM_MOUSEMOVE:
            if (!hovering_) {
                Enter();
            } else if (GetCapture() != window_) {
                // Capture (a press) ends the leave tracking; a move afterwards arms it again.
                TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, window_, 0};
                TrackMouseEvent(&track);
            }
            return 0;
        case WM_MOUSELEAVE:
            if (hovering_) Leave();
            return 0;
        case WM_LBUTTONDOWN:
            pressed_ = true;
            SetCapture(window_);
            RedrawUnder(window_);
            return 0;
        case WM_LBUTTONUP:
            // The coordinates are read as signed 16-bit values, so a release left of or above the
            // link gives negatives and counts as outside.
            Release({static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
            return 0;
        case WM_CAPTURECHANGED:
            // Losing the capture to another window during a press cancels it, so no command
            // follows.
            if (pressed_ && reinterpret_cast<HWND>(lParam) != window_) {
                pressed_ = false;
                RedrawUnder(window_);
            }
            return 0;
        case WM_SETCURSOR:
            if (LOWORD(lParam) == HTCLIENT) {
                // An unsupported link shows the arrow rather than the hand.
                SetCursor(unsupported_ ? LoadCursorA(nullptr, IDC_ARROW) : ObjectCursor(IDC_HAND));
                return TRUE;
            }
            break;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            RedrawUnder(window_);
            return 0;
        case WM_GETDLGCODE:
            // Enter stays the page's default button (a link focused by the pointer or as the
            // page's first control must not swallow it); Space opens the link.
            return DLGC_WANTCHARS;
        case WM_KEYDOWN:
            if (wParam == VK_SPACE) {
                PostObjectCommand();
                return 0;
            }
            break;
        case WM_CHAR:
            // Characters are swallowed, so the WM_CHAR of Space does nothing more after WM_KEYDOWN
            // has posted the command.
            return 0;
        case BM_CLICK:  // the dialog manager's answer to the link's mnemonic
            PostObjectCommand();
            return 0;
        default:
            break;
    }
    return DefWindowProcA(window_, message, wParam, lParam);
}

}  // namespace setup::wizard
