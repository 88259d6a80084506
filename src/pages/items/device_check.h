#pragma once
// Whether the model's printer is connected, as the utility module reports it (GetDevicePort
// with MFG, MDL and VIDPID of PROGRAM_INFO). Reads only: the device page's worker threads
// call it while the page's thread runs.
class CGlobal;

namespace setup::items {

// At least one port reported.
bool PrinterConnected(const CGlobal& global);
// ... and the first port's name, upper-cased, contains "LPT".
bool PrinterOnParallelPort(const CGlobal& global);

}  // namespace setup::items
