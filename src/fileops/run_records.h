#pragma once
// Where this run records what it makes. Set once the registry roots are known and before the
// first key or folder is made: from then on what the run makes is recorded and journaled.
#include <string>

namespace setup {

struct RunRecordPlaces {
    std::string installingRoot;         // empty: the roots are unknown, nothing is recorded
    std::string installingHistoryRoot;  // the running record
    std::string installedRoot;
    std::string installedHistoryRoot;   // the installed record
    std::string manufacturer;           // with programName: the journal's file name
    std::string programName;
};

void StartRunRecords(const RunRecordPlaces& places);

}  // namespace setup
