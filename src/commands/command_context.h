#pragma once
// What the application gives the command interpreter: the objects commands work on and the
// few application steps a command may ask for. All references outlive the interpreter.
#include <functional>

class CGlobal;
class CItem;
class CMyNetPrinter;
class CMyPrinter;
class CAPIFunction;
class WizardHost;

struct CommandContext {
    CGlobal& global;
    CItem& items;
    CMyPrinter& printers;
    CAPIFunction& api;
    // Null in a silent run (no wizard window).
    WizardHost* wizard = nullptr;
    // Termination: posts the quit message to the application's main window (or, in a silent
    // run, tells the application to end after the current step). Empty: nothing.
    std::function<void()> requestQuit;
    // Stops (false) or starts again (true) the new-hardware-wizard watcher thread around the
    // Plug and Play refresh of CT_INSTALL_UPDATE. Empty: nothing.
    std::function<void(bool run)> hardwareWatcher;
    // The network printer object (ports this run made); null where no network work is done.
    CMyNetPrinter* network = nullptr;
};
