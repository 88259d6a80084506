#include "wizard/message_box.h"

#include "common/device_context.h"
#include "common/gdi_selection.h"
#include "common/log.h"
#include "environment/global.h"
#include "environment/profile_set.h"

#include <windows.h>

#include <string_view>
#include <vector>

namespace setup::wizard {

namespace {

// The dialog template, built in memory so the box needs no resource of the program.
class DialogTemplate {
public:
    DialogTemplate(DWORD style, DWORD exStyle, short cx, short cy, int items) {
        AddDword(style);
        AddDword(exStyle);
        words_.push_back(static_cast<WORD>(items));
        AddShorts({0, 0, cx, cy});
        words_.push_back(0);  // no menu
        words_.push_back(0);  // standard dialog class
        words_.push_back(0);  // no title (set at run time)
        words_.push_back(8);  // DS_SETFONT: point size and face
        AddText(L"MS Shell Dlg");
    }

    void AddItem(WORD atom, int id, DWORD style, short x, short y, short cx, short cy, std::wstring_view text) {
        if (words_.size() % 2) words_.push_back(0);  // items start on a DWORD boundary
        AddDword(style | WS_CHILD);
        AddDword(0);
        AddShorts({x, y, cx, cy});
        words_.push_back(static_cast<WORD>(id));
        words_.push_back(0xFFFF);
        words_.push_back(atom);
        AddText(text);
        words_.push_back(0);  // no creation data
    }

    const DLGTEMPLATE* get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

private:
    void AddDword(DWORD value) {
        words_.push_back(LOWORD(value));
        words_.push_back(HIWORD(value));
    }
    void AddShorts(std::initializer_list<short> values) {
        for (short v : values) words_.push_back(static_cast<WORD>(v));
    }
    void AddText(std::wstring_view text) {
        for (wchar_t c : text) words_.push_back(static_cast<WORD>(c));
        words_.push_back(0);
    }

    std::vector<WORD> words_;
};

constexpr WORD kButtonAtom = 0x0080;
constexpr WORD kStaticAtom = 0x0082;

constexpr short kDefaultBoxCx = 200;  // dialog units, before the text is measured
constexpr short kDefaultBoxCy = 60;

DialogTemplate BoxTemplate(bool rightAlign, short cx = kDefaultBoxCx, short cy = kDefaultBoxCy) {
    DialogTemplate t(DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                     rightAlign ? WS_EX_LAYOUTRTL : 0, cx, cy, 4);
    t.AddItem(kButtonAtom, kBoxFirstButtonId, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 40, 40, 50, 14, L"OK");
    t.AddItem(kButtonAtom, kBoxSecondButtonId, BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 100, 40, 50, 14, L"Cancel");
    t.AddItem(kStaticAtom, kBoxIconId, SS_ICON | WS_VISIBLE, 7, 7, 21, 20, L"");
    t.AddItem(kStaticAtom, kBoxTextId, SS_LEFT, 40, 7, 150, 20, L"");
    return t;
}

LPCSTR SystemIcon(BoxIcon icon) {
    switch (icon) {
        case BoxIcon::Error: return IDI_HAND;
        case BoxIcon::Question: return IDI_QUESTION;
        case BoxIcon::Warning: return IDI_EXCLAMATION;
        case BoxIcon::Information: break;
    }
    return IDI_ASTERISK;
}

UINT TextFormat(bool rightAlign) {
    // No prefix: an ampersand in a message (a path, a company name) is shown as written.
    UINT format = DT_WORDBREAK | DT_NOPREFIX;
    if (rightAlign) format |= DT_RTLREADING;
    return format;
}

int WidthOf(const RECT& r) { return r.right - r.left; }
int HeightOf(const RECT& r) { return r.bottom - r.top; }

// A window made to size in whole dialog units is at most this much larger than asked.
constexpr int kDialogUnitRounding = 4;

// The sizes the layout starts from, read from a box window: its text measured in the box's
// font, the frame and the button size.
BOX_LAYOUT_INPUT MeasureBox(HWND window, const std::string& text, bool rightAlign, bool twoButtons, RECT& textRect) {
    textRect = {kBoxTextStart.left, kBoxTextStart.top, kBoxTextStart.right, kBoxTextStart.bottom};
    {
        WindowDc dc(window);
        if (dc.get()) {
            ScopedSelection font(dc.get(), GetStockObject(DEFAULT_GUI_FONT));
            DrawTextA(dc.get(), text.c_str(), -1, &textRect, TextFormat(rightAlign) | DT_CALCRECT);
        }
    }
    RECT windowRect{}, clientRect{}, buttonRect{};
    GetWindowRect(window, &windowRect);
    GetClientRect(window, &clientRect);
    GetWindowRect(GetDlgItem(window, kBoxFirstButtonId), &buttonRect);

    BOX_LAYOUT_INPUT in;
    in.text = {textRect.left, textRect.top, textRect.right, textRect.bottom};
    in.frameWidth = WidthOf(windowRect) - WidthOf(clientRect);
    in.frameHeight = HeightOf(windowRect) - HeightOf(clientRect);
    in.buttonWidth = WidthOf(buttonRect);
    in.buttonHeight = HeightOf(buttonRect);
    in.twoButtons = twoButtons;
    return in;
}

INT_PTR CALLBACK MeasuringProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// A hidden window of the box's template, made only to be measured.
class MeasuringWindow {
public:
    MeasuringWindow(HWND owner, const DialogTemplate& dialog)
        : window_(CreateDialogIndirectParamA(GetModuleHandleA(nullptr), dialog.get(), owner, MeasuringProc, 0)) {}
    ~MeasuringWindow() {
        if (window_) DestroyWindow(window_);
    }
    MeasuringWindow(const MeasuringWindow&) = delete;
    MeasuringWindow& operator=(const MeasuringWindow&) = delete;
    HWND get() const { return window_; }

private:
    HWND window_;
};

short DialogUnits(int pixels, int unitsPerBase, int basePixels) {
    if (basePixels <= 0) return 0;
    const long units = (static_cast<long>(pixels) * unitsPerBase + basePixels - 1) / basePixels;
    return static_cast<short>(units > 0x7FFF ? 0x7FFF : units);
}

// Under a window manager a top-level window resized between its creation and its first
// showing can be mapped at its old size while the program believes the new one (text and
// buttons cut off, clicks on the Exit button landing beside the box). So the box is measured
// in a hidden window of its template first and made at its final size in dialog units.
DialogTemplate SizedBoxTemplate(HWND owner, const std::string& text, bool rightAlign, bool twoButtons) {
    const DialogTemplate plain = BoxTemplate(rightAlign);
    MeasuringWindow measuring(owner, plain);
    if (!measuring.get()) return plain;
    RECT textRect{};
    const BOX_LAYOUT_INPUT in =
        MeasureBox(measuring.get(), text, rightAlign, twoButtons, textRect);
    const BOX_LAYOUT layout = LayOutBox(in);
    RECT base{0, 0, 4, 8};
    if (!MapDialogRect(measuring.get(), &base)) return plain;
    const short cx = DialogUnits(layout.windowWidth - in.frameWidth, 4, base.right);
    const short cy = DialogUnits(layout.windowHeight - in.frameHeight, 8, base.bottom);
    if (cx <= 0 || cy <= 0) return plain;
    return BoxTemplate(rightAlign, cx, cy);
}

}  // namespace

MESSAGE_BOX_SETTINGS MessageBoxSettingsOf(CGlobal& global) {
    MESSAGE_BOX_SETTINGS settings;
    settings.strings = &global.StringSet();
    settings.programName = global.ProgramName();
    settings.rightAlign = global.RightAlign();
    return settings;
}

CMyMessageBox::CMyMessageBox(HWND owner, MESSAGE_BOX_SETTINGS settings)
    : owner_(owner), settings_(std::move(settings)) {}

bool CMyMessageBox::SetMessage(const std::string& text, const std::string& caption, unsigned long style) {
    hasMessage_ = false;
    if (text.empty()) return false;
    text_ = ShownBoxText(text);
    caption_ = caption.empty() ? settings_.programName : caption;
    style_ = DecodeBoxStyle(style);
    hasMessage_ = true;
    return true;
}

int CMyMessageBox::ShowMessage() {
    if (!hasMessage_) return 0;
    if (!owner_ || !IsWindow(owner_)) {
        LogWrite("Message box without a window is not shown: %s", text_.c_str());
        return 0;
    }
    locked_ = false;
    MessageBeep(MB_OK);
    const DialogTemplate dialog =
        SizedBoxTemplate(owner_, text_, settings_.rightAlign, style_.buttons != BoxButtons::Ok);
    const INT_PTR result = DialogBoxIndirectParamA(GetModuleHandleA(nullptr), dialog.get(), owner_, DialogProc,
                                                   reinterpret_cast<LPARAM>(this));
    window_.store(nullptr);
    if (result == -1) {
        LogWriteError(GetLastError(), "Message box could not be created");
        return 0;
    }
    return static_cast<int>(result);
}

void CMyMessageBox::End(int result) {
    if (HWND window = window_.load()) EndDialog(window, result);
}

INT_PTR CALLBACK CMyMessageBox::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) SetWindowLongPtrA(window, DWLP_USER, lParam);
    auto* self = reinterpret_cast<CMyMessageBox*>(GetWindowLongPtrA(window, DWLP_USER));
    return self ? self->HandleMessage(window, message, wParam, lParam) : FALSE;
}

INT_PTR CMyMessageBox::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            Initialise(window);
            return TRUE;
        case WM_PAINT:
            Paint(window);
            return TRUE;
        case WM_COMMAND:
            if (HIWORD(wParam) != BN_CLICKED) return FALSE;
            switch (LOWORD(wParam)) {
                case kBoxFirstButtonId: Answer(window, IDOK); return TRUE;
                case kBoxSecondButtonId: Answer(window, IDCANCEL); return TRUE;
                // Escape and the close box. With one button there is only one answer.
                case IDCANCEL:
                    Answer(window, style_.buttons == BoxButtons::Ok ? IDOK : IDCANCEL);
                    return TRUE;
                default: return FALSE;
            }
        case messages::kLockMessageBox:
            Lock(window, wParam == 0);
            return TRUE;
        default: return FALSE;
    }
}

void CMyMessageBox::Initialise(HWND window) {
    window_.store(window);
    SetWindowTextA(window, caption_.c_str());
    SendDlgItemMessageA(window, kBoxIconId, STM_SETICON,
                        reinterpret_cast<WPARAM>(LoadIconA(nullptr, SystemIcon(style_.icon))), 0);
    if (style_.buttons == BoxButtons::Ok) ShowWindow(GetDlgItem(window, kBoxSecondButtonId), SW_HIDE);
    SetDlgItemTextA(window, kBoxTextId, text_.c_str());
    LayOut(window);
    SetCaptions(window);
}

void CMyMessageBox::SetCaptions(HWND window) const {
    if (!settings_.strings) return;
    const std::pair<int, const char*> buttons[] = {{kBoxFirstButtonId, style_.firstKey},
                                                   {kBoxSecondButtonId, style_.secondKey}};
    for (const auto& [id, key] : buttons) {
        std::string caption;
        // An empty value would leave a blank button: it counts as missing.
        if (settings_.strings->GetString("MESSAGES", key, caption) && !caption.empty())
            SetDlgItemTextA(window, id, caption.c_str());
    }
}

void CMyMessageBox::LayOut(HWND window) {
    const BOX_LAYOUT_INPUT in =
        MeasureBox(window, text_, settings_.rightAlign, style_.buttons != BoxButtons::Ok, textRect_);
    const BOX_LAYOUT layout = LayOutBox(in);

    // Made to size, the window keeps its size (up to a dialog unit larger than the layout);
    // otherwise (it could not be measured first) it is sized now.
    RECT windowRect{};
    GetWindowRect(window, &windowRect);
    int width = WidthOf(windowRect), height = HeightOf(windowRect);
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    const bool madeToSize = width >= layout.windowWidth && width - layout.windowWidth <= kDialogUnitRounding &&
                            height >= layout.windowHeight && height - layout.windowHeight <= kDialogUnitRounding;
    if (madeToSize) {
        flags |= SWP_NOSIZE;
    } else {
        width = layout.windowWidth;
        height = layout.windowHeight;
    }

    // Centred over the owner, as the system's box stands.
    RECT ownerRect{};
    GetWindowRect(owner_, &ownerRect);
    const int left = ownerRect.left + (WidthOf(ownerRect) - width) / 2;
    const int top = ownerRect.top + (HeightOf(ownerRect) - height) / 2;
    SetWindowPos(window, nullptr, left, top, width, height, flags);

    const int dx = (width - layout.windowWidth) / 2;
    const int buttonTop = layout.buttonTop + height - layout.windowHeight;
    const UINT keep = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
    SetWindowPos(GetDlgItem(window, kBoxFirstButtonId), nullptr, layout.firstLeft + dx, buttonTop, 0, 0, keep);
    SetWindowPos(GetDlgItem(window, kBoxSecondButtonId), nullptr, layout.secondLeft + dx, buttonTop, 0, 0, keep);
    // In a right-to-left window these coordinates count from the right edge.
    SetWindowPos(GetDlgItem(window, kBoxIconId), nullptr, 14, 14, 0, 0, keep);
}

void CMyMessageBox::Paint(HWND window) const {
    PaintDc paint(window);
    if (HDC dc = paint.get()) {
        ScopedSelection font(dc, GetStockObject(DEFAULT_GUI_FONT));
        const int oldMode = SetBkMode(dc, TRANSPARENT);
        RECT r = textRect_;
        DrawTextA(dc, text_.c_str(), -1, &r, TextFormat(settings_.rightAlign));
        SetBkMode(dc, oldMode);
    }
}

void CMyMessageBox::Answer(HWND window, int result) {
    // A locked box is ended only by its page (End), never by the user.
    if (locked_) return;
    if (owner_) SetActiveWindow(owner_);
    EndDialog(window, result);
}

void CMyMessageBox::Lock(HWND window, bool locked) {
    locked_ = locked;
    EnableWindow(GetDlgItem(window, kBoxFirstButtonId), !locked);
    EnableWindow(GetDlgItem(window, kBoxSecondButtonId), !locked);
}

int AskMessage(HWND owner, const MESSAGE_BOX_SETTINGS& settings, const std::string& text, const std::string& caption,
               unsigned long style) {
    CMyMessageBox box(owner, settings);
    if (!box.SetMessage(text, caption, style)) return 0;
    return box.ShowMessage();
}

}  // namespace setup::wizard
