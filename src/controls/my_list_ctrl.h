#pragma once
// The list the user picks items or printers from: a report-style list view whose rows carry
// a check image and a state kept here (not the list view's own check boxes). Two modes:
// check boxes (any number checked) and single choice (the checked row follows the selection).
// The owning page forwards its WM_NOTIFY to OnNotify; clicks, keys and header clicks are
// taken from the list view itself.
#include <windows.h>
#include <commctrl.h>

#include "common/unique_handle.h"
#include "controls/check_rows.h"

#include <cstdint>
#include <functional>

namespace setup::controls {

constexpr UINT kRowDescriptionMessage = 2036;  // to the owner, lParam = the description text

struct ImageListTraits {
    using Type = HIMAGELIST;
    static Type Invalid() { return nullptr; }
    static void Close(Type h) { ImageList_Destroy(h); }
};
using UniqueImageList = UniqueHandle<ImageListTraits>;

class CMyListCtrl {
public:
    // Rows added while one lives are drawn once, when it ends: a list that redraws after every
    // row takes seconds for a thousand.
    class Batch {
    public:
        explicit Batch(const CMyListCtrl& list);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        HWND list_;
    };

    CMyListCtrl() = default;
    ~CMyListCtrl();
    CMyListCtrl(const CMyListCtrl&) = delete;
    CMyListCtrl& operator=(const CMyListCtrl&) = delete;

    // Takes over an existing report-style list view.
    bool Attach(HWND list);
    HWND Window() const { return list_; }

    // resources: the module the check bitmaps are loaded from (none: rows without images).
    bool InitList(HWND owner, int capacity, bool checkBoxes, bool showImages, bool highlightSelection,
                  HMODULE resources = nullptr, bool rightAlign = false);
    bool AddRow(const char* text0, const char* text1, const char* text2, std::uint16_t state,
                std::uint32_t value);
    bool SetRowTooltip(int row, const char* text);
    bool SetRowDescription(int row, const char* text);
    const ROW_RECORD* GetRow(int row) const { return rows_.Get(row); }
    int GetCheckedRow() const { return rows_.GetCheckedRow(); }
    void CheckAll(bool checked);
    void Clear();

    // The owner's WM_NOTIFY: true when the notification was the list's, with its result.
    bool OnNotify(const NMHDR* header, LRESULT& result);
    // A page's WM_NOTIFY for this list: the list's own notifications answered through the
    // page's dialog result, and `selectionChanged` called for a row whose selection changed.
    // True when the notification was about this list.
    bool OnPageNotify(HWND page, LPARAM lParam, const std::function<void(const NMLISTVIEW&)>& selectionChanged);

private:
    static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR id, DWORD_PTR data);
    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);
    void Detach();
    void LoadImages(HMODULE resources, bool rightAlign);
    void RefreshColors();
    void ClickRow(int row);
    void Select(int row);
    int SelectedRow() const;
    void Report(int row) const;
    void Sort(int column);
    bool InsertListRow(int index, const ROW_RECORD& row);
    void Refill();
    LRESULT CustomDraw(NMLVCUSTOMDRAW* draw);
    void DrawCell(HDC dc, int row, int column);
    void FillTooltip(NMHDR* header);

    HWND list_ = nullptr;
    HWND owner_ = nullptr;
    CCheckRows rows_;
    UniqueImageList images_;
    bool showImages_ = true;
    bool highlightSelection_ = true;
    COLORREF grayText_ = 0, highlight_ = 0, highlightText_ = 0, window_ = 0, windowText_ = 0;
};

}  // namespace setup::controls
