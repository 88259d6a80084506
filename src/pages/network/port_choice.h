#pragma once
// The run's printer port as the network pages choose it: the run's port, its "chosen" mark and
// the port of every printer record move together.
#include "wizard/page_context.h"

#include <string>

namespace setup::network_pages {

// Entering a page that chooses the port undoes an earlier choice: no record's port is to be
// set, the run's port is the default one and it has no address. With `recordsTakeDefault`
// every record is also given that default port.
void UndoPortChoice(PageContext& context, bool recordsTakeDefault);

// The port becomes the run's, marked chosen, and every printer record's, marked to be set.
void ChoosePort(PageContext& context, const std::string& port);

}  // namespace setup::network_pages
