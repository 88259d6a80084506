#pragma once
// The item selection page (page kind CUSTOM.): a check-box list of the items the page's
// ITEM_TYPE lets through, "Check All", the change-parameters box and Next, which copies the
// marks into the items and stages the installation under the Installing key.
#include "controls/my_list_ctrl.h"
#include "pages/items/forward_exit.h"
#include "wizard/my_dialog.h"

#include <windows.h>

#include <string>

struct ITEM_DATA;
struct PageContext;

class CItemSelectDlg : public CMyDialog {
public:
    explicit CItemSelectDlg(PageContext& context);
    ~CItemSelectDlg() override;

    // Refills the list (every time the page is about to be shown).
    bool Refresh() override;
    // Discards the staging of an earlier visit.
    void Enter(const std::string& parameter) override;
    // Tells every child that the page is left (a destination field resets the destination).
    void Leave() override;
    void Configure() override;

    // What Next did: false when the page stays (a warning, a "No", the page not shown).
    bool PressNext();

protected:
    INT_PTR PageMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

private:
    void SetUpList();
    void FillList();
    void AddItemRow(int index, unsigned long itemType, unsigned long setupType);
    bool PassesModeCheck(ITEM_DATA& item, unsigned long itemType);
    void SizeColumn();
    void CheckAll();
    void ShowRowDescription(const char* text);
    bool AskToGoOn(int markedRows, int rowCount);
    void NotifyChildrenOfLeaving() const;

    setup::controls::CMyListCtrl list_;
    setup::items::CForwardExit exit_;
    std::string warning_;
    std::string confirm_;
};
