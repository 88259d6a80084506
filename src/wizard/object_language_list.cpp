/*
 * Builds the LANG. drop-down list. Create reads the entries from the data section, creates the
 * combo box, fills it, selects the starting language and widens it, in that order: Fill stores
 * each entry's index in entries_ as item data, which Select and PostChoice read back, and Widen
 * needs both the font and the entries. OnCommand turns a settled choice into a CT_CHANGE_LANG
 * command posted to the wizard, and postedKey_ keeps one choice from being posted twice.
 */
#include "wizard/object_language_list.h"

#include "commands/cmd_info.h"
#include "common/device_context.h"
#include "common/gdi_selection.h"
#include "common/log.h"
#include "common/number_text.h"
#include "environment/global.h"
#include "profile/profile.h"
#include "wizard/object_font.h"
#include "wizard/page_context.h"

#include <windows.h>

#include <algorithm>

namespace setup::wizard {
namespace {

// Width used when no SIZE is given; Widen treats any width at or below it as unset and replaces it
// with the widest text plus kArrowAndMargins.
constexpr int kContentPlaceholder = 10;
constexpr int kDropHeight = 200;       // the open list's room when the object has no SIZE
constexpr int kArrowAndMargins = 30;   // the drop-down arrow and the text margins

std::string TrimBlanksAndTabs(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

}  // namespace

CObjectLanguageList::CObjectLanguageList(OBJECT_DATA data, PageContext& context)
    : ObjectControl(std::move(data)), context_(context) {}

CObjectLanguageList::~CObjectLanguageList() { Destroy(); }

bool CObjectLanguageList::Create(HWND page, int id) {
    Destroy();
    ReadEntries();
    const int cx = data_.sizeGiven ? data_.size.cx : kContentPlaceholder;
    const int cy = data_.sizeGiven ? data_.size.cy : kDropHeight;
    window_ = CreateWindowExA(0, "COMBOBOX", nullptr, WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST,
                              data_.position.x, data_.position.y, cx, cy, page,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
    if (!window_) {
        LogWriteError(GetLastError(), "Object %s: the language list could not be created", data_.section.c_str());
        return false;
    }
    font_ = MakeFontFor(data_, FW_NORMAL);
    SendMessageA(window_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
    Fill();
    Select();
    // Recording the placeholder as the given size lets Widen find the width 10 and replace it with
    // the width of the texts.
    if (!data_.sizeGiven) {
        data_.size = {kContentPlaceholder, kDropHeight};
        data_.sizeGiven = true;
    }
    Widen();
    ApplyPlacement();
    return true;
}

void CObjectLanguageList::Destroy() {
    ObjectControl::Destroy();
    font_.reset();
    entries_.clear();
}

// An empty DATA_SECTION, or one whose keys cannot be read, leaves the list empty. Each trimmed key
// is read as a number for the language id, and its value, read with that id and the language's
// LANGUAGE_ABBR and LANGUAGE_DIR names, is the MESSAGES key that gives the shown text.
void CObjectLanguageList::ReadEntries() {
    entries_.clear();
    std::vector<std::string> keys;
    if (data_.dataSection.empty() || !context_.global.DataSet().GetKeys(data_.dataSection.c_str(), keys)) {
        LogWrite("Object %s: language section %s cannot be read", data_.section.c_str(), data_.dataSection.c_str());
        return;
    }
    // Each language is named in the language the setup started in, so the user finds the way back.
    const std::string& file = context_.global.OrgLanguageStringFile();
    CProfile strings;
    if (!file.empty()) strings.Create(file.c_str(), nullptr);
    const bool stringsOpen = strings.IsLoaded();
    if (!stringsOpen) LogWrite("Object %s: string file %s cannot be read", data_.section.c_str(), file.c_str());
    for (const std::string& raw : keys) {
        std::string key = TrimBlanksAndTabs(raw);
        if (key.empty()) continue;
        LANGUAGE_ENTRY entry;
        entry.id = static_cast<unsigned short>(text::NumberFromText(key));
        std::string messageKey;
        const std::string abbr = context_.global.LookupLanguageName("LANGUAGE_ABBR", entry.id);
        const std::string dir = context_.global.LookupLanguageName("LANGUAGE_DIR", entry.id);
        context_.global.DataSet().GetString(data_.dataSection.c_str(), raw.c_str(), messageKey, true, entry.id,
                                            abbr.c_str(), dir.c_str());
        entry.text = EntryText(stringsOpen ? &strings : nullptr, key, entry.id, TrimBlanksAndTabs(messageKey));
        // The key is cut to kLanguageKeyLimit characters only after EntryText has run, so the
        // lookup and the log both use the full key.
        if (key.size() > kLanguageKeyLimit) key.resize(kLanguageKeyLimit);
        entry.key = key;
        entries_.push_back(std::move(entry));
    }
}

// Returns the MESSAGES value when the string file is open and the value is non-empty; otherwise
// logs and falls back to the message key, or to the language key when the message key is empty.
std::string CObjectLanguageList::EntryText(CProfile* strings, const std::string& key, unsigned short id,
                                           const std::string& messageKey) const {
    if (strings && !messageKey.empty()) {
        char buffer[1024] = {};
        if (strings->GetString("MESSAGES", messageKey.c_str(), buffer, sizeof(buffer), false) == 0 && buffer[0]) {
            return buffer;
        }
    }
    LogWrite("Object %s: language %s (0x%04X) has no text %s in the string file; its key is shown",
             data_.section.c_str(), key.c_str(), id, messageKey.c_str());
    return messageKey.empty() ? key : messageKey;
}

void CObjectLanguageList::Fill() {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        // The item data is the entry's index in entries_, so later lookups do not depend on the
        // item's place in the list; an add that fails (negative index) gets no data.
        const LRESULT index = SendMessageA(window_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entries_[i].text.c_str()));
        if (index >= 0) SendMessageA(window_, CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(i));
    }
}

void CObjectLanguageList::Select() {
    // The org language is tried first, then the current one, and the first match wins; with
    // neither present nothing is selected and the fixed error text is logged.
    const unsigned short wanted[] = {context_.global.OrgLanguageId(), context_.global.LanguageId()};
    for (unsigned short id : wanted) {
        const int count = static_cast<int>(SendMessageA(window_, CB_GETCOUNT, 0, 0));
        for (int index = 0; index < count; ++index) {
            const auto entry = static_cast<std::size_t>(SendMessageA(window_, CB_GETITEMDATA, index, 0));
            if (entry < entries_.size() && entries_[entry].id == id) {
                SendMessageA(window_, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
                return;
            }
        }
    }
    LogWrite("%s", kLanguageSelectError);
}

// Measures each entry's text in the list's font. With no SIZE the width becomes the widest text
// plus 30, so texts up to 120 pixels give 150; when a given width is too narrow, only the open
// list is widened.
void CObjectLanguageList::Widen() {
    LONG widest = 0;
    {
        WindowDc dc(window_);
        if (!dc) return;
        ScopedSelection font(dc.get(), font_.get());
        for (const LANGUAGE_ENTRY& entry : entries_) {
            SIZE extent{};
            GetTextExtentPoint32A(dc.get(), entry.text.c_str(), static_cast<int>(entry.text.size()), &extent);
            widest = std::max(widest, extent.cx);
        }
    }
    const LONG wanted = widest + kArrowAndMargins;
    if (data_.size.cx <= kContentPlaceholder) data_.size.cx = wanted;  // no SIZE: as wide as its texts
    if (wanted > data_.size.cx) SendMessageA(window_, CB_SETDROPPEDWIDTH, static_cast<WPARAM>(wanted), 0);
}

bool CObjectLanguageList::OnCommand(UINT notifyCode) {
    switch (notifyCode) {
    case CBN_SELCHANGE:
        // While the list is open the arrow keys only move through it: each change would rebuild
        // the page under the open list. The choice counts when the list closes with it.
        if (SendMessageA(window_, CB_GETDROPPEDSTATE, 0, 0) == 0) PostChoice();
        return true;
    case CBN_SELENDOK:
        PostChoice();
        return true;
    default:
        return false;
    }
}

// Ignores no selection, an index out of range and the key already posted. Before the first post,
// choosing the org language counts as no change; otherwise the key is recorded and posted with
// CT_CHANGE_LANG.
void CObjectLanguageList::PostChoice() {
    const LRESULT index = SendMessageA(window_, CB_GETCURSEL, 0, 0);
    if (index < 0) return;
    const auto entry = static_cast<std::size_t>(SendMessageA(window_, CB_GETITEMDATA, static_cast<WPARAM>(index), 0));
    if (entry >= entries_.size() || entries_[entry].key == postedKey_) return;
    if (postedKey_.empty() && entries_[entry].id == context_.global.OrgLanguageId()) return;  // unchanged
    postedKey_ = entries_[entry].key;
    context_.wizard.PostCommand(MakeCommand("CT_CHANGE_LANG", postedKey_));
}

}  // namespace setup::wizard
