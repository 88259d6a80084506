#pragma once
// The printer search every network page runs: the page (and, unless it keeps it, its Next
// button) is disabled while a worker thread searches, its search window shown over it; the
// worker posts 2038 to the page (wParam 1: something found) and brings it to the front. When
// the page's SEARCH_DLG section cannot be loaded the search runs on the page's own thread under
// the wait cursor and 2038 comes all the same. On 2038 the page calls Finish, then fills its
// list from the network object's FoundList().
//
// A page embeds one CPrinterSearch; the worker is waited for before the search object, and so
// the page, goes away. The network object outlives the pages.
#include "common/worker_thread.h"
#include "pages/network/search_window.h"

#include <windows.h>

class CMyDialog;
class CMyNetPrinter;
struct PageContext;

namespace setup::network_pages {

// The worker's job (also run directly when the page has no search window).
void SearchThread(CMyNetPrinter& network, HWND page);

class CPrinterSearch {
public:
    // kKeep: the set-IP page leaves its Next button as it is.
    enum class NextButton { kDisable, kKeep };

    explicit CPrinterSearch(PageContext& context);
    ~CPrinterSearch();
    CPrinterSearch(const CPrinterSearch&) = delete;
    CPrinterSearch& operator=(const CPrinterSearch&) = delete;

    // Starts a search for `page` (created, with the context's network object). False when
    // nothing was started: a search of this object still runs, or no thread could be made
    // (logged; the page stays enabled).
    bool Start(CMyDialog& page, NextButton next = NextButton::kDisable);
    // The page's part of 2038: the search window hidden, the page enabled again.
    void Finish(CMyDialog& page);

    bool Running() const { return worker_.Running(); }
    CSearchWindow& Window() { return window_; }

private:
    PageContext& context_;
    CSearchWindow window_;
    // Declared last: destroyed (waited for) first.
    setup::WorkerThread worker_;
};

}  // namespace setup::network_pages
