#pragma once
// Dialog template and control identifiers of this page (set_ip_page.rc and the C++).

#include "wizard/wizard_ids.h"  // IDC_FIXED_NEXT: the base page applies FIXED_NEXT to it

#define IDD_SET_IP_PAGE 143

#define IDC_SETIP_PAGE_NEXT IDC_FIXED_NEXT
#define IDC_SETIP_PAGE_LIST 1031
#define IDC_SETIP_PAGE_UPDATE 1032
#define IDC_SETIP_PAGE_MAC 1042
#define IDC_SETIP_PAGE_ADDRESS 1043
#define IDC_SETIP_PAGE_SUBNET 1044
#define IDC_SETIP_PAGE_GATEWAY 1045
#define IDC_SETIP_PAGE_SET 1034
