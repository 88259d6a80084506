// Commands on the item list: counting the valid items to pick a page, and marking and
// staging the items to process.
#include "commands/cmd_operator.h"

#include "commands/wizard_host.h"
#include "common/log.h"
#include "environment/global.h"
#include "environment/wait_cursor.h"
#include "items/item.h"

namespace {

constexpr const char* kNoItemText = "There is no item to be installed!!!!";

// A gray check counts as selected; any other state leaves the item out.
bool CountsAsSelected(unsigned long checkState) {
    return checkState == setup::items::kCheckAll || checkState == setup::items::kCheckChk ||
           checkState == setup::items::kCheckGrayChk;
}

}  // namespace

// With no items the message is shown, and Param(2) still runs. Exactly one item runs Param(1); any
// other count runs Param(2).
bool CCmdOperator::CheckItem(const CMD_INFO& record) {
    const int count = context_.items.GetCount();
    if (count == 0) {
        if (context_.wizard != nullptr) {
            context_.wizard->ShowSystemMessage(kNoItemText, context_.global.ProgramName(), MB_OK);
        } else {
            LogWrite("Message (no window): %s", kNoItemText);
        }
    }
    return RunTarget(count == 1 ? record.Param(1) : record.Param(2));
}

// Every item's selected flag is rewritten from its current check state before staging, so a flag
// set earlier is overwritten.
bool CCmdOperator::WriteItemInfo(const CMD_INFO&) {
    WaitCursor busy;
    CItem& items = context_.items;
    for (int i = 0; i < items.GetCount(); ++i) {
        items.GetItem(i).selected = CountsAsSelected(items.GetCheckState(i, false)) ? 1 : 0;
    }
    items.PrepareInstall();
    return true;
}
