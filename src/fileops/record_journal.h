#pragma once
// The record journal: the running record's entries written to a file before the objects they
// name are created. The registry may lose its latest writes when the machine loses power (Wine
// loses every write since its last save when it is ended hard; Windows promises a key only
// after RegFlushKey, which costs a disk flush each time); a file flushed to disk is kept. The
// next run adds what the journal lists and the records lack, so a folder, file or key made by
// a run that ended at any moment is removed by the uninstall, never taken for the user's own.
//
// Entries are gathered and written with one flush per batch (SyncRecordJournal), before the
// step that creates their objects; the record's own writes come after, as before. The journal
// lives in the common files folder, which only administrators can write (entries in it decide
// what an uninstall deletes), and goes with the last of the installation.
#include <cstddef>
#include <string>

namespace setup {

// "<common files>\<maker> <program> Setup.jnl", characters a file name cannot hold as "_".
std::string RecordJournalPathFor(const std::string& maker, const std::string& program);

// The journal file of this run; empty (the default) keeps no journal.
void SetRecordJournalFile(const std::string& path);

// Notes an entry the running record is about to get. An entry journaled before (this run, or
// an earlier one read by ReplayRecordJournal) is not noted again. Nothing is written yet.
void JournalRecordEntry(const char* text, int kind);
// Writes the noted entries and flushes them to disk. True when nothing was pending or all of it
// reached the disk; false (logged) when the journal cannot be written: the run goes on, with
// the record only as durable as the registry.
bool SyncRecordJournal();
// Both: for a single entry that must be durable before its step.
bool JournalRecordEntryNow(const char* text, int kind);

// At the start of a run, once the running record's key is set: adds to the running record
// every entry of the journal that neither record lists (entries of other keys are ignored),
// and remembers all of them as journaled. The number of entries added; logged when not zero.
std::size_t ReplayRecordJournal();

// Once nothing of the installation is left: deletes the journal; the rest of the run keeps none.
void DiscardRecordJournal();

}  // namespace setup
