#include "fileops/uninstall_record.h"

namespace setup {

struct RecordBatch::State {};

void SetRunningRecordKey(const std::string&) {}
std::string RunningRecordKey() { return {}; }
bool AddRecordEntry(const char*, int, const char*) { return false; }
bool MergeRecord(const char*, const char*) { return true; }
bool RemoveRecorded(const char* recordKey) { return recordKey && *recordKey; }

RecordBatch::RecordBatch(const char* recordKey) : key_(recordKey ? recordKey : ""), state_(nullptr), outer_(nullptr) {}
RecordBatch::~RecordBatch() = default;
bool RecordBatch::Add(const char*, int) { return false; }

}  // namespace setup
