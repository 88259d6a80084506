#pragma once
// Dialog templates and control identifiers of the network pages (network_pages.rc and the C++).

#include "wizard/wizard_ids.h"  // IDC_FIXED_NEXT: the Next button a search disables

// Templates.
#define IDD_SEARCH_WINDOW 140

// Search window: the animation control it creates when its description names a clip.
#define IDC_SEARCH_ANIMATION 1000
