/*
 * Maps a page section's name to a page kind by searching the upper-cased name for each kind text
 * in table order. It maps a kind back to its text by indexing the same table. A compile-time check
 * ties the table's order to the enum's numbering, so a new kind needs a row in the matching place.
 */
#include "wizard/page_kind.h"

#include "common/ansi_text.h"

#include <string>

namespace setup::wizard {

namespace {

struct KIND_ENTRY {
    const char* text;
    PageKind kind;
};

// The kind table, in its test order.
constexpr KIND_ENTRY kKinds[kPageKindCount] = {
    {"NORMAL.", PageKind::kNormal},
    {"DEVICE_CONNECT.", PageKind::kDeviceConnect},
    {"CUSTOM.", PageKind::kCustom},
    {"COPYFILE.", PageKind::kCopyFile},
    {"INSTALL.", PageKind::kInstall},
    {"INSTALL1.", PageKind::kInstall1},
    {"TEST_PAGE.", PageKind::kTestPage},
    {"FINISH.", PageKind::kFinish},
    {"SELECT_NET_PRINTER.", PageKind::kSelectNetPrinter},
    {"SEARCH_AVI.", PageKind::kSearchAvi},
    {"SELECT_NET_PRINTER1.", PageKind::kSelectNetPrinter1},
    {"ADD_TCPIP_PORT.", PageKind::kAddTcpipPort},
    {"SET_IP.", PageKind::kSetIp},
    {"SET_PRINTER.", PageKind::kSetPrinter},
    {"SET_PRINTER1.", PageKind::kSetPrinter1},
    {"SELECT_TYPE.", PageKind::kSelectType},
};

// Checks that row i holds kind i + 1, which the index in PageKindText relies on.
constexpr bool TextsFollowTheKinds() {
    for (int i = 0; i < kPageKindCount; ++i)
        if (static_cast<int>(kKinds[i].kind) != i + 1) return false;
    return true;
}
static_assert(TextsFollowTheKinds(), "kKinds needs one text per PageKind, in its order");

}  // namespace

PageKind PageKindOf(std::string_view sectionName) {
    std::string upper(sectionName);
    text::UpperInPlace(upper);
    for (const KIND_ENTRY& entry : kKinds)
        if (text::Find(upper, entry.text) != std::string::npos) return entry.kind;
    return PageKind::kNone;
}

const char* PageKindText(PageKind kind) {
    // kNone gives index -1 and so the empty text; a value past the last kind gives it too.
    int index = static_cast<int>(kind) - 1;
    if (index < 0 || index >= kPageKindCount) return "";
    return kKinds[index].text;
}

}  // namespace setup::wizard
