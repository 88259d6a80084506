#pragma once
// The commit of a finished installation: the Installing key's values, the staging records the
// installer module finished ("InstallNow" = 2) with a way to remove them, the staged
// shortcuts and the running uninstall record move to the Installed key.
class CItem;

// Returns the number of items committed.
int CommitInstallation(CItem& items);
