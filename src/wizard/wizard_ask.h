#pragma once
// The program's own message box over the wizard (kept apart from the window messages'
// header, which names the box's lock message too).
#include <windows.h>

#include <string>

class CGlobal;

namespace setup::wizard {
// 1 first button, 2 second, 0 not shown.
int AskWithOwnBox(HWND owner, CGlobal& global, const std::string& text, const std::string& caption,
                  unsigned long style);
}  // namespace setup::wizard
