// KXDate: writes today's date into a USB printer as its service date. No window, no
// message loop; the command line is the port name ("USB001").
#include "common/system_library.h"
#include "servicedate/service_date_program.h"

#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
    // The device installer loads libraries of its own by name; none may come from beside us.
    setup::RestrictLibrarySearchToSystemFolder();
    return servicedate::RunServiceDate(commandLine, servicedate::RealUsbPrinterSystem());
}
