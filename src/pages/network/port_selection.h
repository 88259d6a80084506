#pragma once
// The port selection page (page kind SELECT_NET_PRINTER1.): the user reaches the printer by
// one of three ways, a radio button each: a port of a printer the search found (a TCP/IP port
// for a network printer, the port itself for a local one), a shared printer by its UNC name,
// or a new TCP/IP port by address. Next makes the port, makes it the run's port ($PORT$) and
// every printer record's port, and finishes: with the alternative command for a local port or
// the "not found" row (configurations skip the pages only a network port needs), else with the
// normal one.
//
// Every entering undoes an earlier choice (the port back to the default, no record to set),
// then shows the last search's results when it found a printer of the model, else searches.
#include "controls/my_list_ctrl.h"
#include "pages/network/printer_search.h"
#include "wizard/my_dialog.h"

#include <windows.h>

#include <string>

struct FOUND_PRINTER;
struct PageContext;

class CSelectNetPrinter1Dlg : public CMyDialog {
public:
    // The radio buttons, in the order the page's state numbers them.
    enum class PortWay { kFoundPrinter = 0, kSharedPrinter = 1, kNewTcpIpPort = 2 };

    explicit CSelectNetPrinter1Dlg(PageContext& context);
    ~CSelectNetPrinter1Dlg() override;

    // Registers the list and address control classes before the template needs them.
    bool Create(HWND parent) override;
    void Configure() override;
    // "NO_LOCAL" in the parameter (any letter case) hides local printers from now on.
    void Enter(const std::string& parameter) override;

    // Next's work; false when the page stays (nothing chosen, or the port could not be made,
    // already reported to the user).
    bool PressNext();

    PortWay Way() const { return way_; }
    bool NoLocal() const { return noLocal_; }
    int SelectedRow() const { return selectedRow_; }
    // The address control's four fields as "%d.%d.%d.%d", empty until they change.
    const std::string& IpText() const { return ipText_; }
    setup::network_pages::CPrinterSearch& Search() { return search_; }

protected:
    INT_PTR PageMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

private:
    void SetUpList();
    void ResetChoice();
    void SetWay(PortWay way);
    void ShowWayControls();
    void EnableNext(bool enabled);
    void StartSearch();
    void OnSearchFinished(bool found);
    void AddNotFoundRow();
    void OnListSelection();
    void OnUncChanged();
    void OnAddressChanged();
    void BrowseForPrinter();
    void RunSetIpCommand();
    // The found printer of the selected row; false for no row or the "not found" row.
    bool SelectedPrinter(FOUND_PRINTER& printer);
    std::string ControlText(int id) const;

    setup::controls::CMyListCtrl list_;
    setup::network_pages::CPrinterSearch search_;
    PortWay way_ = PortWay::kFoundPrinter;
    bool noLocal_ = false;
    int selectedRow_ = -1;
    bool selectedRowEmpty_ = false;
    std::string ipText_;
    std::string notFoundPort_;
    std::string columnCaption_[2];
    // Which of the way controls the description shows (same order as their table).
    bool configured_[14] = {};
    // Set while the page clears its own controls: their change notices are not the user's.
    bool resetting_ = false;
};
