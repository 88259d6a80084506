/*
 * Lays out the TCP/IP port page. It places the address and port-name edits from their FIXED_ keys,
 * keeps the port name left to right, and caps both lengths.
 */
#include "pages/network/tcpip_port_page.h"

#include "pages/network/tcpip_port_page_ids.h"

#include <windows.h>

CAddTcpIpPortDlg::CAddTcpIpPortDlg(PageContext& context) : CMyDialog(IDD_TCPIP_PORT_PAGE, context) {}

CAddTcpIpPortDlg::~CAddTcpIpPortDlg() = default;

// Next (FIXED_NEXT) is the base page's: it finishes with the configured command.
void CAddTcpIpPortDlg::Configure() {
    CMyDialog::Configure();
    ApplyFixedControl(IDC_TCPIP_PORT_PAGE_IP, "FIXED_EDIT_IP");
    ApplyFixedControl(IDC_TCPIP_PORT_PAGE_NAME, "FIXED_EDIT_PORTNAME");
    KeepLeftToRight(IDC_TCPIP_PORT_PAGE_NAME);
    // Fifteen characters fit a dotted IPv4 address such as 255.255.255.255.
    SendDlgItemMessageA(Window(), IDC_TCPIP_PORT_PAGE_IP, EM_SETLIMITTEXT, kAddressLimit, 0);
    SendDlgItemMessageA(Window(), IDC_TCPIP_PORT_PAGE_NAME, EM_SETLIMITTEXT, kPortNameLimit, 0);
}
