#pragma once
// The run's two Plug and Play watcher threads around the system's new-hardware wizard: the
// compress watcher closes it (start-up of an install with DEVICE_INSTALL: the installer brings
// the drivers itself), the active watcher keeps it in front (from the install progress on).
// Neither starts where `allowed` says no (Windows 95, NT 4.0 and earlier).
#include "app/pnp_watcher.h"

#include <functional>

class HardwareWizardWatchers {
public:
    HardwareWizardWatchers(std::function<void()> closeWizard, std::function<void()> bringWizardForward,
                           std::function<bool()> allowed);

    void StartCompress();
    void StopCompress();
    void StartActive();
    void StopActive();
    void StopAll();

    // The install progress is shown: the wizard is no longer closed but kept in front.
    void KeepWizardInFront();
    // Around a Plug and Play refresh (false before, true after): the compress watcher pauses
    // and comes back only when it ran before, so a refresh never restarts what the install
    // progress stopped or what this run never started.
    void PauseCompressForRefresh(bool resume);

    bool CompressRunning() const { return compress_.Running(); }
    bool ActiveRunning() const { return active_.Running(); }

private:
    std::function<bool()> allowed_;
    PnpWatcher compress_;
    PnpWatcher active_;
    bool compressPaused_ = false;
};
