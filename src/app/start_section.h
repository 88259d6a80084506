#pragma once
// The choice of the start section from the requested run mode: which configured section the
// wizard starts from, and the mode that section stands for. Text core: the configure set is
// reached through StartSectionLookup.
#include "app/run_mode.h"

#include <string>

class StartSectionLookup {
public:
    virtual ~StartSectionLookup() = default;
    // The most specific variant of a base name (OS define, language, options); false when none.
    virtual bool FindVariant(const char* base, std::string& variant) const = 0;
    virtual bool Exists(const char* name) const = 0;
};

struct START_FACTS {
    bool hasInstalledItems = false;  // Installed key has Dest_Dir and an item is installed
    bool langCodeRecorded = false;   // Installed key has LangCode
    bool network = false;            // NETWORK option
    bool fromCd = false;             // the program runs from a CD-ROM drive
    bool agfa = false;               // AGFA option
};

struct START_SECTION {
    std::string name;                // empty: no candidate exists
    RunMode mode = kRunNone;
    bool countsInstalled = false;    // "$BOOL_INSTALLED$" becomes 1
};

START_SECTION ChooseStartSection(RunMode requested, const START_FACTS& facts, const StartSectionLookup& lookup);
