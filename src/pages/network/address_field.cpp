/*
 * Converts between the IP address control's packed DWORD and dotted text. Reading formats the four
 * fields with snprintf; showing parses the text back into four numbers and packs them with
 * MAKEIPADDRESS.
 */
#include "pages/network/address_field.h"

#include "network/net_text.h"

#include <commctrl.h>

#include <cstdio>
#include <cstdlib>

namespace setup::network_pages {

std::string AddressText(DWORD address) {
    char text[32] = {};
    std::snprintf(text, sizeof text, "%d.%d.%d.%d", static_cast<int>(FIRST_IPADDRESS(address)),
                  static_cast<int>(SECOND_IPADDRESS(address)), static_cast<int>(THIRD_IPADDRESS(address)),
                  static_cast<int>(FOURTH_IPADDRESS(address)));
    return text;
}

bool ReadAddress(HWND page, int controlId, std::string& text) {
    DWORD address = 0;
    const LRESULT filled = SendDlgItemMessageA(page, controlId, IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&address));
    // IPM_GETADDRESS returns how many fields are filled, so any count below 4 leaves `text`
    // untouched and reports no address.
    if (filled != 4) return false;
    text = AddressText(address);
    return true;
}

void ShowAddress(HWND page, int controlId, const std::string& text) {
    if (!setup::net::IsIpAddressText(text)) {
        SendDlgItemMessageA(page, controlId, IPM_CLEARADDRESS, 0, 0);
        return;
    }
    int parts[4] = {};
    const char* at = text.c_str();
    for (int& part : parts) {
        char* end = nullptr;
        part = static_cast<int>(std::strtol(at, &end, 10));
        at = *end == '.' ? end + 1 : end;
    }
    SendDlgItemMessageA(page, controlId, IPM_SETADDRESS, 0,
                        static_cast<LPARAM>(MAKEIPADDRESS(parts[0], parts[1], parts[2], parts[3])));
}

}  // namespace setup::network_pages
