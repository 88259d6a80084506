#include "items/install_pass.h"

#include "common/log.h"
#include "environment/global.h"
#include "items/item.h"
#include "printers/my_printer.h"

int InstallPass(CItem& items, InstallProgressSink& sink, InstallPassKind kind) {
    CGlobal& global = items.Global();
    const std::string installingKey = global.InstallingRoot();
    if (kind == InstallPassKind::kRows) sink.PassStarted();
    int succeeded = 0;
    for (int i = 0; i < items.GetCount(); ++i) {
        if (!items.GetItem(i).selected) continue;
        // Both pages hand the driver installer the chosen port: without it the queue of the
        // rows page ended on FILE: while the silent run and the list page used the printer.
        items.SetPortParam(i);
        if (kind == InstallPassKind::kResultList) sink.ItemStarted(i);
        const ITEM_DATA& item = items.GetItem(i);
        const std::string recordKey = items.StagingKey(item);
        bool success = global.Modules().MyInstall(0, installingKey.c_str(), recordKey.c_str(), item.installed ? 1 : 0) != 0;
        LogWrite(" %s Installation/ReInstallation/Uninstallation ==> %s", item.displayName.c_str(),
                 success ? "Success" : "Fail");
        if (success) ++succeeded;
        sink.ItemFinished(i, success);
    }
    sink.PassFinished();
    return succeeded;
}

void ApplyItemResult(CItem& items, int index, bool success, FailurePolicy policy) {
    if (!items.IsValidIndex(index)) return;
    ITEM_DATA& item = items.GetItem(index);
    if (!success) {
        if (policy == FailurePolicy::kClearInstalled)
            item.installed = 0;
        else
            items.RecordFailure(index);
        return;
    }
    // Removing everything (6) removes like an uninstall (2): the module uninstalled the item.
    const unsigned long setupType = items.ReadSetupType(1);
    if (setupType == 2 || setupType == 6) {
        item.installed = 0;
        items.ForgetInstalled(index);
        return;
    }
    item.installed = 1;
    if (item.IsDriverItem()) {
        if (CMyPrinter* printers = items.Printers()) printers->SetItemInstalled(index, item.printerName.c_str());
        items.Global().SetPrinterInstalled(true);
    }
}

void ApplyingSink::ItemFinished(int index, bool success) {
    ApplyItemResult(items_, index, success, policy_);
    ++(success ? succeeded_ : failed_);
}
