#pragma once
// Spooler ports this installation made for network printers, removed again at the uninstall.
#include <string>

namespace setup {

// Whether the spooler has a port of that name (any letter case).
bool SpoolerHasPort(const std::string& port);
// Deletes the port unless a printer queue still prints to it (a queue may list several ports,
// comma-separated). True when the port is gone afterwards; a port in use stays, logged.
bool RemovePortIfUnused(const std::string& port);

}  // namespace setup
