#pragma once
// What every page and object of the wizard reaches: the run's long-lived objects and the
// wizard window's services. The wizard implements WizardServices; page tests may give their
// own implementation that records what a page asked for.
#include <windows.h>

class CGlobal;
class CItem;
class CMyPrinter;
class CMyNetPrinter;
class CAPIFunction;
class CMyDialog;
struct CMD_INFO;

class WizardServices {
public:
    virtual ~WizardServices() = default;

    // The wizard (main) window and the background window; either may be null.
    virtual HWND WizardWindow() const = 0;
    virtual HWND BackgroundWindow() const = 0;
    // True in a silent run: nothing is posted and no window is shown.
    virtual bool Silent() const = 0;

    // Runs a command at once on the interpreter (main thread only).
    virtual bool RunCommand(const CMD_INFO& command) = 0;
    // Copies the record into the shared command buffer and posts 2035 to the wizard; safe
    // from worker threads. A second post before the first is handled replaces it.
    virtual void PostCommand(const CMD_INFO& command) = 0;
    // Clears the shared command buffer and posts the message (for example 2039) to the wizard.
    virtual void PostWizardMessage(UINT message, WPARAM wParam = 0) = 0;

    // The end command section of the start section (after an install pass).
    virtual void RunEndCommand() = 0;
    // While set, the wizard ignores the close request (copy, install, finish, test pages).
    virtual void SetCloseBlocked(bool blocked) = 0;
    // The page shown now, or null.
    virtual CMyDialog* CurrentPage() = 0;

    // An install page with DEVICE_INSTALL on is shown: from now on the system's new-hardware
    // wizard is kept in front instead of being closed (the application's watcher threads).
    virtual void KeepHardwareWizardInFront() = 0;
    // One item's result on an install page, for the run's summary.
    virtual void CountItemResult(bool success) = 0;
};

// The run's items, printers and network object are there for the pages that act on them (the
// pages of items, the result list, the test page, the network pages). A dialog built for the
// framework alone, as its tests do, leaves them null.
struct PageContext {
    CGlobal& global;
    CItem* items;
    CMyPrinter* printers;
    CAPIFunction& api;
    WizardServices& wizard;
    // The network pages' printer object (last, so contexts built without it leave it null).
    CMyNetPrinter* network = nullptr;

    CItem& Items() const { return *items; }
    CMyPrinter& Printers() const { return *printers; }
    CMyNetPrinter& Network() const { return *network; }
};
