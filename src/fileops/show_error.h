#pragma once
// The system's text for an error code in a message box without an owner.

namespace setup {

void ShowSystemError(unsigned long code, const char* caption);

}  // namespace setup
