/*
 * Runs the installer's single top-level wizard window, whose procedure dispatches the program's
 * own messages, and an ordered sequence of page objects that are child dialogs of it. Registered
 * creators make the pages by kind from the dialogs section. A page's description and window are
 * built only when it is first shown or while the wizard is idle, and a page that cannot be built
 * leaves the sequence. ShowPage is the path by which a page becomes current. Commands run directly
 * on the main thread, or through one locked buffer and a posted message.
 */
#include "wizard/wizard.h"

#include "commands/cmd_operator.h"
#include "common/ansi_text.h"
#include "common/log.h"
#include "common/win32_result.h"
#include "common/window_messages.h"
#include "environment/global.h"
#include "environment/wait_cursor.h"
#include "items/item.h"
#include "profile/registry.h"
#include "wizard/my_dialog.h"
#include "wizard/page_request.h"
#include "wizard/wizard_ask.h"
#include "wizard/wizard_progress_window.h"

#include <windows.h>

#include <algorithm>

using setup::wizard::PageKind;

namespace {

constexpr int kProgramIconId = 128;
// The property the end-to-end scripts and the benchmark poll: how many pages were shown.
constexpr const char* kPagePaintedProperty = "SetupPagePainted";

// Takes a copy, so the caller's text is left unchanged.
std::string Upper(std::string text) {
    setup::text::UpperInPlace(text);
    return text;
}

std::string TrimBlanks(const std::string& text) {
    std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

}  // namespace

CWizard::CWizard(CGlobal& global, CItem& items, CMyPrinter& printers, CAPIFunction& api, CCmdOperator& commands)
    : global_(global), commands_(commands), context_{global, &items, &printers, api, *this} {}

CWizard::~CWizard() {
    // Page windows are children of the wizard: destroy them while their objects still exist.
    for (auto& slot : pages_)
        if (slot.page && slot.page->Window() != nullptr && IsWindow(slot.page->Window()))
            DestroyWindow(slot.page->Window());
    pages_.clear();
    if (window_ != nullptr && IsWindow(window_)) {
        // The user data is cleared first, so messages sent during DestroyWindow find no object and
        // go to DefWindowProcA.
        SetWindowLongPtrA(window_, GWLP_USERDATA, 0);
        RemovePropA(window_, kPagePaintedProperty);
        DestroyWindow(window_);
    }
    window_ = nullptr;
}

// --- page factory ---

void CWizard::SetPageCreator(PageKind kind, PageCreator creator) {
    // kNone (0) and values past the last kind are ignored, so only the creators_ entries 1 to
    // kPageKindCount are ever set.
    int index = static_cast<int>(kind);
    if (index <= 0 || index > setup::wizard::kPageKindCount) return;
    creators_[index] = std::move(creator);
}

std::unique_ptr<CMyDialog> CWizard::MakePage(const std::string& sectionName) {
    PageKind kind = setup::wizard::PageKindOf(sectionName);
    // A known kind without a registered creator also logs the build message; a name with no kind
    // text logs only the invalid section line.
    const PageCreator* creator = kind == PageKind::kNone ? nullptr : &creators_[static_cast<int>(kind)];
    if (creator == nullptr || !*creator) {
        if (kind != PageKind::kNone)
            LogWrite("Page kind %s is not part of this build", setup::wizard::PageKindText(kind));
        LogWrite("%s Section is invalid dialog section", sectionName.c_str());
        return nullptr;
    }
    std::unique_ptr<CMyDialog> page = (*creator)(context_);
    // A creator may still return null, which is logged the same way.
    if (!page) LogWrite("%s Section is invalid dialog section", sectionName.c_str());
    return page;
}

void CWizard::SetBackgroundPage(CMyDialog* page) {
    backgroundPage_ = page;
    // The handle is taken now; a page without a window yet leaves the background null.
    background_ = page != nullptr ? page->Window() : nullptr;
}

// --- window ---

std::string CWizard::WindowClassName(const std::string& programName) { return programName + " Installer Program"; }

CWizard::CreateResult CWizard::CreateWizardWindow(const std::string& programName) {
    className_ = WindowClassName(programName);
    // A window of this class means another instance is running: it is asked to come forward and
    // this one stops.
    if (HWND running = FindWindowA(className_.c_str(), nullptr)) {
        SendMessageA(running, setup::messages::kBringForward, 0, 0);
        return kAlreadyRunning;
    }
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = &CWizard::WindowProc;
    windowClass.hInstance = instance;
    // The icon and cursor resources may be missing (test programs): the system's then.
    windowClass.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(kProgramIconId));
    windowClass.hIconSm = windowClass.hIcon;
    windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    // COLOR_MENU + 1 is the system-colour brush convention for a class background.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_MENU + 1));
    windowClass.lpszClassName = className_.c_str();
    // A class already registered in this process is reused.
    if (RegisterClassExA(&windowClass) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        LogWriteError(GetLastError(), "Register class fail\n");
        return kCreateFailed;
    }
    window_ = CreateWindowExA(WS_EX_APPWINDOW, className_.c_str(), programName.c_str(),
                              WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT, 640, 480,
                              nullptr, nullptr, instance, this);
    if (window_ == nullptr) {
        LogWriteError(GetLastError(), "Create window fail [%s] [%s]\n", className_.c_str(), className_.c_str());
        return kCreateFailed;
    }
    commands_.ReadCancelType();
    return kCreated;
}

LRESULT CALLBACK CWizard::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // WM_NCCREATE is where the creation parameter is stored: window_ and the user data are set so
    // that later messages, even those sent inside CreateWindowExA, already reach HandleMessage.
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
        auto* self = static_cast<CWizard*>(create->lpCreateParams);
        self->window_ = window;
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<CWizard*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    // Messages before WM_NCCREATE, and those after the destructor cleared the user data, get
    // default handling.
    if (self == nullptr) return DefWindowProcA(window, message, wParam, lParam);
    return self->HandleMessage(message, wParam, lParam);
}

LRESULT CWizard::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    namespace msg = setup::messages;
    switch (message) {
    case msg::kRunPostedCommand:
        RunPostedCommand();
        return 0;
    case msg::kCancelRequest:
        // Cancelling now would remove what a running copy or install is still writing.
        if (closeBlocked_) {
            LogWrite("Cancel request ignored while the page [%s] blocks it",
                     CurrentPage() ? CurrentPage()->SectionName().c_str() : "");
            return 0;
        }
        // A cancel runs as the CT_DLG_CANCEL command.
        RunCommand(MakeCommand("CT_DLG_CANCEL"));
        return 0;
    case msg::kProgramEnded:
        // A nonzero wParam also brings the wizard to the foreground.
        ProgramEnded(wParam != 0);
        return 0;
    case msg::kNavigate:
        Navigate(wParam, lParam);
        return 0;
    case msg::kBringForward:
        if (IsIconic(window_)) ShowWindow(window_, SW_RESTORE);
        BringWindowToTop(window_);
        SetForegroundWindow(window_);
        return 0;
    case msg::kStartWizard:
        Start(wParam != 0);
        return 0;
    case WM_CLOSE:
        // Closing is a cancel request; a page that runs (copy, install, ...) or has no close
        // box ignores it.
        if (closeBlocked_ || closeBoxHidden_) {
            LogWrite("Close request ignored while the page [%s] blocks it",
                     CurrentPage() ? CurrentPage()->SectionName().c_str() : "");
            return 0;
        }
        // Closing is posted as a cancel request rather than run here, so it arrives on the same
        // path and passes the same block check.
        PostWizardMessage(msg::kCancelRequest);
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE) {
            Activated();
        } else if (CMyDialog* page = CurrentPage(); page != nullptr && page->Window() != nullptr) {
            // A page is a child dialog and sees no deactivation of its own: told here, it keeps
            // the control that had the focus and gives the focus back to it later.
            SendMessageA(page->Window(), WM_ACTIVATE, wParam, lParam);
        }
        // break keeps the default activation handling after the page has been told.
        break;
    case WM_SETFOCUS:
        if (CMyDialog* page = CurrentPage(); page != nullptr && page->Window() != nullptr) {
            // Returning 0 keeps the default handling from leaving the focus on the frame.
            SetFocus(page->Window());
            return 0;
        }
        break;
    default:
        break;
    }
    return DefWindowProcA(window_, message, wParam, lParam);
}

void CWizard::Activated() {
    // Keeps the background directly behind the wizard: the wizard goes to the top, then the
    // background is placed just after it, and neither is activated.
    if (background_ == nullptr || !IsWindow(background_)) return;
    SetWindowPos(window_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetWindowPos(background_, window_, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void CWizard::ProgramEnded(bool bringToFront) {
    // Both windows are enabled again whether or not the wizard is also brought forward.
    EnableWindow(window_, TRUE);
    if (background_ != nullptr) EnableWindow(background_, TRUE);
    if (!bringToFront) return;
    BringWindowToTop(window_);
    SetForegroundWindow(window_);
}

void CWizard::Navigate(WPARAM how, LPARAM text) {
    // wParam chooses next, back or a page; a page request without text shows the current page
    // again (ShowPage with -1), otherwise lParam points to the request text.
    if (how == setup::messages::kNavigateNext) {
        GoNext();
    } else if (how == setup::messages::kNavigateBack) {
        GoBack();
    } else if (text == 0) {
        ShowPage(-1, {});
    } else {
        ShowPageByText(reinterpret_cast<const char*>(text));
    }
}

// --- start ---

void CWizard::Start(bool ok) {
    // A failed initialisation ends the program through CT_APP_TERMINATE.
    if (!ok) {
        LogWrite("Initializing fail");
        RunCommand(MakeCommand("CT_APP_TERMINATE"));
        return;
    }
    // The right-to-left layout is set before any page is shown.
    if (global_.RightAlign())
        SetWindowLongPtrA(window_, GWL_EXSTYLE, GetWindowLongPtrA(window_, GWL_EXSTYLE) | WS_EX_LAYOUTRTL);
    CProfileSet& configure = global_.ConfigureSet();
    std::string type;
    // A CMD_TYPE in the start section replaces the default first command; CMD_PARAM1 to CMD_PARAM3
    // fill parameters 1 to 3, and a missing one is left unset.
    if (!startSection_.empty() && configure.GetString(startSection_.c_str(), "CMD_TYPE", type)) {
        CMD_INFO command = MakeCommand(type);
        static const char* const kParams[] = {"CMD_PARAM1", "CMD_PARAM2", "CMD_PARAM3"};
        for (int n = 0; n < 3; ++n) {
            std::string value;
            if (configure.GetString(startSection_.c_str(), kParams[n], value)) command.SetParam(n + 1, value);
        }
        RunCommand(command);
        return;
    }
    // The default first command is CT_OPEN_DLG with no parameter.
    RunCommand(MakeCommand("CT_OPEN_DLG"));
}

// --- pages ---

bool CWizard::CreatePages(const std::string& startSection, HWND progressWindow) {
    // An empty start section fails; START_CMD, when present, runs before any page exists.
    if (startSection.empty()) return false;
    startSection_ = startSection;
    std::string startCommand;
    if (global_.ConfigureSet().GetString(startSection_.c_str(), "START_CMD", startCommand))
        RunCommand(MakeCommand("CT_COMMAND", startCommand));
    // Without precreation no page objects are made here; FirstPage and FindPage make them on first
    // request.
    if (!global_.PrecreateDialogs()) return true;
    AddDialogsSection(progressWindow);
    return true;
}

bool CWizard::DialogsSectionLines(std::vector<std::string>& lines) {
    lines.clear();
    CProfileSet& configure = global_.ConfigureSet();
    std::string dialogs;
    if (!configure.GetString(startSection_.c_str(), "DIALOGS", dialogs)) {
        LogWrite("[%s] Get Dialogs fail !", startSection_.c_str());
        return false;
    }
    // Blanks around the section name are trimmed, and an empty name fails.
    dialogs = TrimBlanks(dialogs);
    if (dialogs.empty()) {
        LogWrite("Set Start Section Name Fail");
        return false;
    }
    std::string section;
    // FindSection gives the section's name as the configuration holds it, which is then used to
    // read the keys.
    if (!configure.FindSection(dialogs.c_str(), section)) {
        LogWrite("Invalid Dialogs section!!! [%s]", dialogs.c_str());
        return false;
    }
    std::vector<std::string> keys;
    if (!configure.GetKeys(section.c_str(), keys)) {
        LogWrite("[%s] Get Dialog Section fail!!", section.c_str());
        LogWrite("Add Dialogs Fail");
        return false;
    }
    // Each key of the section names one page section; blank keys are dropped.
    for (std::string& key : keys) {
        std::string name = TrimBlanks(key);
        if (!name.empty()) lines.push_back(std::move(name));
    }
    return true;
}

void CWizard::AddDialogsSection(HWND progressWindow) {
    std::vector<std::string> lines;
    if (!DialogsSectionLines(lines)) return;
    if (progressWindow != nullptr)
        SendMessageA(progressWindow, setup::messages::kProgressTotal, 60, static_cast<LPARAM>(lines.size()));
    for (const std::string& line : lines) {
        // A line whose section is missing would be an empty page in the sequence.
        std::string section;
        if (!global_.ConfigureSet().FindSection(line.c_str(), section))
            LogWrite("Dialog section [%s] does not exist", line.c_str());
        else if (FindExistingPage(section) < 0)
            AddPage(section);
        if (progressWindow != nullptr) SendMessageA(progressWindow, setup::messages::kProgressTotal, 0, 0);
    }
}

// The page object of the section's kind, in its place in the sequence; its description and
// window come when it is first shown or when the wizard is idle (CreateNextPageWindow),
// whichever is first. Reading a description and building its controls are a page's whole
// cost: the first page is painted without waiting for the others.
int CWizard::AddPage(const std::string& sectionName) {
    std::unique_ptr<CMyDialog> page = MakePage(sectionName);
    if (!page) return -1;
    // described starts false: the section's description is read later in EnsurePageWindow.
    pages_.push_back(PageSlot{std::move(page), sectionName, false});
    return static_cast<int>(pages_.size()) - 1;
}

int CWizard::CreatePage(const std::string& sectionName) {
    int index = AddPage(sectionName);
    // A page that cannot get a window has already been removed again, and -1 is returned.
    if (index < 0 || !EnsurePageWindow(index)) return -1;
    return index;
}

// A page whose window cannot be made leaves the sequence, as if it had never been added.
// Building a page may pump messages (and so change the sequence): the page is found again by
// its object afterwards.
bool CWizard::EnsurePageWindow(int index) {
    if (index < 0 || index >= PageCount()) return false;
    CMyDialog* page = pages_[index].page.get();
    // The name is copied because the slot may be erased below.
    const std::string section = pages_[index].section;
    if (page->Window() != nullptr) return true;
    if (!pages_[index].described) {
        pages_[index].described = true;
        // The description is read at most once, even when the window then fails; a page with no
        // objects is still created.
        if (!page->SetSection(section)) LogWrite("Page [%s] has no objects", section.c_str());
    }
    if (window_ == nullptr || !page->Create(window_) || page->Window() == nullptr) {
        LogWrite("Create Dialog Fail [%s]", section.c_str());
        auto at = std::find_if(pages_.begin(), pages_.end(),
                               [page](const PageSlot& slot) { return slot.page.get() == page; });
        if (at == pages_.end()) return false;
        // Keeps current_ on the same page when an earlier slot goes: removing slot 1 while
        // current_ is 3 makes it 2.
        if (at - pages_.begin() < current_) --current_;
        pages_.erase(at);
        return false;
    }
    // New page windows start hidden and disabled; ShowPage enables and shows them.
    ShowWindow(page->Window(), SW_HIDE);
    EnableWindow(page->Window(), FALSE);
    return true;
}

bool CWizard::CreateNextPageWindow() {
    for (int index = 0; index < PageCount(); ++index) {
        // One page per call: the first page without a window is built, and true means work was
        // done even if the build failed; false only when every page has a window.
        if (pages_[index].page->Window() != nullptr) continue;
        EnsurePageWindow(index);
        return true;
    }
    return false;
}

int CWizard::FindExistingPage(const std::string& section) const {
    // Section names are compared without letter case.
    std::string wanted = Upper(section);
    for (std::size_t n = 0; n < pages_.size(); ++n)
        if (Upper(pages_[n].section) == wanted) return static_cast<int>(n);
    return -1;
}

int CWizard::FindPage(const std::string& name) {
    if (name.empty()) {
        LogWrite("Dialog section is empty!!!");
        // An empty name means the current page, or the first page before any page was shown.
        if (current_ >= 0) return current_;
        return FirstPage();
    }
    std::string section;
    if (!global_.ConfigureSet().FindSection(name.c_str(), section)) {
        LogWrite("Dialog section [%s] does not exist", name.c_str());
        return -1;
    }
    int index = FindExistingPage(section);
    if (index >= 0) return index;
    // A section not yet in the sequence is appended at its end and built now.
    return CreatePage(section);
}

// Before any page was shown, "the current page" is the first page of the dialogs section
// (created now when pages are made on first use).
int CWizard::FirstPage() {
    // An existing sequence starts with its first slot.
    if (!pages_.empty()) return 0;
    std::vector<std::string> lines;
    if (!DialogsSectionLines(lines)) return -1;
    // Lines whose page cannot be made are skipped; the first that works becomes the first page.
    for (const std::string& line : lines) {
        int index = FindPage(line);
        if (index >= 0) return index;
    }
    return -1;
}

void CWizard::ShowPageByText(const std::string& text) {
    setup::wizard::PAGE_REQUEST request = setup::wizard::ParsePageRequest(text);
    int index = FindPage(request.name);
    if (index < 0) return;
    ShowPage(index, request.parameter);
}

CMyDialog* CWizard::Page(int index) {
    if (index < 0 || index >= PageCount()) return nullptr;
    return pages_[index].page.get();
}

std::string CWizard::PageSection(int index) const {
    return index >= 0 && index < PageCount() ? pages_[index].section : std::string();
}

CMyDialog* CWizard::CurrentPage() { return Page(current_); }

bool CWizard::ShowPage(int index, const std::string& parameter) {
    // -1 shows the current page again; with no current page EnsurePageWindow fails and nothing
    // changes.
    if (index == -1) index = current_;
    if (!EnsurePageWindow(index)) return false;
    CMyDialog* page = Page(index);
    // The old page is left and hidden before the new one is sized and refreshed; when index equals
    // current_ the same page is left and then entered again.
    if (CMyDialog* leaving = CurrentPage(); leaving != nullptr && leaving->Window() != nullptr) {
        leaving->Leave();
        ShowWindow(leaving->Window(), SW_HIDE);
        EnableWindow(leaving->Window(), FALSE);
    }
    // The window is resized only for a page with its own rectangle or when a resize is pending;
    // otherwise it keeps its size and is just made visible.
    if (page->HasOwnRect() || resizePending_) {
        resizePending_ = false;
        SizeFor(*page);
    } else if (!IsWindowVisible(window_)) {
        ShowWindow(window_, SW_SHOW);
    }
    // A page that blocks cancel loses the close box, and WM_CLOSE is then ignored.
    SetCloseBox(page->BlocksCancel());
    if (!page->Refresh()) LogWrite("Page [%s] refresh fail", page->SectionName().c_str());
    HWND pageWindow = page->Window();
    SetWindowPos(pageWindow, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE);
    EnableWindow(pageWindow, TRUE);
    ShowWindow(pageWindow, SW_SHOW);
    EnableWindow(window_, TRUE);
    BringWindowToTop(window_);
    ActivateIfOursIsActive();
    // The caption is the page's own, or the program name when the page has none.
    SetWindowTextA(window_, page->Caption().empty() ? global_.ProgramName().c_str() : page->Caption().c_str());
    RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    // The focus reaches the page before Enter, so Enter can still move it.
    SetFocus(pageWindow);
    // Current before entering: a page that moves on at once from Enter leaves the right page.
    current_ = index;
    ++pagesShown_;
    // The running count of pages shown, repeats included, is stored in the window property.
    SetPropA(window_, kPagePaintedProperty, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(pagesShown_)));
    page->Enter(parameter);
    return true;
}

// The wizard takes the activation from the program's own windows (background, init window),
// never from another program the user went to meanwhile.
void CWizard::ActivateIfOursIsActive() {
    HWND active = GetForegroundWindow();
    DWORD process = 0;
    if (active != nullptr) GetWindowThreadProcessId(active, &process);
    // Nothing happens when the wizard is already in front or another process owns the foreground
    // window; with no foreground window at all the wizard takes it.
    if (active == window_ || (active != nullptr && process != GetCurrentProcessId())) return;
    SetForegroundWindow(window_);
    SetActiveWindow(window_);
}

void CWizard::SizeFor(CMyDialog& page) {
    RECT rect = page.Rect();
    int width = rect.right - rect.left;
    int height = rect.bottom - rect.top;
    // An empty or inverted page rectangle keeps the window's current size and place.
    if (width <= 0 || height <= 0) {
        LogWrite("Page [%s] has no usable rectangle: the window keeps its size", page.SectionName().c_str());
        if (!IsWindowVisible(window_)) ShowWindow(window_, SW_SHOW);
        return;
    }
    RECT window{};
    RECT client{};
    GetWindowRect(window_, &window);
    GetClientRect(window_, &client);
    // The page rectangle is a client size, so the frame's extra size is added: a 500 by 360 page
    // with a frame 16 wider and 39 taller gives 516 by 399.
    width += (window.right - window.left) - (client.right - client.left);
    height += (window.bottom - window.top) - (client.bottom - client.top);
    int x = window.left;
    int y = window.top;
    switch (page.PositionType()) {
    case setup::wizard::PositionType::Free:
        break;
    case setup::wizard::PositionType::FullScreen:
        x = 0;
        y = 0;
        width = GetSystemMetrics(SM_CXSCREEN);
        height = GetSystemMetrics(SM_CYSCREEN);
        break;
    // Any other position type centres on the primary screen: a 1024 wide screen and a 516 wide
    // window give x 254.
    default:
        x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
        y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
        break;
    }
    SetWindowPos(window_, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(window_, SW_SHOW);
}

void CWizard::SetCloseBox(bool hidden) {
    closeBoxHidden_ = hidden;
    LONG_PTR style = GetWindowLongPtrA(window_, GWL_STYLE);
    LONG_PTR wanted = hidden ? (style & ~static_cast<LONG_PTR>(WS_SYSMENU)) : (style | WS_SYSMENU);
    // An unchanged style needs no frame recalculation.
    if (wanted == style) return;
    SetWindowLongPtrA(window_, GWL_STYLE, wanted);
    // SWP_FRAMECHANGED redraws the caption at once without or with its buttons.
    SetWindowPos(window_, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CWizard::RebuildPages(HWND progressWindow) {
    // The first message announces the page count; each page then sends one step.
    if (progressWindow != nullptr)
        SendMessageA(progressWindow, setup::messages::kProgressTotal, 90, static_cast<LPARAM>(pages_.size()));
    // A page not described yet reads its description in the new language when it is made.
    for (auto& slot : pages_) {
        if (slot.described) slot.page->Reload();
        if (progressWindow != nullptr) SendMessageA(progressWindow, setup::messages::kProgressTotal, 0, 0);
    }
}

// --- what the commands ask (WizardHost) ---

void CWizard::OpenPage(const std::string& pageName) {
    // Sent rather than posted because lParam points into pageName, which lives only for this call;
    // without a window the request is handled directly.
    if (window_ != nullptr)
        SendMessageA(window_, setup::messages::kNavigate, setup::messages::kNavigatePage,
                     reinterpret_cast<LPARAM>(pageName.c_str()));
    else
        ShowPageByText(pageName);
}

// A neighbour whose window cannot be made has left the sequence: the next one in that
// direction is tried.
void CWizard::GoBack() {
    // Each failed EnsurePageWindow erases slot current_ - 1 and lowers current_, so the loop moves
    // further back until a page builds or current_ reaches 0.
    while (current_ > 0) {
        if (EnsurePageWindow(current_ - 1)) {
            ShowPage(current_ - 1, {});
            return;
        }
    }
}

void CWizard::GoNext() {
    // A failed neighbour is erased and the next one moves into current_ + 1, so the same index is
    // tried again until a page builds or none is left.
    while (current_ + 1 < PageCount()) {
        if (EnsurePageWindow(current_ + 1)) {
            ShowPage(current_ + 1, {});
            return;
        }
    }
}

bool CWizard::DoModal(const std::string& pageName) {
    // The modal page is made outside the sequence and freed on return; its section is read here,
    // not through EnsurePageWindow.
    std::unique_ptr<CMyDialog> page = MakePage(pageName);
    if (!page) return false;
    page->SetSection(pageName);
    page->DoModal(window_, background_);
    // The page re-enables both windows; a page that could not be created left them alone.
    if (window_ != nullptr) EnableWindow(window_, TRUE);
    if (background_ != nullptr) EnableWindow(background_, TRUE);
    return true;
}

bool CWizard::ToggleObjects(const std::vector<std::string>& objectNames) {
    CMyDialog* page = CurrentPage();
    if (page == nullptr) return false;
    // Each name is toggled on the current page; the result says only that a page was there.
    for (const std::string& name : objectNames) page->ToggleObject(name);
    return true;
}

int CWizard::AskMessage(const std::string& text, const std::string& caption, unsigned long style) {
    if (silent_) {
        LogWrite("Message : %s", text.c_str());
        // A silent run logs the text and answers 0, which is no button's id.
        return 0;
    }
    return setup::wizard::AskWithOwnBox(window_, global_, text, caption, style);
}

int CWizard::ShowSystemMessage(const std::string& text, const std::string& caption, unsigned long style) {
    if (silent_) {
        LogWrite("Message : %s", text.c_str());
        // A silent run logs the text and answers as if OK was pressed.
        return IDOK;
    }
    UINT flags = static_cast<UINT>(style);
    // The right-to-left flags follow the program's alignment.
    if (global_.RightAlign()) flags |= MB_RTLREADING | MB_RIGHT;
    const std::string& title = caption.empty() ? global_.ProgramName() : caption;
    return MessageBoxA(window_, text.c_str(), title.c_str(), flags);
}

void CWizard::PostCommand(const CMD_INFO& command) {
    // A silent run posts nothing.
    if (silent_) return;
    if (window_ == nullptr) {
        LogWrite("No wizard window: the command [%s] is not posted", command.type.c_str());
        return;
    }
    {
        std::lock_guard<std::mutex> guard(postedLock_);
        // There is one buffer: a second post before the first is handled replaces it, and the lock
        // covers worker threads writing while the main thread reads.
        posted_ = command;
    }
    PostMessageA(window_, setup::messages::kRunPostedCommand, 0, reinterpret_cast<LPARAM>(&posted_));
}

// --- what the pages ask (WizardServices) ---

bool CWizard::RunCommand(const CMD_INFO& command) { return commands_.RunCommand(command); }

// The shared command buffer is left alone: a command posted just before (a page's Next) must
// still run when its 2035 arrives.
void CWizard::PostWizardMessage(UINT message, WPARAM wParam) {
    if (silent_ || window_ == nullptr) return;
    PostMessageA(window_, message, wParam, 0);
}

void CWizard::RunPostedCommand() {
    CMD_INFO command;
    {
        std::lock_guard<std::mutex> guard(postedLock_);
        // The record is moved out and the buffer reset under the lock, so a posted record runs at
        // most once.
        command = std::move(posted_);
        posted_ = CMD_INFO{};
    }
    // A second post before the first was handled replaced the record; its own 2035 then finds
    // the buffer empty.
    if (command.Empty()) return;
    commands_.RunCommand(command);
}

void CWizard::RunEndCommand() {
    std::string section;
    // END_CMD in the start section names the section directly; otherwise the registry's Setup_Type
    // chooses it, and an unreadable type runs nothing.
    if (!global_.ConfigureSet().GetString(startSection_.c_str(), "END_CMD", section)) {
        unsigned long setupType = 0;
        if (ReadSetupType(setupType)) {
            // An uninstall (type 2) runs no end command while any item is still installed.
            if (setupType == 2 && context_.Items().AnyStillInstalled()) return;
            section = setup::wizard::EndCommandSectionOf(setupType);
        } else {
            return;
        }
    }
    RunCommand(MakeCommand("CT_COMMAND", section));
}

void CWizard::KeepHardwareWizardInFront() {
    // Without a hook the call does nothing.
    if (runHooks_.keepHardwareWizardInFront) runHooks_.keepHardwareWizardInFront();
}

void CWizard::CountItemResult(bool success) {
    if (runHooks_.itemResult) runHooks_.itemResult(success);
}

bool CWizard::ReadSetupType(unsigned long& setupType) const {
    // Reads Setup_Type under the installing root of HKEY_LOCAL_MACHINE; Succeeded decides from the
    // returned status.
    return setup::Succeeded(
        CRegistry::GetValue(global_.InstallingRoot().c_str(), "Setup_Type", &setupType, HKEY_LOCAL_MACHINE, 0));
}

// --- language change (CT_CHANGE_LANG with a new language) ---

void CWizard::ShowLanguageChange() {
    WaitCursor cursor;
    // The progress window lasts through the whole change and is closed before the pages are shown
    // again.
    CWizardProgressWindow progress(context_);
    progress.SetSection("CHANGE_LANG_WIN");
    if (!progress.ShowStandalone(window_)) LogWrite("Language change window [CHANGE_LANG_WIN] not shown");
    // The background is hidden while the pages rebuild.
    if (background_ != nullptr) ShowWindow(background_, SW_HIDE);
    if (window_ != nullptr) {
        LONG_PTR exStyle = GetWindowLongPtrA(window_, GWL_EXSTYLE);
        // The layout direction follows the new language's alignment, set or cleared.
        exStyle = global_.RightAlign() ? (exStyle | WS_EX_LAYOUTRTL) : (exStyle & ~static_cast<LONG_PTR>(WS_EX_LAYOUTRTL));
        SetWindowLongPtrA(window_, GWL_EXSTYLE, exStyle);
        RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_FRAME);
    }
    // Items reload even in a silent run; pages reload only in a visible one.
    context_.Items().Reload(progress.Window());
    if (!silent_) RebuildPages(progress.Window());
    progress.Close();
    // The background comes back in the new language (it was hidden only while rebuilding).
    if (!silent_ && backgroundPage_ != nullptr && backgroundPage_->Window() != nullptr) {
        backgroundPage_->Reload();
        ShowWindow(backgroundPage_->Window(), SW_SHOWNOACTIVATE);
        SetWindowPos(backgroundPage_->Window(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    if (!silent_ && window_ != nullptr) {
        // The background was mapped again on top; a window manager restacks a window it maps,
        // so the wizard is mapped again in front of it.
        ShowWindow(window_, SW_HIDE);
        ShowWindow(window_, SW_SHOW);
        BringWindowToTop(window_);
        ActivateIfOursIsActive();
        Activated();
        // Navigate with no text, handled after this function returns, shows the current page again
        // through ShowPage(-1).
        PostMessageA(window_, setup::messages::kNavigate, setup::messages::kNavigatePage, 0);
    }
}
