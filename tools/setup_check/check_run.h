#pragma once
// One run of the checker over a medium: the start file's layout (files, languages, systems),
// the profile sets posed for one system and language at a time, and what the checks share
// (where a section stands, which sections were reached, the resource module).
#include "check_environment.h"
#include "check_medium.h"
#include "diagnostic_sink.h"
#include "environment/profile_set.h"
#include "medium_files.h"
#include "pe_resources.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace setup_check {

struct LANGUAGE_INFO {
    unsigned short id = 9;
    std::string abbr;
    std::string dir;
    std::string stringFile;     // relative; empty when the format gives no medium path
    std::string configureFile;  // relative
    unsigned codePage = 0;
};

struct OS_INFO {
    std::string define;
    std::string osDir;
    std::vector<std::string> platformKeys;  // "0X00020A00", without ".64" forms
};

// Which profile set a section is read through.
enum class SetKind { Data, Configure, Command, Strings };

class CheckRun {
public:
    CheckRun(MediumFiles& files, const CheckOptions& options, DiagnosticSink& sink);

    // The start file and what it names; false when there is no start file.
    bool ReadLayout(std::string& error);
    void Run();

    // --- shared by the checks ---
    MediumFiles& files;
    DiagnosticSink& sink;
    CheckEnvironment environment;
    std::string dataFile;     // relative path of Setup.dat
    std::string commandFile;  // relative; empty when missing
    std::vector<LANGUAGE_INFO> languages;
    std::vector<OS_INFO> oses;
    std::vector<std::string> allOsDefines;  // every define of the medium, for the OS filters
    const LANGUAGE_INFO* language = nullptr;
    const OS_INFO* os = nullptr;

    CProfileSet& Set(SetKind kind) const;
    // The relative file a set reads, for the current language.
    const std::string& FileOf(SetKind kind) const;
    // Suffix search through a set, cached for the current system and language.
    bool FindVariant(SetKind kind, const std::string& base, std::string& variant);
    bool SectionExists(SetKind kind, const std::string& section) const;
    // Raw value of the first occurrence (no expansion at all) and fully expanded value.
    bool Raw(SetKind kind, const std::string& section, const char* key, std::string& value) const;
    bool Value(SetKind kind, const std::string& section, const char* key, std::string& value) const;
    std::vector<std::string> Keys(SetKind kind, const std::string& section) const;

    // Reports at the key's line (or the section's) in the set's file.
    void Report(SetKind kind, const std::string& section, const std::string& key, const char* code,
                std::string message);
    void Reach(SetKind kind, const std::string& section);
    bool Reached(const std::string& file, const std::string& section) const;

    // A file value as Setup resolves it (macros expanded, path rules) inside the medium;
    // nullopt for a path outside the medium, which cannot be checked here.
    std::optional<std::string> MediumPathOf(const std::string& expandedValue) const;
    const PeResources* Resources();
    // Every system and language of the medium is checked: only then can a check say that
    // nothing reaches a section or that no system offers an item.
    bool FullRun() const { return options_.oses.empty() && options_.languages.empty(); }

    // Items seen in the list section: whether some system and language made them available.
    std::map<std::string, bool> itemAvailable;

    // Pose the sets for one language and one system (the language first).
    void SelectLanguage(const LANGUAGE_INFO& info);
    void SelectOs(const OS_INFO& info);

private:
    void ReadLanguages();
    void ReadOsDefines();
    // The PROGRAM_LANG_INFO line of a language (its section's line when none names it).
    int LanguageLine(unsigned short id);
    std::string ReadFileName(const std::string& key, const char* fallback);

    const CheckOptions& options_;
    std::unique_ptr<CProfileSet> data_, configure_, command_, strings_;
    const std::vector<std::string>* SectionNames(SetKind kind);
    std::string WalkKey(const OS_INFO& info) const;

    std::map<std::pair<int, std::string>, std::optional<std::string>> variants_;
    std::map<int, std::optional<std::vector<std::string>>> sectionNames_;
    std::vector<std::string> profileFiles_;  // data, command and configure files
    bool usesOsDir_ = false;
    std::set<std::pair<std::string, std::string>> reached_;  // folded file, folded section
    bool resourcesRead_ = false;
    std::optional<PeResources> resources_;
    std::string empty_;
};

// The checks, one concept each; each runs for the current system and language.
void CheckSyntax(CheckRun& run);
void CheckTexts(CheckRun& run);
void CheckPages(CheckRun& run);
void CheckItems(CheckRun& run);
void CheckOsVariants(CheckRun& run);
void CheckUnreached(CheckRun& run);
void ReportUnavailableItems(CheckRun& run);

}  // namespace setup_check
