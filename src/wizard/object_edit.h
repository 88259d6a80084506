#pragma once
// An edit field object (EDIT.): a read-only multi-line field with a vertical scroll bar showing
// the whole of its TEXT_FILE (ANSI, or UTF-8 / UTF-16 with a byte-order mark). A file that
// cannot be opened gives no control (logged). Without SIZE the field reaches to 10 pixels
// before the page's right and bottom edges.
#include "common/unique_handle.h"
#include "wizard/object_control.h"

#include <string>

struct PageContext;

namespace setup::wizard {

class CObjectEdit : public ObjectControl {
public:
    CObjectEdit(OBJECT_DATA data, PageContext& context);
    ~CObjectEdit() override;

    bool Create(HWND page, int id) override;
    void Destroy() override;
    bool TakesFocus() const override { return true; }

    // The file's text as UTF-16 with CR LF line ends; false when it cannot be read.
    static bool LoadText(const std::string& path, std::wstring& text);

private:
    static LRESULT CALLBACK Subclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                     DWORD_PTR self);

    PageContext& context_;
    UniqueGdi font_;
};

}  // namespace setup::wizard
