/*
 * Drives the copy progress page. Enter clears the per-run flags, blocks the wizard's close and
 * starts the worker thread. From then on the worker reports only through window messages that
 * PageMessage handles: range and steps, description and file texts, and the end. The page steers
 * the worker through the shared atomic control_ word: it sets pause while the cancel question is
 * open and cancel once the user confirms. OnEnd joins the worker, unblocks close, and then either
 * terminates the program after a roll-back or moves to the next page. An end that arrives while
 * the question is open is held in endPending_ until the answer comes.
 */
#include "pages/copy/copy_page.h"

#include "common/log.h"
#include "common/path_text.h"
#include "common/window_messages.h"
#include "environment/global.h"
#include "items/item.h"
#include "pages/copy/copy_cancel_question.h"
#include "pages/copy/copy_page_ids.h"
#include "wizard/dialog_object.h"
#include "wizard/object_font.h"

#include <windows.h>

#include <commctrl.h>

using namespace setup::messages;
using setup::copy_page::kCopyCancel;
using setup::copy_page::kCopyPause;
using setup::copy_page::kCopyRun;

namespace {

// Passed to ReadSetupType and compared with its result. Only this value enables the Cancel button
// and makes the copy undoable.
constexpr unsigned long kSetupTypeInstall = 1;

// The configuration's format with its first "%s" replaced; the format is data, never handed
// to printf.
std::string FillFormat(const std::string& format, const std::string& value) {
    std::size_t at = format.find("%s");
    // Example: the format "Copying %s now" with the value "Fonts" gives "Copying Fonts now". A
    // format without "%s" comes back unchanged, so the value is dropped.
    if (at == std::string::npos) return format;
    return format.substr(0, at) + value + format.substr(at + 2);
}

}  // namespace

// One of the page's own text lines, placed and styled by its object section.
struct CCopyFileDlg::TextLine {
    setup::wizard::OBJECT_DATA object;
    // True when the object section was read. A line without it is created hidden.
    bool described = false;
    HWND window = nullptr;
    // The font and brush are owned by the line and released with it; the brush exists only when
    // the object gives a background colour.
    setup::UniqueGdi font;
    setup::UniqueGdi brush;
};

CCopyFileDlg::CCopyFileDlg(PageContext& context) : CMyDialog(IDD_COPY_PAGE, context) {}

CCopyFileDlg::~CCopyFileDlg() {
    // A page destroyed while copying (the program is being ended): stop the worker; in an
    // install it rolls back first, so nothing is left half copied.
    if (worker_.Running()) {
        undoing_ = true;
        control_ = kCopyCancel;
    }
    // The worker is joined before the progress bar is detached and the text lines are destroyed,
    // because its messages are handled by touching them.
    worker_.Wait();
    progress_.Detach();
    DestroyTexts();
}

void CCopyFileDlg::Configure() {
    CMyDialog::Configure();
    // The texts are rebuilt on every Configure, so a re-read configuration replaces both lines
    // instead of adding more.
    DestroyTexts();
    CreateTexts();
    ApplyFixedControl(IDC_COPY_CANCEL, "FIXED_CANCEL");
    const CProfileSet& configure = Global().ConfigureSet();
    // Looked up in the page section, then in the base section. Without it the description is shown
    // as the worker sends it.
    if (!setup::wizard::GetPageOrBaseString(configure, Description(), "STR_FILE_DESC", descriptionFormat_))
        descriptionFormat_ = "%s";
    // The description line shows deleteText_ once a cancel is confirmed; an empty value clears the
    // line.
    if (!setup::wizard::GetPageOrBaseString(configure, Description(), "STR_DELETE_FILE", deleteText_))
        deleteText_.clear();
    PlaceProgressBar();
}

void CCopyFileDlg::PlaceProgressBar() {
    HWND bar = GetDlgItem(Window(), IDC_COPY_PROGRESS);
    if (bar == nullptr) return;
    setup::wizard::OBJECT_DATA object;
    // Without a PROGRESS_BAR object the bar keeps its template place and visibility. An object
    // without a size keeps the template size.
    if (ReadObjectOf("PROGRESS_BAR", object)) {
        UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | (object.sizeGiven ? 0 : SWP_NOSIZE);
        SetWindowPos(bar, nullptr, object.position.x, object.position.y, object.size.cx, object.size.cy, flags);
        ShowWindow(bar, object.shown ? SW_SHOW : SW_HIDE);
    }
    // Reattaching only when the window differs keeps progress_ bound to the current bar across
    // repeated Configure calls.
    if (progress_.Window() != bar) {
        progress_.Detach();
        progress_.Attach(bar);
    }
    // The range is 0..100 until the worker's range message replaces it with the job count.
    SendMessageA(bar, PBM_SETRANGE32, 0, 100);
    SendMessageA(bar, PBM_SETPOS, 0, 0);
    SendMessageA(bar, PBM_SETSTEP, 1, 0);
}

// The object section named by the page key `key` (page, then base section).
bool CCopyFileDlg::ReadObjectOf(const char* key, setup::wizard::OBJECT_DATA& object) {
    std::string section;
    // An absent or empty key returns false without a log; only a named section that fails to read
    // is logged.
    if (!setup::wizard::GetPageOrBaseString(Global().ConfigureSet(), Description(), key, section) ||
        section.empty())
        return false;
    if (!setup::wizard::ReadObject(object, section, setup::wizard::ObjectSourceOf(Global()))) {
        LogWrite("Copy page [%s]: object %s = [%s] is missing or invalid", SectionName().c_str(), key, section.c_str());
        return false;
    }
    return true;
}

void CCopyFileDlg::CreateTexts() {
    // The page window must exist as the parent. Before that no lines are made, and the line
    // getters return null.
    if (Window() == nullptr) return;
    const struct {
        const char* key;
        int id;
        DWORD ellipsis;
    } lines[] = {{"COPY_FILE_DESC", IDC_COPY_FILE_DESC, SS_ENDELLIPSIS},
                 {"COPY_FILE_NAME", IDC_COPY_FILE_NAME, SS_PATHELLIPSIS}};
    for (std::size_t n = 0; n < 2; ++n) {
        auto line = std::make_unique<TextLine>();
        line->described = ReadObjectOf(lines[n].key, line->object);
        const setup::wizard::OBJECT_DATA& o = line->object;
        // Without a description the line still exists (hidden), so the messages have a target.
        SIZE size = o.sizeGiven ? o.size : SIZE{300, 16};
        // The end ellipsis cuts a long description at its end, while the path ellipsis shortens
        // the file name in its middle.
        DWORD style = WS_CHILD | SS_LEFT | SS_NOPREFIX | lines[n].ellipsis | (line->described && o.shown ? WS_VISIBLE : 0);
        if (RightAlign()) style |= SS_RIGHT;
        // RightAlign mirrors the line's layout as well as its text alignment.
        line->window = CreateWindowExA(RightAlign() ? WS_EX_LAYOUTRTL : 0, "STATIC", "", style, o.position.x,
                                       o.position.y, size.cx, size.cy, Window(),
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(lines[n].id)),
                                       GetModuleHandleA(nullptr), nullptr);
        line->font = setup::wizard::MakeFontFor(o, FW_NORMAL);
        if (line->window && line->font) SendMessageA(line->window, WM_SETFONT, reinterpret_cast<WPARAM>(line->font.get()), FALSE);
        if (o.backGiven) line->brush.reset(CreateSolidBrush(o.backColor));
        (n == 0 ? descriptionLine_ : fileNameLine_) = std::move(line);
    }
}

void CCopyFileDlg::DestroyTexts() {
    for (auto* line : {&descriptionLine_, &fileNameLine_}) {
        // IsWindow skips a child that was already destroyed along with the page.
        if (*line && (*line)->window && IsWindow((*line)->window)) DestroyWindow((*line)->window);
        line->reset();
    }
}

HWND CCopyFileDlg::DescriptionLine() const { return descriptionLine_ ? descriptionLine_->window : nullptr; }
HWND CCopyFileDlg::FileNameLine() const { return fileNameLine_ ? fileNameLine_->window : nullptr; }
HWND CCopyFileDlg::ProgressBar() const { return GetDlgItem(Window(), IDC_COPY_PROGRESS); }
HWND CCopyFileDlg::CancelButton() const { return GetDlgItem(Window(), IDC_COPY_CANCEL); }

void CCopyFileDlg::Enter(const std::string& parameter) {
    CMyDialog::Enter(parameter);
    if (worker_.Running()) return;  // shown again while copying: the copy goes on
    if (HWND wizard = Wizard().WizardWindow()) RedrawWindow(wizard, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    // Only an install enables Cancel and makes the copy undoable; for any other setup type the
    // button starts disabled.
    const bool install = Context().Items().ReadSetupType(kSetupTypeInstall) == kSetupTypeInstall;
    EnableWindow(CancelButton(), install);
    // The flags of an earlier run are cleared before the worker starts, because it reads control_
    // before its first job.
    control_ = kCopyRun;
    undoing_ = false;
    endPending_ = false;
    rangeKnown_ = false;
    // Close stays blocked until OnEnd, so the wizard cannot be closed in the middle of a copy.
    Wizard().SetCloseBlocked(true);
    StartCopy(install);
}

void CCopyFileDlg::StartCopy(bool undoable) {
    setup::copy_page::CopyWorkerInput input;
    input.page = Window();
    input.jobsKey = Global().InstallingRoot() + "\\CopyFiles";
    input.control = &control_;
    input.undoable = undoable;
    CItem& items = Context().Items();
    // The lambda holds a reference to the items object, which must outlive the worker. It is
    // called on the worker thread, and only after a cancel.
    input.countsAsInstalled = [&items] { return items.HasInstalledItems(); };
    input.pausePollMs = pausePollMs_;
    // If the thread cannot start, the posted kCopyEnd still takes the page through OnEnd as if
    // nothing had been copied.
    if (!StartCopyWorker(worker_, std::move(input))) {
        LogWrite("Copy page: the copy thread could not be started (error %lu)", GetLastError());
        PostMessageA(Window(), kCopyEnd, 0, 0);
    }
}

INT_PTR CCopyFileDlg::PageMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    switch (message) {
    case kProgressTotal:
        handled = true;
        // The worker's first kProgressTotal carries the job count in both parameters, and a step
        // carries zeros. A run of zero jobs therefore looks like a step, and the bar keeps its
        // 0..100 range.
        if (wParam != 0 && lParam != 0)
            OnRange(wParam);
        else
            OnStep();
        return TRUE;
    case kCopyText:
        handled = true;
        // The text pointer belongs to a string of the worker. It is valid during this call because
        // the worker sends its texts rather than posting them.
        OnText(wParam, reinterpret_cast<const char*>(lParam));
        return TRUE;
    case kCopyEnd:
        handled = true;
        OnEnd();
        return TRUE;
    case kCopyCancelButton:
        handled = true;
        EnableWindow(CancelButton(), wParam != 0);
        return TRUE;
    case WM_COMMAND:
        // Escape while copying is the Cancel button (when that is offered), never the wizard's
        // cancel, which would end the program with half the files copied.
        if (LOWORD(wParam) == IDCANCEL && worker_.Running()) {
            handled = true;
            // If the Cancel button is disabled or hidden, Escape does nothing while the copy runs.
            if (IsWindowEnabled(CancelButton()) && IsWindowVisible(CancelButton())) OnCancelButton();
            return TRUE;
        }
        if (LOWORD(wParam) == IDC_COPY_CANCEL && HIWORD(wParam) == BN_CLICKED) {
            handled = true;
            OnCancelButton();
            return TRUE;
        }
        break;
    case WM_CTLCOLORSTATIC:
        // Only the two created lines are coloured here; any other static control goes on to the
        // base class.
        for (const auto* line : {descriptionLine_.get(), fileNameLine_.get()}) {
            if (line == nullptr || reinterpret_cast<HWND>(lParam) != line->window) continue;
            // A line with neither its own text colour nor a background brush leaves the painting
            // to the base class.
            if (!line->brush && !line->object.ownTextColors) break;
            HDC dc = reinterpret_cast<HDC>(wParam);
            if (line->object.ownTextColors) SetTextColor(dc, line->object.color);
            if (!line->brush) break;  // the page's own background; only the colour is ours
            handled = true;
            SetBkColor(dc, line->object.backColor);
            // Returning the brush makes the system paint the line's background with it; the brush
            // stays owned by the line.
            return reinterpret_cast<INT_PTR>(line->brush.get());
        }
        break;
    default: break;
    }
    return CMyDialog::PageMessage(message, wParam, lParam, handled);
}

void CCopyFileDlg::OnRange(WPARAM count) {
    HWND bar = ProgressBar();
    // The range becomes 0..count, so 40 jobs take 40 steps to fill the bar.
    SendMessageA(bar, PBM_SETRANGE32, 0, static_cast<LPARAM>(count));
    SendMessageA(bar, PBM_SETPOS, 0, 0);
    rangeKnown_ = true;
}

void CCopyFileDlg::OnStep() {
    // During a roll-back each step moves the bar back by one. After a cancel at 12 of 40 jobs, the
    // bar walks from 12 back to 0.
    SendMessageA(ProgressBar(), PBM_DELTAPOS, static_cast<WPARAM>(undoing_ ? -1 : 1), 0);
}

void CCopyFileDlg::OnText(WPARAM kind, const char* text) {
    std::string value = text ? text : "";
    if (kind == setup::copy_page::kTextDescription) {
        // While undoing the line keeps saying what happens.
        if (!undoing_) SetWindowTextA(DescriptionLine(), FillFormat(descriptionFormat_, value).c_str());
        return;
    }
    // Any kind other than a description is taken as a file name.
    SetWindowTextA(FileNameLine(), FileNameText(value).c_str());
}

std::string CCopyFileDlg::FileNameText(const std::string& destination) {
    // Gives the initial destination, an ellipsis and the file's own name. Example: "C:\App\" and
    // "D:\x\sub\a.dll" give "C:\App\...\a.dll", whatever folder the file actually goes to.
    std::string folder = setup::path::WithoutTrailingBackslash(Global().InitialDestination());
    return folder + "\\...\\" + setup::path::FileNameOf(destination);
}

void CCopyFileDlg::OnCancelButton() {
    // Ignored when the page is hidden, when no worker runs, or when a roll-back is already under
    // way, so a second click cannot ask again.
    if (!IsWindowVisible(Window()) || !worker_.Running() || undoing_) return;
    // Pausing first keeps the worker from starting new jobs while the modal question is open. The
    // worker checks again every pausePollMs_ milliseconds.
    control_ = kCopyPause;
    asking_ = true;
    const bool exit = setup::copy_page::AskCancelCopy(Window(), Global());
    asking_ = false;
    if (exit) {
        LogWrite("Copy cancelled by the user");
        undoing_ = true;
        // From here on the description line shows the delete text, and OnText stops replacing it.
        SetWindowTextA(DescriptionLine(), deleteText_.c_str());
        EnableWindow(CancelButton(), FALSE);
        // undoing_ is set before the cancel reaches the worker, so its first roll-back step
        // already moves the bar backwards.
        control_ = kCopyCancel;
    } else {
        control_ = kCopyRun;
    }
    // The worker had passed its last look at the control word when the question came up:
    // its end waited for the answer, which decides where the page goes.
    if (endPending_) {
        endPending_ = false;
        OnEnd();
    }
}

void CCopyFileDlg::OnEnd() {
    // The modal box in OnCancelButton dispatches messages, so kCopyEnd can arrive during the
    // question. It is deferred so the page does not leave before the answer.
    if (asking_) {
        endPending_ = true;
        return;
    }
    // The worker posts its end as its last act, so this join returns promptly.
    worker_.Wait();
    Wizard().SetCloseBlocked(false);
    if (undoing_) {
        // After a confirmed cancel the program ends instead of moving on.
        Wizard().PostCommand(MakeCommand("CT_APP_TERMINATE"));
        return;
    }
    // The next command of the page, or simply the next page when it has none.
    FinishNext(false);
}
