/*
 * Asks the utility module's device-port lookup, using the global manufacturer, model and VID/PID,
 * whether the printer is attached at all and whether it sits on a parallel port.
 */
#include "items/pages/device_check.h"

#include "common/ansi_text.h"
#include "environment/global.h"

#include <windows.h>

#include <string>

namespace setup::items {

namespace {

unsigned long DevicePorts(const CGlobal& global, std::string& firstPort) {
    char ports[MAX_PATH] = {};
    unsigned long count = 0;
    global.Modules().GetDevicePort(global.Manufacturer().c_str(), global.Model().c_str(), global.VidPid().c_str(),
                                   ports, &count);
    // The module fills a fixed buffer, so its last byte is forced to zero to keep the copy inside
    // the array.
    ports[MAX_PATH - 1] = '\0';
    firstPort = ports;
    // -1: USB switched off, no device either.
    return count == static_cast<unsigned long>(-1) ? 0 : count;
}

}  // namespace

bool PrinterConnected(const CGlobal& global) {
    std::string port;
    return DevicePorts(global, port) > 0;
}

bool PrinterOnParallelPort(const CGlobal& global) {
    std::string port;
    if (DevicePorts(global, port) == 0) return false;
    setup::text::UpperInPlace(port);
    return port.find("LPT") != std::string::npos;
}

}  // namespace setup::items
