/*
 * Reports, from the ports the global object returns, whether the printer is connected at all and
 * whether its first port is a parallel (LPT) port.
 */
#include "pages/items/device_check.h"

#include "common/ansi_text.h"
#include "environment/global.h"

#include <windows.h>

#include <string>

namespace setup::items {

bool PrinterConnected(const CGlobal& global) { return global.ConnectedDevicePorts() > 0; }

bool PrinterOnParallelPort(const CGlobal& global) {
    std::string port;
    if (global.ConnectedDevicePorts(&port) == 0) return false;
    setup::text::UpperInPlace(port);
    return port.find("LPT") != std::string::npos;
}

}  // namespace setup::items
