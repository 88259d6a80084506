#pragma once
// Dialog template and control identifiers of this page (port_selection.rc and the C++).
// The control identifiers are the ones the page's fixed control keys are known by.

// Template.
#define IDD_PORT_SELECTION 141

// The three ways to reach the printer, always shown.
#define IDC_PORTSEL_RADIO_TCPIP 1034
#define IDC_PORTSEL_RADIO_UNC 1035
#define IDC_PORTSEL_RADIO_ADDPORT 1038
#define IDC_PORTSEL_NEXT 1004
#define IDC_PORTSEL_SET_IP 1078

// A found printer's port.
#define IDC_PORTSEL_SELECT_LABEL 1050
#define IDC_PORTSEL_SELECT_DESC 1052
#define IDC_PORTSEL_LIST 1031
#define IDC_PORTSEL_UPDATE 1032

// A shared printer.
#define IDC_PORTSEL_UNC_LABEL 1049
#define IDC_PORTSEL_UNC_DESC 1053
#define IDC_PORTSEL_UNC_NAME 1036
#define IDC_PORTSEL_UNC_BROWSE 1037

// A new TCP/IP port.
#define IDC_PORTSEL_IP_LABEL 1051
#define IDC_PORTSEL_IP_DESC 1054
#define IDC_PORTSEL_IP_ADDRESS 1043
#define IDC_PORTSEL_IP_STATIC 1047
#define IDC_PORTSEL_PORT_NAME 1039
#define IDC_PORTSEL_PORT_NAME_STATIC 1048
