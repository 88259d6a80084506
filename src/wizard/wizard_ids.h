#pragma once
// Identifiers of the framework's dialog template and of its fixed controls. Used by
// wizard.rc and by the pages' code; page kinds built on their own templates give their
// fixed controls the same identifiers so the base page finds them.
#define IDD_PAGE_NORMAL 200

#define IDC_FIXED_NEXT 201
#define IDC_NORMAL_DESC 202

// The buttons a page shown modally gets (the command identifiers of the configuration's
// FIXED_BTN_MODAL_NEXT, _BACK, _OK and _CANCEL).
#define IDC_MODAL_NEXT 61436
#define IDC_MODAL_BACK 61437
#define IDC_MODAL_OK 61438
#define IDC_MODAL_CANCEL 61439
