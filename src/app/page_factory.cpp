#include "app/page_factory.h"

#include "pages/copy/copy_page.h"
#include "pages/items/dest_dir_field.h"
#include "pages/items/device_connect_dlg.h"
#include "pages/items/finish_dlg.h"
#include "pages/items/install_list_page.h"
#include "pages/items/install_rows_page.h"
#include "pages/items/item_select_dlg.h"
#include "pages/network/default_printer.h"
#include "pages/network/net_printer_list.h"
#include "pages/network/port_selection.h"
#include "pages/network/printer_naming.h"
#include "pages/network/search_window.h"
#include "pages/network/set_ip_page.h"
#include "pages/network/tcpip_port_page.h"
#include "pages/network/type_selection.h"
#include "wizard/destination_field.h"
#include "wizard/my_dialog.h"
#include "wizard/test_page_dialog.h"
#include "wizard/wizard.h"
#include "wizard/wizard_ids.h"

#include <array>
#include <cstddef>
#include <memory>

using setup::wizard::PageKind;

namespace {

using CreatePage = std::unique_ptr<CMyDialog> (*)(PageContext&);

template <typename Page>
std::unique_ptr<CMyDialog> Create(PageContext& context) {
    return std::make_unique<Page>(context);
}

std::unique_ptr<CMyDialog> CreateNormalPage(PageContext& context) {
    return std::make_unique<CMyDialog>(IDD_PAGE_NORMAL, context);
}

struct PAGE_KIND_ROW {
    PageKind kind;
    CreatePage create;  // null: the kind is not part of this build
};

// One row per kind, in the order of PageKind; the kind texts are in wizard/page_kind.cpp.
// Each page class brings its own dialog template, whose controls only it knows.
constexpr std::array<PAGE_KIND_ROW, setup::wizard::kPageKindCount> kPageKinds = {{
    {PageKind::kNormal, &CreateNormalPage},
    {PageKind::kDeviceConnect, &Create<CDeviceConnnectDlg>},
    {PageKind::kCustom, &Create<CItemSelectDlg>},
    {PageKind::kCopyFile, &Create<CCopyFileDlg>},
    {PageKind::kInstall, &Create<CInstallDlg>},
    {PageKind::kInstall1, &Create<CInstall1Dlg>},
    {PageKind::kTestPage, &Create<CTestPageDlg>},
    {PageKind::kFinish, &Create<CFinishDlg>},
    {PageKind::kSelectNetPrinter, &Create<CNetPrinterListDlg>},
    {PageKind::kSearchAvi, &Create<CSearchWindow>},
    {PageKind::kSelectNetPrinter1, &Create<CSelectNetPrinter1Dlg>},
    {PageKind::kAddTcpipPort, &Create<CAddTcpIpPortDlg>},
    {PageKind::kSetIp, &Create<CSetIpDlg>},
    {PageKind::kSetPrinter, &Create<CPrinterNamingDlg>},
    {PageKind::kSetPrinter1, &Create<CDefaultPrinterDlg>},
    {PageKind::kSelectType, &Create<CTypeSelectionDlg>},
}};

// A missing, doubled or misplaced row leaves a kind without its row (the rows left over
// are kNone), so the build stops here.
constexpr bool RowsFollowTheKinds() {
    for (std::size_t i = 0; i < kPageKinds.size(); ++i)
        if (static_cast<std::size_t>(kPageKinds[i].kind) != i + 1) return false;
    return true;
}
static_assert(RowsFollowTheKinds(), "kPageKinds needs one row per PageKind, in its order");

}  // namespace

void RegisterPageKinds(CWizard& wizard) {
    for (const PAGE_KIND_ROW& row : kPageKinds)
        if (row.create != nullptr) wizard.SetPageCreator(row.kind, row.create);
    setup::wizard::SetDestinationFieldFactory(&MakeDestDirField);
}
