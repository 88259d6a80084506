#pragma once
// The running system's OS code and family (family 10: Windows 9x, 15: NT 3.x/4.0, 17: 2000
// and later), read from the system's version facts.

namespace setup {

bool GetOsCode(unsigned long* osCode, unsigned long* osFamily);
bool IsWindowsMe();

}  // namespace setup
