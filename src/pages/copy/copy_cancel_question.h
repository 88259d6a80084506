#pragma once
// The copy page's question when Cancel is pressed: the configured cancel text (CANCEL_MSG of
// CANCEL_DLG, else the built-in one) with Resume and Exit, in the program's own message box.
#include <windows.h>

class CGlobal;

namespace setup::copy_page {

// True when the user chose to exit (the second button).
bool AskCancelCopy(HWND owner, CGlobal& global);

}  // namespace setup::copy_page
