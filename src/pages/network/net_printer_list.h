#pragma once
// The network printer list page (page kind SELECT_NET_PRINTER.): the printers of this model
// the search found (network printers that passed the model check and the local ports) in a
// single-choice list; Next makes the port for the chosen one and makes it the current port.
// Entering searches until a network printer of the model has been found; "Update" searches
// again. The page is left by its FIXED_NEXT command whether or not the port could be made.
#include "controls/my_list_ctrl.h"
#include "network/found_printer.h"
#include "pages/network/printer_search.h"
#include "wizard/my_dialog.h"

#include <windows.h>

#include <string>
#include <vector>

struct PageContext;

class CNetPrinterListDlg : public CMyDialog {
public:
    // Rows the list holds; found printers beyond them are not listed.
    static constexpr int kMaxRows = 1000;

    explicit CNetPrinterListDlg(PageContext& context);
    ~CNetPrinterListDlg() override;

    void Configure() override;
    void Enter(const std::string& parameter) override;

    // The rows of the found list: every matched entry, in list order, at most kMaxRows. The row
    // table maps each row to its entry's index. What a finished search with a find does.
    void ListFoundPrinters(const std::vector<FOUND_PRINTER>& found);
    // The entry of the checked row (-1: none, or the rows are from before the last search).
    int SelectedIndex() const { return selected_; }
    // Searches that have reported back to the page (message 2038).
    int SearchesFinished() const { return searchesFinished_; }
    // Next: false when the page is not entered (nothing done).
    bool PressNext();

    setup::network_pages::CPrinterSearch& Search() { return search_; }
    setup::controls::CMyListCtrl& List() { return list_; }

protected:
    INT_PTR PageMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

private:
    void SetUpList();
    void SetUpColumns();
    void OnSearchFinished(bool found);
    void TakeChoice();

    setup::controls::CMyListCtrl list_;
    std::vector<int> rowTable_;  // row (as added) -> index in the found list, -1 for none
    int selected_ = -1;
    int searchesFinished_ = 0;
    std::string columnNames_[2];
    setup::network_pages::CPrinterSearch search_;  // last: its worker is waited for first
};
