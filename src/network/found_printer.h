#pragma once
// One printer of the discovery's list: found on the network by the set-IP module, or connected
// to this computer (a USB or parallel port the utility module reports).
#include <cstring>

struct FOUND_PRINTER {
    char name[260];     // network: the module's name, its first 20 bytes; local: "<MFG> <MDL>"
    char address[260];  // network: "a.b.c.d"; local: the port name (USB001)
    char mac[260];      // network: 12 upper-case hexadecimal digits; local: empty
    char subnet[260];
    char gateway[260];
    unsigned char isNetwork;
    unsigned char isMatched;  // network: the model check passed; local: always 1

    FOUND_PRINTER() { std::memset(this, 0, sizeof(*this)); }
};
