/*
 * Runs the copy jobs on the worker thread. RunCopyWorker loads the jobs from the registry key and
 * posts their count. For each job it then checks the control word, reports the description and
 * file name, and notes whether the destination existed. In an undoable run it keeps a backup of an
 * existing destination in a temporary folder, and then it copies. A cancel seen before a job, or
 * after the last one, stops the loop; in an undoable run RollBack then walks the copied jobs in
 * reverse. Both return paths post kCopyEnd, which the page needs in order to leave.
 */
#include "pages/copy/copy_worker.h"

#include "common/ansi_text.h"
#include "common/log.h"
#include "common/path_text.h"
#include "common/window_messages.h"
#include "fileops/copy_file.h"
#include "fileops/file_operations.h"
#include "fileops/uninstall_record.h"

#include <windows.h>

#include <vector>

namespace setup::copy_page {
namespace {

using namespace setup::messages;

// What a job found at its destination before it copied: the roll-back deletes what the run
// created and puts back what it overwrote, so a cancel leaves no file of this run and every
// file the user had.
struct Undo {
    bool existed = false;
    std::string backup;  // the old content while the copy runs; empty when none was kept
};

// Owns one temporary folder for the run's backups. The kept files and the folder are deleted when
// it goes out of scope, which happens after any restore.
class BackupFolder {
public:
    BackupFolder() {
        char temp[MAX_PATH] = {};
        DWORD length = GetTempPathA(MAX_PATH, temp);
        if (length == 0 || length >= MAX_PATH) return;
        // The process id and tick count keep the name apart from other runs. If the folder cannot
        // be made, path_ stays empty and Keep keeps nothing.
        std::string base = path::Join(temp, "SetupCopyUndo" + std::to_string(GetCurrentProcessId()) + "_" +
                                                std::to_string(GetTickCount()));
        if (CreateDirectoryA(base.c_str(), nullptr)) path_ = base;
    }
    ~BackupFolder() { Remove(); }
    BackupFolder(const BackupFolder&) = delete;
    BackupFolder& operator=(const BackupFolder&) = delete;

    // Keeps a copy of `file` (an existing destination); empty text when it could not.
    std::string Keep(const std::string& file, std::size_t number) {
        if (path_.empty()) return {};
        // Each backup is named by its job index, so a job's backup can be found again by its
        // number.
        std::string backup = path::Join(path_, std::to_string(number));
        if (!CopyFileA(file.c_str(), backup.c_str(), FALSE)) {
            LogWrite("Copy page: no backup of \"%s\" (error %lu); a cancel keeps the new file",
                     file.c_str(), GetLastError());
            return {};
        }
        kept_.push_back(backup);
        return backup;
    }
    void Remove() {
        for (const std::string& file : kept_) DeleteOneFile(file.c_str());
        kept_.clear();
        if (!path_.empty()) RemoveDirectoryA(path_.c_str());
        path_.clear();
    }

private:
    std::string path_;
    std::vector<std::string> kept_;
};

bool Exists(const std::string& file) { return GetFileAttributesA(file.c_str()) != INVALID_FILE_ATTRIBUTES; }

void SendText(HWND page, WPARAM kind, const std::string& text) {
    // SendMessage waits until the page has handled the text, so the string may go away right
    // afterwards.
    SendMessageA(page, kCopyText, kind, reinterpret_cast<LPARAM>(text.c_str()));
}
// Zero in both parameters marks a step rather than a range.
void SendStep(HWND page) { SendMessageA(page, kProgressTotal, 0, 0); }

// Waits while paused; true when the copy is to stop.
bool PausedOrCancelled(const CopyWorkerInput& input) {
    for (;;) {
        int control = input.control->load();
        if (control == kCopyCancel) return true;
        // Any value other than pause or cancel counts as run.
        if (control != kCopyPause) return false;
        Sleep(input.pausePollMs);
    }
}

void Restore(const std::string& backup, const std::string& destination) {
    std::string folder = path::FolderOf(destination);
    // The folder is created first, since copying into a missing folder would fail.
    if (!folder.empty()) CreateDirectoryPath(folder.c_str(), false);
    // Clears attributes such as read-only, which could make the overwrite fail.
    SetFileAttributesA(destination.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (!CopyFileA(backup.c_str(), destination.c_str(), FALSE))
        LogWrite("Copy page: \"%s\" could not be put back (error %lu)", destination.c_str(), GetLastError());
}

void RollBack(const CopyWorkerInput& input, CCopyFile& copy, const std::vector<Undo>& undo, std::size_t copied) {
    // countsAsInstalled is asked once; when it is not set, the roll-back goes ahead.
    bool installed = input.countsAsInstalled && input.countsAsInstalled();
    if (installed) LogWrite("Copy cancelled: the system counts as installed, the copied files stay");
    // Reverse order: with 3 copied jobs the indexes run 2, 1, 0, one step each, which brings the
    // bar back to 0.
    for (std::size_t index = copied; index-- > 0;) {
        SendText(input.page, kTextFileName, copy.GetDestination(index));
        // Only files that did not exist before are deleted; overwritten files are restored below.
        if (!installed && !undo[index].existed) copy.DeleteJob(index);
        SendStep(input.page);
    }
    if (installed) return;
    copy.RemoveRunHistory();
    for (std::size_t index = copied; index-- > 0;)
        if (!undo[index].backup.empty()) Restore(undo[index].backup, copy.GetDestination(index));
    LogWrite("Copy cancelled: %lu copied file(s) rolled back", static_cast<unsigned long>(copied));
}

}  // namespace

void RunCopyWorker(const CopyWorkerInput& input) {
    CCopyFile copy;
    // A missing control word or jobs that cannot be loaded still post kCopyEnd, so the page leaves
    // instead of waiting.
    if (input.control == nullptr || !copy.LoadJobs(input.jobsKey.c_str())) {
        LogWrite("Copy file Initial fail!!");
        PostMessageA(input.page, kCopyEnd, 0, 0);
        return;
    }
    const std::size_t count = copy.GetJobCount();
    // The count goes in both parameters so the page can tell it apart from a step.
    PostMessageA(input.page, kProgressTotal, count, count);
    BackupFolder backups;
    std::vector<Undo> undo(count);
    std::string lastDescription;
    bool described = false, cancelled = false;
    std::size_t copied = 0;
    copy.RecordAhead();
    {
        // The batch ends with this block, before any roll-back.
        RecordBatch batch;
        // The control word is looked at once more after the last job: a cancel asked while it
        // ran still rolls back.
        for (std::size_t index = 0; index <= count; ++index) {
            if (PausedOrCancelled(input)) {
                cancelled = true;
                break;
            }
            if (index == count) break;
            const std::string& description = copy.GetDescription(index);
            // The description is sent only when it changes, compared without regard to case.
            if (!described || !text::EqualsNoCase(description, lastDescription)) {
                SendText(input.page, kTextDescription, description);
                lastDescription = description;
                described = true;
            }
            const std::string& destination = copy.GetDestination(index);
            SendText(input.page, kTextFileName, destination);
            undo[index].existed = Exists(destination);
            // A backup is taken only when the run is undoable; if it fails, a cancel keeps the new
            // file.
            if (undo[index].existed && input.undoable) undo[index].backup = backups.Keep(destination, index);
            // A failed copy is logged and still counts as done, so the run goes on and its step is
            // shown.
            if (!copy.CopyJob(index)) LogWrite("Copy fail: %s", destination.c_str());
            // copied bounds the roll-back: it counts every job that was handed to the copier.
            copied = index + 1;
            SendStep(input.page);
        }
    }
    // In a run that is not undoable, a cancel just stops the copy.
    if (cancelled && input.undoable) RollBack(input, copy, undo, copied);
    PostMessageA(input.page, kCopyEnd, 0, 0);
}

bool StartCopyWorker(setup::WorkerThread& thread, CopyWorkerInput input) {
    return thread.Start([input = std::move(input)] { RunCopyWorker(input); });
}

}  // namespace setup::copy_page
