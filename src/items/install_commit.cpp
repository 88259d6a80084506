#include "items/install_commit.h"

#include "items/item.h"

int CommitInstallation(CItem&) { return 0; }
