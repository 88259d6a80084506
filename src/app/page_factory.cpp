#include "app/page_factory.h"

#include "wizard/my_dialog.h"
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

void RegisterPageKinds(CWizard& wizard) {
    wizard.SetPageCreator(PageKind::kNormal, [](PageContext& context) -> std::unique_ptr<CMyDialog> {
        return std::make_unique<CMyDialog>(IDD_PAGE_NORMAL, context);
    });
}
