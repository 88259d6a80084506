#pragma once
// Numbers and words that command parameters carry. Platform-free.
#include <string_view>

namespace setup::commands {

// With "0X" (any case) in the text: hexadecimal from the last eight characters after
// removing "0X"; otherwise a decimal integer. Used by CT_CHANGE_LANG and REG_DWORD values.
unsigned long ReadCommandNumber(std::string_view text);

// CT_SET_REMOTE_INSTALL: trimmed decimal integer, non-zero is on; text is off.
bool ReadRemoteFlag(std::string_view text);

// CT_SET_SETUP_TYPE: "INSTALL" 1, "UNINST" 2, "REINST" 3 (any case), anything else 0.
unsigned long SetupTypeOfWord(std::string_view word);

// CANCEL_TYPE of DLG_COMMON: "RESUME_EXIT" 0, "OK_CANCEL" 1, "NULL" 2 (any case), else 0.
int CancelTypeOfWord(std::string_view word);

}  // namespace setup::commands
