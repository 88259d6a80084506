#pragma once
// The language list object (LANG.): a drop-down list of the languages named in its
// DATA_SECTION (data file; key: language id, value: a MESSAGES key of the org language's string
// file giving the entry's text). The org language's entry is selected, else the current
// language's. Choosing an entry posts CT_CHANGE_LANG with the entry's key text.
#include "common/unique_handle.h"
#include "wizard/object_control.h"

#include <string>
#include <vector>

struct PageContext;
class CProfile;

namespace setup::wizard {

inline constexpr std::size_t kLanguageKeyLimit = 15;
inline constexpr const char* kLanguageSelectError =
    "Initialize Language Combo Box Error!! --> Error SetCurSel function";

struct LANGUAGE_ENTRY {
    std::string key;   // the line's key as written (trimmed, at most 15 characters)
    unsigned short id = 0;
    std::string text;  // shown
};

class CObjectLanguageList : public ObjectControl {
public:
    CObjectLanguageList(OBJECT_DATA data, PageContext& context);
    ~CObjectLanguageList() override;

    bool Create(HWND page, int id) override;
    void Destroy() override;
    bool OnCommand(UINT notifyCode) override;
    bool TakesFocus() const override { return true; }

    const std::vector<LANGUAGE_ENTRY>& Entries() const { return entries_; }

private:
    void ReadEntries();
    std::string EntryText(CProfile* strings, const std::string& key, unsigned short id,
                          const std::string& messageKey) const;
    void Fill();
    void Select();
    void Widen();
    void PostChoice();

    PageContext& context_;
    UniqueGdi font_;
    std::vector<LANGUAGE_ENTRY> entries_;
    std::string postedKey_;  // one change per choice: closing the list reports it once more
};

}  // namespace setup::wizard
