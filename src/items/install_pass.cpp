#include "items/install_pass.h"

#include "items/item.h"

int InstallPass(CItem&, InstallProgressSink& sink, InstallPassKind) {
    sink.PassFinished();
    return 0;
}

void ApplyItemResult(CItem&, int, bool, FailurePolicy) {}

void ApplyingSink::ItemFinished(int index, bool success) {
    ApplyItemResult(items_, index, success, policy_);
    ++(success ? succeeded_ : failed_);
}
