#pragma once
// Dialog template and control identifiers of this page (printer_naming.rc and the C++).
#include "wizard/wizard_ids.h"  // IDC_FIXED_NEXT: the base page applies FIXED_NEXT to it

#define IDD_PRINTER_NAMING 144

#define IDC_PRINTER_NAMING_NEXT IDC_FIXED_NEXT
#define IDC_PRINTER_NAMING_LIST 1044    // FIXED_CTL_LIST
#define IDC_PRINTER_NAMING_SERVER 1045  // FIXED_INSTALL_SERVER
