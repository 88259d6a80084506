#pragma once
// Identifiers of the copy progress page's template, shared by copy_page.rc and the page.
#define IDD_COPY_PAGE 135
#define IDC_COPY_PROGRESS 1000
#define IDC_COPY_CANCEL 1028
// The two texts the page creates itself (description line and file name).
#define IDC_COPY_FILE_DESC 240
#define IDC_COPY_FILE_NAME 241
