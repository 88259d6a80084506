#pragma once
// The IP address controls of the network pages and the dotted text they stand for.
#include <windows.h>

#include <string>

namespace setup::network_pages {

// "a.b.c.d" of the control's packed value.
std::string AddressText(DWORD address);

// The control's address when all four fields are filled: a partly typed address is none.
bool ReadAddress(HWND page, int controlId, std::string& text);

// A text that is no dotted address (empty, fewer than four parts) clears the control.
void ShowAddress(HWND page, int controlId, const std::string& text);

}  // namespace setup::network_pages
