#include "pages/items/forward_exit.h"

#include "common/log.h"
#include "common/window_messages.h"
#include "wizard/my_dialog.h"

namespace setup::items {

bool CForwardExit::Leave(CMyDialog& page, WizardServices& wizard, bool forceNextPage) {
    if (!armed_) return false;
    armed_ = false;
    if (!forceNextPage && !page.FixedControlCommand(setup::wizard::kFixedNext).Empty()) {
        if (page.FinishNormal()) return true;
        // The page was not entered (or left already): nothing may move the wizard now.
        LogWrite("[%s] Next command not posted : the page is not entered", page.SectionName().c_str());
        return false;
    }
    wizard.PostWizardMessage(setup::messages::kNavigate, setup::messages::kNavigateNext);
    return true;
}

}  // namespace setup::items
