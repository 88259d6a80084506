#pragma once
// Ports in the real spooler for the stand-in network module: a Standard TCP/IP port through its
// port monitor where the system has one, else (Wine) a local port of that name.
#include <string>

namespace standin {

// True when the port exists afterwards (also when it existed before).
bool AddTcpIpPort(const std::string& port, const std::string& ip);
// True when a port of that name was deleted.
bool DeleteSpoolerPort(const std::string& port);
bool SpoolerPortExists(const std::string& port);

}  // namespace standin
