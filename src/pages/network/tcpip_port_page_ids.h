#pragma once
// Dialog template and control identifiers of this page (tcpip_port_page.rc and the C++).

#include "wizard/wizard_ids.h"  // IDC_FIXED_NEXT: the base page applies FIXED_NEXT to it

#define IDD_TCPIP_PORT_PAGE 142

#define IDC_TCPIP_PORT_PAGE_IP 1040
#define IDC_TCPIP_PORT_PAGE_NAME 1039
#define IDC_TCPIP_PORT_PAGE_NEXT IDC_FIXED_NEXT
