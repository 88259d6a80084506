#pragma once
// Dialog template and control identifiers of this page (net_printer_list.rc and the C++).

#include "wizard/wizard_ids.h"  // IDC_FIXED_NEXT: the Next button the search disables

#define IDD_NET_PRINTER_LIST 139

#define IDC_NETLIST_LIST 1031
#define IDC_NETLIST_UPDATE 1032
#define IDC_NETLIST_NEXT IDC_FIXED_NEXT
