#pragma once
// The set-IP page (page kind SET_IP.): the maker's printers found on the network with their MAC
// addresses; the user gives one of them a new address, subnet mask and gateway through the
// set-IP module ("Set Configure"), and Next makes a TCP/IP port for the address shown.
#include "controls/my_list_ctrl.h"
#include "pages/network/printer_search.h"
#include "wizard/my_dialog.h"

#include <windows.h>

#include <string>

struct PageContext;

class CSetIpDlg : public CMyDialog {
public:
    explicit CSetIpDlg(PageContext& context);
    ~CSetIpDlg() override;

    void Configure() override;
    // Resets the port choice, shows the last search's printers (or searches) and clears the
    // page's fields.
    void Enter(const std::string& parameter) override;

    // The buttons' work (also reached by clicking them).
    void PressUpdate();
    // True when the printer took the new address.
    bool PressSetConfigure();
    // True when the port was made and the page finished.
    bool PressNext();

    const std::string& MacText() const { return mac_; }
    const std::string& IpText() const { return ipText_; }
    const std::string& PortName() const { return portName_; }
    int SelectedRow() const { return selectedRow_; }
    // How many search results (message 2038) the page has taken in.
    int SearchesFinished() const { return searchesFinished_; }
    bool Searching() const { return search_.Running(); }

protected:
    INT_PTR PageMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

private:
    void SetUpList();
    void StartSearch();
    void OnSearchFinished(bool found);
    void OnRowSelected(int row);
    void ClearFields();
    void ShowAddresses(const std::string& ip, const std::string& subnet, const std::string& gateway);
    bool AddressesComplete() const;
    std::string Message(const char* key) const;
    int ShowBox(const std::string& text, UINT style) const;

    setup::controls::CMyListCtrl list_;
    std::string mac_;
    std::string ipText_;
    std::string portName_;
    // What the selected printer had, put back when the module cannot set the new address.
    std::string previousIp_;
    std::string previousGateway_;
    std::string previousSubnet_;
    int selectedRow_ = -1;
    int searchesFinished_ = 0;
    std::string confirmFormat_;
    std::string successText_;
    std::string failText_;
    // Declared last: destroyed first, so its worker is waited for before the rest goes.
    setup::network_pages::CPrinterSearch search_;
};
