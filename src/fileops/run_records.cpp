#include "fileops/run_records.h"

#include "common/unique_handle.h"
#include "common/win32_result.h"
#include "fileops/created_keys.h"
#include "fileops/record_journal.h"
#include "fileops/uninstall_record.h"

#include <windows.h>

namespace setup {
namespace {

// On a machine where nothing is installed, the keys of the Installing root that are missing are
// this installation's: listed before anything creates them, so removing the last of them later
// takes them and stops at what was there before (a Software\<maker> key of another product).
void ListOwnKeysToCreate(const RunRecordPlaces& places) {
    UniqueKey installed;
    if (Succeeded(RegOpenKeyExA(HKEY_LOCAL_MACHINE, places.installedRoot.c_str(), 0, KEY_READ, installed.put())))
        return;
    RecordKeysToCreate(HKEY_LOCAL_MACHINE, places.installingRoot, places.installingHistoryRoot.c_str());
}

}  // namespace

void StartRunRecords(const RunRecordPlaces& places) {
    if (places.installingRoot.empty()) return;
    SetRunningRecordKey(places.installingHistoryRoot);
    SetInstalledRecordKey(places.installedHistoryRoot);
    SetRecordJournalFile(RecordJournalPathFor(places.manufacturer, places.programName));
    ListOwnKeysToCreate(places);
}

}  // namespace setup
