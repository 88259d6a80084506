#pragma once
// The destination folder on disk. The text comes from the run-time environment; making the
// folder, recording it and moving it to another place is this folder's work.
#include <string>

class CGlobal;

namespace setup {

// Makes the destination's folders (recorded in `recordKey`, empty: none) and keeps the files
// recorded copies replace under its Install\Backup.
void PrepareDestination(const std::string& destination, const std::string& recordKey);

// The one way the destination changes: from the command line, a silent run or the
// destination page. Empty `path`: back to the initial destination. The old folder goes only
// where the run left it empty.
void ChangeDestination(CGlobal& global, const std::string& path);

}  // namespace setup
