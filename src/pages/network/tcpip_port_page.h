#pragma once
// The TCP/IP port page (page kind ADD_TCPIP_PORT.): an address and a port name to type and
// Next. It makes no port (the port selection page does that); Next only finishes the page with
// its command, so a configuration can use it as a plain step of the wizard.
#include "wizard/my_dialog.h"

struct PageContext;

class CAddTcpIpPortDlg : public CMyDialog {
public:
    // The edits take no more than this many characters.
    static constexpr int kAddressLimit = 15;
    static constexpr int kPortNameLimit = 32;

    explicit CAddTcpIpPortDlg(PageContext& context);
    ~CAddTcpIpPortDlg() override;

    void Configure() override;
};
