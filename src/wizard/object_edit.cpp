/*
 * Implements the read-only text field object. Create resolves TEXT_FILE and loads it through
 * LoadText, and fills the page with a default size when none is given. It then makes a
 * wide-character EDIT window, sets the font, lifts the text limit, puts in the text and subclasses
 * the window. LoadText reads the whole file, decodes it by its byte-order mark (UTF-16
 * little-endian, UTF-8, else the ANSI code page) and turns lone CR or LF into CR LF. Destroy
 * removes the subclass before the base destroys the window, then drops the font.
 */
#include "wizard/object_edit.h"

#include "common/log.h"
#include "environment/global.h"
#include "wizard/object_font.h"
#include "wizard/page_context.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>

namespace setup::wizard {
namespace {

constexpr UINT_PTR kEditSubclassId = 0x45444954;  // "EDIT"
constexpr int kEdgeMargin = 10;
constexpr int kMinimumWidth = 100;
constexpr int kMinimumHeight = 50;
// A licence text is a few hundred kilobytes at most; a bigger "text" file is refused.
constexpr DWORD kTextFileLimit = 16u * 1024 * 1024;

// Two passes of MultiByteToWideChar: the first gets the length, the second converts; a failed
// conversion gives an empty string.
std::wstring Widen(const char* bytes, int length, UINT codePage) {
    if (length <= 0) return {};
    const int wide = MultiByteToWideChar(codePage, 0, bytes, length, nullptr, 0);
    std::wstring text(static_cast<std::size_t>(std::max(wide, 0)), L'\0');
    if (wide > 0) MultiByteToWideChar(codePage, 0, bytes, length, text.data(), wide);
    return text;
}

// Edit controls break lines only at CR LF.
std::wstring WithCrLf(const std::wstring& text) {
    std::wstring out;
    // One extra character per 16 leaves room for the added CRs in most texts.
    out.reserve(text.size() + text.size() / 16);
    // Example: L"a\nb\rc\r\n" becomes L"a\r\nb\r\nc\r\n"; a CR LF already present is copied
    // unchanged.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c == L'\n' && (i == 0 || text[i - 1] != L'\r')) out += L'\r';
        out += c;
        if (c == L'\r' && (i + 1 >= text.size() || text[i + 1] != L'\n')) out += L'\n';
    }
    return out;
}

}  // namespace

CObjectEdit::CObjectEdit(OBJECT_DATA data, PageContext& context) : ObjectControl(std::move(data)), context_(context) {}

CObjectEdit::~CObjectEdit() { Destroy(); }

bool CObjectEdit::LoadText(const std::string& path, std::wstring& text) {
    UniqueFile file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file) return false;
    LARGE_INTEGER size{};
    // The size is checked before allocating, so an oversized file is refused without reading it.
    if (!GetFileSizeEx(file.get(), &size) || size.QuadPart > kTextFileLimit) return false;
    std::string bytes(static_cast<std::size_t>(size.QuadPart), '\0');
    DWORD read = 0;
    // An empty file skips ReadFile and stays empty, since read stays 0.
    if (!bytes.empty() && !ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr)) {
        return false;
    }
    // Only the bytes actually read are kept.
    bytes.resize(read);
    std::wstring wide;
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF && static_cast<unsigned char>(bytes[1]) == 0xFE) {
        // The UTF-16 little-endian byte-order mark is skipped; an odd last byte is dropped by the
        // division.
        wide.assign(reinterpret_cast<const wchar_t*>(bytes.data() + 2), (bytes.size() - 2) / sizeof(wchar_t));
    } else if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        // The three-byte UTF-8 byte-order mark is skipped before converting.
        wide = Widen(bytes.data() + 3, static_cast<int>(bytes.size() - 3), CP_UTF8);
    } else {
        wide = Widen(bytes.data(), static_cast<int>(bytes.size()), CP_ACP);
    }
    text = WithCrLf(wide);
    return true;
}

bool CObjectEdit::Create(HWND page, int id) {
    Destroy();
    if (data_.textFile.empty()) {
        LogWrite("Object %s: no TEXT_FILE; no edit field", data_.section.c_str());
        return false;
    }
    const std::string path = context_.global.ResolvePath(data_.textFile, true);
    std::wstring text;
    if (path.empty() || !LoadText(path, text)) {
        LogWrite("Object %s: text file %s cannot be opened; no edit field", data_.section.c_str(), data_.textFile.c_str());
        return false;
    }
    // Example: a 600 by 400 page with the field at (20,40) gives 570 by 350; a page too small for
    // that still gets at least 100 by 50.
    if (!data_.sizeGiven) {
        const SIZE room = PageClientSize(page);
        data_.size = {std::max<LONG>(kMinimumWidth, room.cx - data_.position.x - kEdgeMargin),
                      std::max<LONG>(kMinimumHeight, room.cy - data_.position.y - kEdgeMargin)};
        // Marking the size as given makes ApplyPlacement apply it and a later Create reuse it.
        data_.sizeGiven = true;
    }
    // A right-to-left page mirrors the field (text at the right, scroll bar at the left); the
    // reading order is the field's own, or Latin words and marks land on the wrong side.
    const bool mirrored = (GetWindowLongW(page, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0;
    // The wide-character window shows the decoded text as it is, whatever its file's encoding.
    window_ = CreateWindowExW(WS_EX_CLIENTEDGE | (mirrored ? WS_EX_RTLREADING : 0), L"EDIT", nullptr,
                              WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_READONLY |
                                  ES_AUTOVSCROLL,
                              data_.position.x, data_.position.y, data_.size.cx, data_.size.cy, page,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    if (!window_) {
        LogWriteError(GetLastError(), "Object %s: the edit field could not be created", data_.section.c_str());
        return false;
    }
    font_ = MakeGuiFont(FW_NORMAL);
    SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
    // A limit of 0 sets the control's maximum, so a long text is not cut at the default limit.
    SendMessageW(window_, EM_SETLIMITTEXT, 0, 0);
    SetWindowTextW(window_, text.c_str());
    SetWindowSubclass(window_, &CObjectEdit::Subclass, kEditSubclassId, reinterpret_cast<DWORD_PTR>(this));
    ApplyPlacement();
    return true;
}

void CObjectEdit::Destroy() {
    if (window_ && IsWindow(window_)) RemoveWindowSubclass(window_, &CObjectEdit::Subclass, kEditSubclassId);
    ObjectControl::Destroy();
    font_.reset();
}

LRESULT CALLBACK CObjectEdit::Subclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                       DWORD_PTR self) {
    switch (message) {
        case WM_GETDLGCODE:
            // Tabbing in must not select the whole licence.
            return DefSubclassProc(window, message, wParam, lParam) & ~DLGC_HASSETSEL;
        case WM_NCDESTROY:
            RemoveWindowSubclass(window, &CObjectEdit::Subclass, kEditSubclassId);
            // The window is going, so the object forgets its handle and Destroy will not use it
            // again.
            reinterpret_cast<CObjectEdit*>(self)->window_ = nullptr;
            break;
        default:
            break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace setup::wizard
