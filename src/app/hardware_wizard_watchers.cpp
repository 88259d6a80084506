/*
 * Two watchers are kept: one closes the wizard and one brings it forward, and each starts only if
 * the optional allowed_ check passes. compressPaused_ records whether a refresh stopped a running
 * compress watcher, so that resuming restarts it only in that case.
 */
#include "app/hardware_wizard_watchers.h"

HardwareWizardWatchers::HardwareWizardWatchers(std::function<void()> closeWizard,
                                               std::function<void()> bringWizardForward,
                                               std::function<bool()> allowed)
    : allowed_(std::move(allowed)),
      compress_(std::move(closeWizard), "Create Compress PnP Thread error!!"),
      active_(std::move(bringWizardForward), "Create Active PnP Thread error!!") {}

void HardwareWizardWatchers::StartCompress() {
    // A missing allowed_ function counts as permission.
    if (!allowed_ || allowed_()) compress_.Start();
}

void HardwareWizardWatchers::StopCompress() {
    compressPaused_ = false;
    compress_.Stop();
}

void HardwareWizardWatchers::StartActive() {
    if (!allowed_ || allowed_()) active_.Start();
}

void HardwareWizardWatchers::StopActive() { active_.Stop(); }

void HardwareWizardWatchers::StopAll() {
    StopCompress();
    StopActive();
}

void HardwareWizardWatchers::KeepWizardInFront() {
    // The compress watcher stops before the active one starts, so the two never run together from
    // this path.
    StopCompress();
    StartActive();
}

void HardwareWizardWatchers::PauseCompressForRefresh(bool resume) {
    if (!resume) {
        const bool wasRunning = compress_.Running();
        compress_.Stop();
        compressPaused_ = wasRunning;
        return;
    }
    // Restarting goes through StartCompress, so allowed_ is checked again at resume time.
    if (compressPaused_) StartCompress();
    compressPaused_ = false;
}
