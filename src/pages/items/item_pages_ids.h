#pragma once
// Dialog templates and control identifiers of the item pages (item_pages.rc and the C++).
// The control identifiers are the ones configuration-driven fixed controls are known by.

#include "wizard/wizard_ids.h"  // IDC_FIXED_NEXT: the base page applies FIXED_NEXT to it

// Templates.
#define IDD_ITEM_SELECT 220
#define IDD_ITEM_DEVICE_CONNECT 221
#define IDD_ITEM_FINISH 222
#define IDD_ITEM_DEST_DIR 147  // the destination-folder object (DEST_DIR.)

// Item selection page.
#define IDC_ITEM_LIST 1009
#define IDC_ITEM_NEXT IDC_FIXED_NEXT
#define IDC_ITEM_CHECK_ALL 1077
#define IDC_ITEM_CHANGE_PARAM 1081

// Device connection page (its only control is the Next button).
#define IDC_DEVICE_NEXT IDC_FIXED_NEXT

// Finish page.
#define IDC_FINISH_END 1019
#define IDC_FINISH_ONLINE 1021
#define IDC_FINISH_TEST_PRINT 1052
#define IDC_FINISH_REBOOT 1069
#define IDC_FINISH_RADIO_REBOOT 1070
#define IDC_FINISH_RADIO_NO_REBOOT 1071

// Destination-folder object.
#define IDC_DEST_ICON 1068
#define IDC_DEST_DESC 1002
#define IDC_DEST_PATH 1066
#define IDC_DEST_BROWSE 1067

// The edit line added to the system's folder picker, and the picker's own controls it is
// placed by.
#define IDC_PICKER_EDIT 14148
#define IDC_PICKER_STATUS 14147
#define IDC_PICKER_TREE 14145
