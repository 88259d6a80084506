#pragma once
// Identifiers of the test page page's template, shared by test_page.rc and the page.
#define IDD_TEST_PAGE 137
#define IDC_TEST_PAGE_NEXT 1004
#define IDC_TEST_PAGE_CHECKBOX 1017
#define IDC_TEST_PAGE_RADIO_YES 1071
#define IDC_TEST_PAGE_RADIO_NO 1072
