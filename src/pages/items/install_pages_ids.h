#pragma once
// Identifiers of the install progress pages' templates and pictures, shared by
// install_pages.rc and the pages.
#define IDD_INSTALL_ROWS_PAGE 242
#define IDD_INSTALL_LIST_PAGE 243
// INSTALL. page: the Cancel button is there for the look only (disabled, no action).
#define IDC_INSTALL_CANCEL 1013
// First control id of the rows the INSTALL. page creates (text k: base + 2k, icon: base + 2k + 1).
#define IDC_INSTALL_ROW_BASE 2000
// INSTALL1. page.
#define IDC_INSTALL_PROGRESS 1060
#define IDC_INSTALL_STATE 1061
#define IDC_INSTALL_RESULTS 1064
// The result list's images (eight 16-pixel images; 145 laid out for right-to-left pages).
#define IDB_INSTALL_RESULT_IMAGES 142
#define IDB_INSTALL_RESULT_IMAGES_RTL 145
// Row icons: pending, the five running frames, success, failure.
#define IDI_INSTALL_PENDING 6078
#define IDI_INSTALL_RUNNING_0 6071
#define IDI_INSTALL_SUCCESS 6077
#define IDI_INSTALL_FAILURE 6076
