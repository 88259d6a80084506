/*
 * Runs a network page's printer search in one of two ways. With a search window, a worker thread
 * searches while the window covers the page, which is disabled. Without one, the search runs on
 * the page's own thread under the wait cursor. Either way SearchThread posts kSearchFinished to
 * the page, with wParam 1 when the network object found printers. The page answers by calling
 * Finish, which joins the worker, hides the window and enables the page again. Start needs a
 * created page and a network object, and refuses while a worker runs.
 */
#include "pages/network/printer_search.h"

#include "common/log.h"
#include "common/window_messages.h"
#include "environment/global.h"
#include "environment/wait_cursor.h"
#include "network/net_printer.h"
#include "wizard/dialog_description.h"
#include "wizard/my_dialog.h"
#include "wizard/page_context.h"
#include "wizard/wizard_ids.h"

#include <string>

namespace setup::network_pages {

void SearchThread(CMyNetPrinter& network, HWND page) {
    const bool found = network.SearchPrinters();
    // Posted, not sent, so the worker never blocks on the page's thread. On the direct route the
    // message waits in the queue and is handled only after Start has returned.
    PostMessageA(page, messages::kSearchFinished, found ? 1 : 0, 0);
    // The page is a child: the window that can come to the front is the wizard holding it.
    if (HWND top = GetAncestor(page, GA_ROOT)) SetForegroundWindow(top);
}

CPrinterSearch::CPrinterSearch(PageContext& context) : context_(context), window_(context) {}

CPrinterSearch::~CPrinterSearch() { worker_.Wait(); }

bool CPrinterSearch::Start(CMyDialog& page, NextButton next) {
    HWND pageWindow = page.Window();
    if (pageWindow == nullptr || context_.network == nullptr) {
        LogWrite("Printer search of [%s]: no page window or no network object", page.SectionName().c_str());
        return false;
    }
    // Refused before anything is changed, so the running search keeps its window and its Next
    // button state.
    if (worker_.Running()) return false;
    if (next == NextButton::kDisable) EnableWindow(GetDlgItem(pageWindow, IDC_FIXED_NEXT), FALSE);

    std::string section;
    setup::wizard::GetPageOrBaseString(context_.global.ConfigureSet(), page.Description(), "SEARCH_DLG", section);
    if (section.empty() || !window_.SetSection(section)) {
        // No search window to show: search here, the user waiting on the wait cursor.
        LogWrite("Printer search of [%s]: search window [%s] not loaded; searching without it",
                 page.SectionName().c_str(), section.c_str());
        WaitCursor wait;
        SearchThread(context_.Network(), pageWindow);
        return true;
    }
    HWND searchWindow = window_.Window();
    // A window left from an earlier search is re-read rather than made again. Otherwise it is
    // created as a child of the page.
    if (searchWindow != nullptr && IsWindow(searchWindow)) {
        window_.Reload();
    } else if (!window_.Create(pageWindow)) {
        WaitCursor wait;
        SearchThread(context_.Network(), pageWindow);
        return true;
    }
    // Above the page's controls, which were made before it.
    SetWindowPos(window_.Window(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);

    CMyNetPrinter& network = context_.Network();
    // The lambda holds the HWND by value and the network object by reference. The destructor's
    // Wait keeps the thread from outliving this object.
    if (!worker_.Start([&network, pageWindow] { SearchThread(network, pageWindow); })) {
        LogWriteError(GetLastError(), "Printer search of [%s]: the search thread could not be started",
                      page.SectionName().c_str());
        ShowWindow(window_.Window(), SW_HIDE);
        return false;
    }
    // The page is disabled only once the thread exists, so a failed start above leaves it usable.
    EnableWindow(pageWindow, FALSE);
    return true;
}

void CPrinterSearch::Finish(CMyDialog& page) {
    // The worker ends right after its message.
    worker_.Wait();
    if (window_.Window() != nullptr && IsWindow(window_.Window())) ShowWindow(window_.Window(), SW_HIDE);
    if (page.Window() != nullptr) EnableWindow(page.Window(), TRUE);
}

}  // namespace setup::network_pages
