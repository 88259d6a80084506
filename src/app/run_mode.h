#pragma once
// What one run of Setup does. The numbers are the ones "Setup_Type" records in the
// Installing key, so they are fixed.
enum RunMode : unsigned long {
    kRunNone = 0,
    kRunInstall = 1,
    kRunUninstall = 2,
    kRunReinstall = 3,
    kRunReinstallLocal = 4,
    kRunReinstallCd = 5,
    kRunDeleteAll = 6,
};
