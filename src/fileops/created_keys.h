#pragma once
// Registry keys an installation made. Before a key is created, the keys of its path that do
// not exist yet are listed in the record ("NewKey%d", uninstall_record.h). The climb that
// deletes emptied parent keys (CRegistry::DeleteKey) then takes only keys listed there, so a key
// that was there before the installation (...\CurrentVersion\Uninstall, Software\<maker> of
// another product) stays even when it became empty.
//
// A record without that list (an installation made before it existed) leaves the climb as it
// was, except that it never takes a key under Software\Microsoft, Software\Classes,
// Software\Policies (also below Wow6432Node) or System.
#include "fileops/record_entries.h"

#include <windows.h>

#include <string>
#include <vector>

namespace setup {

// The keys of `path` under `root` that do not exist now, outermost first; empty when it exists.
std::vector<std::string> MissingKeys(HKEY root, const std::string& path);

// Lists the keys MissingKeys gives as made by this installation, in `recordKey` (null: the
// running record). Call it before creating the key.
void RecordKeysToCreate(HKEY root, const std::string& path, const char* recordKey = nullptr);

// New-key entries read from a record count as made by this installation for the rest of the
// process (the record may be deleted before a climb asks).
void NoteCreatedKeys(const std::vector<record::Entry>& entries);
void ForgetCreatedKeys();

// The climb's guard (registry_parent_guard.h): true when the emptied parent may go.
bool MayClimbRemoveKey(HKEY root, const char* key);
// Sets MayClimbRemoveKey as the guard; the application calls it once at start-up.
void InstallCreatedKeyGuard();

}  // namespace setup
