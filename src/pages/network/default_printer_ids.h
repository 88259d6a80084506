#pragma once
// Dialog template and control identifiers of this page (default_printer.rc and the C++).

#include "wizard/wizard_ids.h"  // IDC_FIXED_NEXT: the framework's Next button

#define IDD_DEFAULT_PRINTER 148

#define IDC_DEFPRN_NEXT IDC_FIXED_NEXT
#define IDC_DEFPRN_NAME 1073
#define IDC_DEFPRN_QUESTION 1002
#define IDC_DEFPRN_YES 1071
#define IDC_DEFPRN_NO 1072
