#pragma once
// Dialog template and control identifiers of this page (type_selection.rc and the C++).

#include "wizard/wizard_ids.h"  // IDC_FIXED_NEXT: the framework's Next button

#define IDD_TYPE_SELECTION 145

// The five choices, one group: radio n is IDC_TYPE_RADIO_0 + n.
#define IDC_TYPE_RADIO_0 1054
#define IDC_TYPE_RADIO_1 1055
#define IDC_TYPE_RADIO_2 1056
#define IDC_TYPE_RADIO_3 1057
#define IDC_TYPE_RADIO_4 1058
#define IDC_TYPE_NEXT IDC_FIXED_NEXT
