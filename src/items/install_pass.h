#pragma once
// The install loop: hands every selected item to the installer module's MyInstall and reports
// each step to a sink. The wizard's progress pages run it on a worker thread and turn the
// reports into messages (sent, so the page updates an item before the loop goes on); the
// silent runs call it directly. ApplyItemResult is what both do with the result of one item.
class CItem;

class InstallProgressSink {
public:
    virtual ~InstallProgressSink() = default;
    // The pass begins (the first page kind only).
    virtual void PassStarted() {}
    // Item `index` is handed to the installer now (the second page kind only).
    virtual void ItemStarted(int index) {}
    // The installer's answer for item `index`. The loop reads no item record until this returns.
    virtual void ItemFinished(int index, bool success) = 0;
    // Every selected item had its turn.
    virtual void PassFinished() {}
};

enum class InstallPassKind {
    kRows,         // INSTALL. page: one start report
    kResultList,   // INSTALL1. page and silent runs: a start per item
};

// Runs one pass over the selected items in list order; returns the number that succeeded.
int InstallPass(CItem& items, InstallProgressSink& sink, InstallPassKind kind);

// What a failure does to the item: the INSTALL. page clears its installed flag, the
// INSTALL1. page and the silent runs record it in the failure list and leave the flag.
enum class FailurePolicy { kClearInstalled, kRecordFailure };

// The result of one item (index -1: none). Success in uninstall mode (Setup_Type 2, or 6 for
// removing everything) clears the installed flag and forgets the item under the Installed key;
// success otherwise sets the flag and, for a driver item, marks its printer installed and sets
// the printer-installed fact.
void ApplyItemResult(CItem& items, int index, bool success, FailurePolicy policy);

// A sink for runs without a window: applies each result at once and counts.
class ApplyingSink : public InstallProgressSink {
public:
    ApplyingSink(CItem& items, FailurePolicy policy) : items_(items), policy_(policy) {}
    void ItemFinished(int index, bool success) override;
    int Succeeded() const { return succeeded_; }
    int Failed() const { return failed_; }

private:
    CItem& items_;
    FailurePolicy policy_;
    int succeeded_ = 0;
    int failed_ = 0;
};
