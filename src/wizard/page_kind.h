#pragma once
// Which page class a page section is: decided by its name alone. The first kind whose text
// stands anywhere in the upper-cased name wins, so "MY_NORMAL.X" is a normal page and
// "INSTALL.NORMAL.X" too (NORMAL. is tested first). Platform-free.
#include <string_view>

namespace setup::wizard {

// In test order; the numbers are the order of the kind table.
enum class PageKind : int {
    kNone = 0,
    kNormal = 1,            // "NORMAL."
    kDeviceConnect,         // "DEVICE_CONNECT."
    kCustom,                // "CUSTOM."
    kCopyFile,              // "COPYFILE."
    kInstall,               // "INSTALL."
    kInstall1,              // "INSTALL1."
    kTestPage,              // "TEST_PAGE."
    kFinish,                // "FINISH."
    kSelectNetPrinter,      // "SELECT_NET_PRINTER."
    kSearchAvi,             // "SEARCH_AVI."
    kSelectNetPrinter1,     // "SELECT_NET_PRINTER1."
    kAddTcpipPort,          // "ADD_TCPIP_PORT."
    kSetIp,                 // "SET_IP."
    kSetPrinter,            // "SET_PRINTER."
    kSetPrinter1,           // "SET_PRINTER1."
    kSelectType,            // "SELECT_TYPE."
};
inline constexpr int kPageKindCount = 16;
static_assert(static_cast<int>(PageKind::kSelectType) == kPageKindCount, "kPageKindCount is the last kind");

// kNone when no kind text stands in the name.
PageKind PageKindOf(std::string_view sectionName);
// The kind's text ("NORMAL." ...); "" for kNone.
const char* PageKindText(PageKind kind);

}  // namespace setup::wizard
