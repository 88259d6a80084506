#include "app/page_factory.h"

#include "fileops/pages/copy_page.h"
#include "items/pages/dest_dir_field.h"
#include "items/pages/device_connect_dlg.h"
#include "items/pages/finish_dlg.h"
#include "items/pages/install_list_page.h"
#include "items/pages/install_rows_page.h"
#include "items/pages/item_select_dlg.h"
#include "wizard/destination_field.h"
#include "wizard/my_dialog.h"
#include "wizard/test_page_dialog.h"
#include "wizard/wizard.h"
#include "wizard/wizard_ids.h"

#include <memory>

using setup::wizard::PageKind;

namespace {

template <typename Page>
CWizard::PageCreator CreatorOf() {
    return [](PageContext& context) -> std::unique_ptr<CMyDialog> { return std::make_unique<Page>(context); };
}

}  // namespace

// The network kinds (SELECT_NET_PRINTER., SEARCH_AVI., SELECT_NET_PRINTER1., ADD_TCPIP_PORT.,
// SET_IP., SET_PRINTER., SET_PRINTER1., SELECT_TYPE.) are not part of this build.
void RegisterPageKinds(CWizard& wizard) {
    wizard.SetPageCreator(PageKind::kNormal, [](PageContext& context) -> std::unique_ptr<CMyDialog> {
        return std::make_unique<CMyDialog>(IDD_PAGE_NORMAL, context);
    });
    wizard.SetPageCreator(PageKind::kDeviceConnect, CreatorOf<CDeviceConnnectDlg>());
    wizard.SetPageCreator(PageKind::kCustom, CreatorOf<CItemSelectDlg>());
    wizard.SetPageCreator(PageKind::kCopyFile, CreatorOf<CCopyFileDlg>());
    wizard.SetPageCreator(PageKind::kInstall, CreatorOf<CInstallDlg>());
    wizard.SetPageCreator(PageKind::kInstall1, CreatorOf<CInstall1Dlg>());
    wizard.SetPageCreator(PageKind::kTestPage, CreatorOf<CTestPageDlg>());
    wizard.SetPageCreator(PageKind::kFinish, CreatorOf<CFinishDlg>());
    setup::wizard::SetDestinationFieldFactory(&MakeDestDirField);
}
