/*
 * CheckRun holds the medium's files, the four profile sets (data, configure, command, strings) and
 * the environment they expand macros with. ReadLayout must come first: it opens the start file and
 * the command file, then lists the languages and systems to check, reporting missing files as it
 * goes. Run checks the syntax once, then for each language calls SelectLanguage, which reopens the
 * language's sets. For each system it calls SelectOs, which sets the define and reads the options,
 * and then checks the items. Systems with the same WalkKey share one page walk. The sectionNames_
 * and variants_ caches depend on the selected language and system, so both are cleared on every
 * selection. reached_ collects the sections the walks touch, for the unreached-section check at
 * the end.
 */
#include "check_run.h"

#include "code_page_bytes.h"
#include "common/ansi_text.h"
#include "environment/language_table.h"
#include "environment/path_rules.h"
#include "environment/profile_set_text.h"
#include "profile/profile.h"

#include <algorithm>

namespace setup_check {
namespace {

// The data-file section that names the other files: COMMAND_FILE, STRING_FILE_FORMAT,
// CONFIGURE_FILE and RESOURCE_DLL.
constexpr const char* kFileInfo = "INSTALLER_FILE_INFO";

// Folds each character with FoldAscii. The result keys the variant cache and the "0X" prefix test
// in ReadOsDefines.
std::string Upper(std::string text) {
    for (char& c : text) c = setup::text::FoldAscii(c);
    return text;
}

// Removes only spaces and tabs; text that is all blanks gives an empty string. For "  a b\t",
// first is 2 and last is 4, so the length is 3 and the result is "a b".
std::string TrimBlanks(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

CheckRun::CheckRun(MediumFiles& files, const CheckOptions& options, DiagnosticSink& sink)
    : files(files), sink(sink), options_(options) {}

// The sets are created in ReadLayout, so this must not be called before it. The final return
// serves only values outside the enumerators.
CProfileSet& CheckRun::Set(SetKind kind) const {
    switch (kind) {
        case SetKind::Data:
            return *data_;
        case SetKind::Configure:
            return *configure_;
        case SetKind::Command:
            return *command_;
        case SetKind::Strings:
            return *strings_;
    }
    return *data_;
}

// The configure and string files belong to the selected language, so before SelectLanguage both
// give the member empty_. The result is a reference and must not outlive this object.
const std::string& CheckRun::FileOf(SetKind kind) const {
    switch (kind) {
        case SetKind::Data:
            return dataFile;
        case SetKind::Configure:
            return language ? language->configureFile : empty_;
        case SetKind::Command:
            return commandFile;
        case SetKind::Strings:
            return language ? language->stringFile : empty_;
    }
    return empty_;
}

// The set's own suffix search (CProfileSet::FindSection) lists and splits every section name
// on each call; the listing is the same for a whole language, so it is made once here and the
// search runs the same candidate rules over it.
const std::vector<std::string>* CheckRun::SectionNames(SetKind kind) {
    // Keyed by set kind. A listing that fails is stored as an empty optional, so it is not retried
    // until the cache is cleared.
    auto cached = sectionNames_.find(static_cast<int>(kind));
    if (cached == sectionNames_.end()) {
        // The listing buffer has the same size the set uses for values, and it lives on the heap
        // because of that size.
        std::unique_ptr<char[]> listing(new char[setup::kValueBufferBytes]);
        std::optional<std::vector<std::string>> names;
        if (Set(kind).GetSectionNames(listing.get(), setup::kValueBufferBytes))
            names = setup::SplitSectionListing(listing.get());
        cached = sectionNames_.emplace(static_cast<int>(kind), std::move(names)).first;
    }
    return cached->second ? &*cached->second : nullptr;
}

bool CheckRun::FindVariant(SetKind kind, const std::string& base, std::string& variant) {
    // The base name is folded, so "option" and "OPTION" share one cache entry. A miss is cached as
    // well.
    auto key = std::make_pair(static_cast<int>(kind), Upper(base));
    auto cached = variants_.find(key);
    if (cached == variants_.end()) {
        std::optional<std::string> result;
        if (const std::vector<std::string>* names = SectionNames(kind)) {
            // Candidates come from the current define, language abbreviation and option switches.
            // FirstListedCandidate returns the first candidate found in the listing, or an empty
            // string when none is found.
            std::string found = setup::FirstListedCandidate(
                *names, setup::SectionCandidates(base, environment.OsDefine(), environment.LanguageAbbr(),
                                                 environment.NetworkOption(), environment.UsbOnlyOption()));
            if (!found.empty()) result = found;
        }
        cached = variants_.emplace(key, result).first;
    }
    // On false, variant is left untouched, so callers fill it with the base name first and fall
    // back to that.
    if (!cached->second) return false;
    variant = *cached->second;
    return true;
}

bool CheckRun::SectionExists(SetKind kind, const std::string& section) const {
    // Looks in the raw scan of the file, as written, not in the profile set.
    return files.Scan(FileOf(kind)).FindSection(section) != nullptr;
}

// Gives the scanned value of the key as written, where Value reads the same key through the
// profile set.
bool CheckRun::Raw(SetKind kind, const std::string& section, const char* key, std::string& value) const {
    const ScannedFile& file = files.Scan(FileOf(kind));
    const SCANNED_LINE* line = file.FindKey(file.FindSection(section), key);
    if (!line) return false;
    value = line->value;
    return true;
}

bool CheckRun::Value(SetKind kind, const std::string& section, const char* key, std::string& value) const {
    return Set(kind).GetString(section.c_str(), key, value);
}

std::vector<std::string> CheckRun::Keys(SetKind kind, const std::string& section) const {
    std::vector<std::string> keys;
    Set(kind).GetKeys(section.c_str(), keys);
    return keys;
}

void CheckRun::Report(SetKind kind, const std::string& section, const std::string& key, const char* code,
                      std::string message) {
    const std::string& file = FileOf(kind);
    // The line comes from the scan of the kind's file. The sink attaches the scope set by Run.
    sink.Report(file, files.Scan(file).LineOf(section, key), code, std::move(message));
}

void CheckRun::Reach(SetKind kind, const std::string& section) {
    // The file and the trimmed section are both folded, so a later Reached lookup ignores case.
    // Reached does not trim its section, so callers pass it without surrounding blanks.
    reached_.emplace(FoldName(FileOf(kind)), FoldName(TrimBlanks(section)));
}

bool CheckRun::Reached(const std::string& file, const std::string& section) const {
    return reached_.count({FoldName(file), FoldName(section)}) > 0;
}

std::optional<std::string> CheckRun::MediumPathOf(const std::string& expandedValue) const {
    // Quotes are stripped repeatedly from both ends, so ' ""a.dll" ' becomes a.dll. The value is
    // resolved against the setup folder and then made relative to the medium.
    std::string value = TrimBlanks(expandedValue);
    while (!value.empty() && value.front() == '"') value.erase(0, 1);
    while (!value.empty() && value.back() == '"') value.pop_back();
    if (value.empty()) return std::nullopt;
    return MediumFiles::RelativeOf(setup::ResolveProfilePathText(value, MediumFiles::kSetupFolder));
}

const PeResources* CheckRun::Resources() {
    // Resolved once. The flag is set before any work, so a failure is reported as SC510 only once
    // and is not retried.
    if (resourcesRead_) return resources_ ? &*resources_ : nullptr;
    resourcesRead_ = true;
    std::string value;
    std::string section = kFileInfo;
    // If no variant exists, section stays INSTALLER_FILE_INFO.
    FindVariant(SetKind::Data, kFileInfo, section);
    // Tries the variant section first, then the base section. With no RESOURCE_DLL at all, nothing
    // is reported and bitmaps go unchecked.
    if (!Value(SetKind::Data, section, "RESOURCE_DLL", value) &&
        !Value(SetKind::Data, kFileInfo, "RESOURCE_DLL", value))
        return nullptr;
    std::optional<std::string> relative = MediumPathOf(value);
    std::optional<std::string> actual = relative ? files.Find(*relative) : std::nullopt;
    // The line is looked up in the variant section, the one the key was expected in.
    const int line = files.Scan(dataFile).LineOf(section, "RESOURCE_DLL");
    if (!actual) {
        // Reported without system or language scope, because the module is the same for all of
        // them.
        sink.ReportUnscoped(dataFile, line, "SC510", "resource module " + value + " is not on the medium");
        return nullptr;
    }
    std::string error;
    resources_ = ReadPeResources(files.NativePath(*actual), &error);
    if (!resources_) sink.ReportUnscoped(dataFile, line, "SC510", "resource module " + *actual + ": " + error);
    return resources_ ? &*resources_ : nullptr;
}

std::string CheckRun::ReadFileName(const std::string& key, const char* fallback) {
    std::string value;
    // Reads only the base section, with no variant. The fallback is used when the key is absent.
    if (!data_->GetString(kFileInfo, key.c_str(), value)) value = fallback;
    return value;
}

// Returns false only when Setup.dat is missing. A missing command, string or configure file is
// reported and the layout still counts as read.
bool CheckRun::ReadLayout(std::string& error) {
    std::optional<std::string> start = files.Find("Setup.dat");
    if (!start) {
        error = "no start file Setup.dat in " + files.Folder();
        return false;
    }
    dataFile = *start;
    const std::string dataPath = files.NativePath(dataFile);
    data_ = std::make_unique<CProfileSet>(&environment);
    // The data file opens as its own set and as the data file the set refers to.
    data_->Open(dataPath.c_str(), dataPath.c_str(), nullptr, false);
    configure_ = std::make_unique<CProfileSet>(&environment);
    command_ = std::make_unique<CProfileSet>(&environment);
    strings_ = std::make_unique<CProfileSet>(&environment);
    // Gives the environment a language before the language list is read.
    environment.SetLanguage(9, "EN", "");

    const std::string commandValue = ReadFileName("COMMAND_FILE", ".\\data\\kxinst.cmd");
    // When the command file is missing, commandFile stays empty and the command set stays
    // unopened. SelectLanguage and Run both test for that.
    if (std::optional<std::string> relative = MediumPathOf(commandValue); relative && files.Find(*relative)) {
        commandFile = *files.Find(*relative);
    } else {
        sink.ReportUnscoped(dataFile, files.Scan(dataFile).LineOf(kFileInfo, "COMMAND_FILE"), "SC109",
                            "command file " + commandValue + " is missing: Setup does not start");
    }
    if (!commandFile.empty()) {
        const std::string path = files.NativePath(commandFile);
        command_->Open(path.c_str(), dataPath.c_str(), nullptr, false);
    }
    ReadLanguages();
    ReadOsDefines();
    return true;
}

void CheckRun::ReadLanguages() {
    std::vector<std::string> keys;
    data_->GetKeys("PROGRAM_LANG_INFO", keys);
    std::vector<unsigned long> listed;
    // Each key of PROGRAM_LANG_INFO is read as a number. With no keys, only English is checked.
    for (const std::string& key : keys) listed.push_back(CProfile::StringToDword(TrimBlanks(key).c_str()));
    if (listed.empty()) listed.push_back(setup::kEnglishLanguageId);

    std::vector<unsigned long> wanted = listed;
    if (!options_.languages.empty()) {
        wanted.clear();
        auto country = [this](const std::string& key, unsigned long& mapped) {
            return data_->GetDword("COUNTRY_LANG_CODE", key.c_str(), &mapped);
        };
        // Each requested id goes through the same resolution Setup applies, using
        // COUNTRY_LANG_CODE and the listed ids. Two requests that resolve to the same language
        // check it only once.
        for (unsigned requested : options_.languages) {
            const setup::LANGUAGE_CHOICE choice =
                setup::ResolveLanguage(static_cast<unsigned short>(requested), country, listed);
            if (std::find(wanted.begin(), wanted.end(), choice.languageId) == wanted.end())
                wanted.push_back(choice.languageId);
        }
    }
    const std::string stringFormat = ReadFileName("STRING_FILE_FORMAT", ".\\data\\String\\Lang_%s.str");
    for (unsigned long number : wanted) {
        LANGUAGE_INFO info;
        info.id = static_cast<unsigned short>(number);
        // Tries the key of the full id, then the key of its primary language.
        auto lookup = [this, &info](const char* section, std::string& out) {
            return data_->GetString(section, setup::LanguageKey(info.id).c_str(), out, false) ||
                   data_->GetString(section, setup::LanguageKey(setup::PrimaryLanguage(info.id)).c_str(), out, false);
        };
        // Falls back to the built-in abbreviation. The directory stays empty when neither key
        // exists.
        if (!lookup("LANGUAGE_ABBR", info.abbr)) info.abbr = setup::BuiltinLanguageAbbr(info.id);
        lookup("LANGUAGE_DIR", info.dir);
        info.codePage = CodePageOfLanguage(info.id);
        // Puts this language in the environment before its file names are read from the data set.
        environment.SetLanguage(info.id, info.abbr, info.dir);
        const std::string stringValue = setup::ApplyStringFileFormat(stringFormat, info.abbr);
        if (std::optional<std::string> relative = MediumPathOf(stringValue)) {
            // Keeps the relative name even when the file is missing, for the report. An empty
            // format result leaves stringFile empty; that language is still checked, just without
            // a strings set.
            info.stringFile = files.Find(*relative).value_or(*relative);
            if (!files.Find(*relative)) {
                // Setup falls back to the English texts; the language is not checked further.
                sink.ReportUnscoped(dataFile, LanguageLine(info.id), "SC109",
                                    "string file " + *relative + " of language " + info.abbr + " is missing");
                continue;
            }
        }
        std::string configureValue;
        // The order is CONFIGURE_FILE.<abbr>, then CONFIGURE_FILE, then the default path.
        if (!data_->GetString(kFileInfo, ("CONFIGURE_FILE." + info.abbr).c_str(), configureValue) &&
            !data_->GetString(kFileInfo, "CONFIGURE_FILE", configureValue))
            configureValue = ".\\data\\kxinst.kxi";
        std::optional<std::string> relative = MediumPathOf(configureValue);
        if (relative && files.Find(*relative)) {
            info.configureFile = *files.Find(*relative);
        } else {
            // Points at the plain CONFIGURE_FILE line, even when the per-language key was the one
            // read.
            sink.ReportUnscoped(
                dataFile, files.Scan(dataFile).LineOf(kFileInfo, "CONFIGURE_FILE"), "SC109",
                "configure file " + configureValue + " of language " + info.abbr + " is missing: Setup does not start");
            // A language without a configure file is left out of languages and is not checked.
            continue;
        }
        languages.push_back(std::move(info));
    }
}

// Gives the line of the PROGRAM_LANG_INFO key whose number, cut to 16 bits, equals id. Otherwise
// it gives the section header line, or 0 when there is no section.
int CheckRun::LanguageLine(unsigned short id) {
    const ScannedFile& data = files.Scan(dataFile);
    const SCANNED_SECTION* section = data.FindSection("PROGRAM_LANG_INFO");
    if (!section) return 0;
    for (const SCANNED_LINE& line : section->lines)
        if (static_cast<unsigned short>(CProfile::StringToDword(line.key.c_str())) == id) return line.line;
    return section->line;
}

void CheckRun::ReadOsDefines() {
    const ScannedFile& data = files.Scan(dataFile);
    const SCANNED_SECTION* section = data.FindSection("OS_DEFINE");
    std::vector<OS_INFO> defined;
    if (section) {
        for (const SCANNED_LINE& line : section->lines) {
            // Lines without a value define no system.
            if (!line.hasValue || line.value.empty()) continue;
            auto same = [&line](const OS_INFO& info) { return setup::text::EqualsNoCase(info.define, line.value); };
            // Defines are compared without case, so "Win" and "WIN" on two lines form one system.
            auto at = std::find_if(defined.begin(), defined.end(), same);
            if (at == defined.end()) {
                OS_INFO info;
                info.define = line.value;
                const SCANNED_LINE* dir = data.FindKey(data.FindSection("OS_DIR"), line.value);
                // The OS folder comes from OS_DIR under the define's name, or is the define itself
                // when OS_DIR has no such key.
                info.osDir = dir ? dir->value : line.value;
                defined.push_back(info);
                at = defined.end() - 1;
            }
            std::string key = Upper(line.key);
            // Keys that start with 0X are cut at the first dot and kept once each: after folding,
            // "0x1.2" and "0x1.3" both give "0X1".
            if (key.rfind("0X", 0) == 0) {
                key = key.substr(0, key.find('.'));
                if (std::find(at->platformKeys.begin(), at->platformKeys.end(), key) == at->platformKeys.end())
                    at->platformKeys.push_back(key);
            }
        }
    }
    // Lists every define before the option filter and before the placeholder, so later checks can
    // see the full set.
    for (const OS_INFO& info : defined) allOsDefines.push_back(info.define);
    // A placeholder with an empty define, so a medium without OS_DEFINE is still checked once.
    if (defined.empty()) defined.push_back(OS_INFO{});
    for (const OS_INFO& info : defined) {
        if (!options_.oses.empty()) {
            auto named = [&info](const std::string& name) { return setup::text::EqualsNoCase(name, info.define); };
            // Requested names match defines without case. Defines that were not requested are
            // skipped.
            if (std::none_of(options_.oses.begin(), options_.oses.end(), named)) continue;
        }
        oses.push_back(info);
    }
}

void CheckRun::SelectLanguage(const LANGUAGE_INFO& info) {
    language = &info;
    // data_ stays open for all languages; only its message file changes. The other three sets are
    // rebuilt below.
    environment.SetLanguage(info.id, info.abbr, info.dir);
    const std::string dataPath = files.NativePath(dataFile);
    const std::string stringPath = info.stringFile.empty() ? std::string() : files.NativePath(info.stringFile);
    const std::string configurePath = files.NativePath(info.configureFile);
    // Points the macro values at the selected files under the setup folder.
    environment.Values().stringFile = std::string(MediumFiles::kSetupFolder) + "\\" + info.stringFile;
    environment.Values().configFile = std::string(MediumFiles::kSetupFolder) + "\\" + info.configureFile;
    data_->SetMessageFile(stringPath.c_str());
    configure_ = std::make_unique<CProfileSet>(&environment);
    configure_->Open(configurePath.c_str(), dataPath.c_str(), stringPath.c_str(), false);
    if (!commandFile.empty()) {
        command_ = std::make_unique<CProfileSet>(&environment);
        const std::string commandPath = files.NativePath(commandFile);
        command_->Open(commandPath.c_str(), dataPath.c_str(), stringPath.c_str(), false);
    }
    strings_ = std::make_unique<CProfileSet>(&environment);
    // Without a string file, the strings set is created but stays unopened.
    if (!stringPath.empty()) strings_->Open(stringPath.c_str(), dataPath.c_str(), stringPath.c_str(), true);
    // Both caches depend on the language abbreviation, so they are rebuilt on demand.
    variants_.clear();
    sectionNames_.clear();
}

void CheckRun::SelectOs(const OS_INFO& info) {
    os = &info;
    environment.SetOsDefine(info.define, info.osDir);
    // The options are read with the switches off, as at start-up, then applied.
    environment.SetOptions(false, false);
    // Cleared so that OPTION is looked up under the new define with both switches off.
    variants_.clear();
    std::string option = "OPTION";
    FindVariant(SetKind::Data, "OPTION", option);
    auto flag = [this, &option](const char* key) {
        unsigned long value = 0;
        // Tries the variant section first, then the base section. A key missing from both reads as
        // 0.
        if (!data_->GetDword(option.c_str(), key, &value)) data_->GetDword("OPTION", key, &value);
        return value != 0;
    };
    environment.SetOptions(flag("NETWORK"), flag("USB_ONLY"));
    // The switches are part of every candidate list, so lookups made with them off are discarded.
    variants_.clear();
}

// What makes the page walk of one system differ from another's: a section variant named
// after it, its OS folder where a profile uses $OS_DIR$, and the product options it reads.
// Systems with the same key see the same pages, so one walk serves them all.
std::string CheckRun::WalkKey(const OS_INFO& info) const {
    // The key holds the define only when some profile section name contains "." plus the define as
    // a whole dot-separated part. For define "xp", "page.xp" and "page.xp.en" match, but
    // "page.xpx" does not. Reads profileFiles_, so Run must fill that list first. With no variant,
    // no $OS_DIR$ and only NETWORK on, the key is "|N-".
    std::string key;
    const std::string define = FoldName(info.define);
    for (const std::string& file : profileFiles_) {
        for (const SCANNED_SECTION& section : files.Scan(file).Sections()) {
            const std::string name = FoldName(section.name);
            const std::size_t at = name.find("." + define);
            const std::size_t end = at + 1 + define.size();
            if (!define.empty() && at != std::string::npos && (end == name.size() || name[end] == '.')) {
                key = info.define;
                break;
            }
        }
        if (!key.empty()) break;
    }
    // The OS folder matters only when some profile file uses $OS_DIR$.
    if (usesOsDir_) key += "|" + info.osDir;
    key += environment.NetworkOption() ? "|N" : "|-";
    key += environment.UsbOnlyOption() ? "U" : "-";
    return key;
}

void CheckRun::Run() {
    sink.SetScopeCounts(oses.size(), languages.size());
    std::vector<std::string> defines;
    for (const OS_INFO& system : oses) defines.push_back(system.define);
    sink.SetAllOses(defines);
    sink.SetScope({}, {});
    // Syntax does not depend on system or language, so it runs once without scope.
    CheckSyntax(*this);
    profileFiles_ = {dataFile, commandFile};
    for (const LANGUAGE_INFO& info : languages) profileFiles_.push_back(info.configureFile);
    // A plain byte search, so only the exact spelling "$OS_DIR$" sets the flag.
    for (const std::string& file : profileFiles_)
        if (!file.empty() && files.Scan(file).Bytes().find("$OS_DIR$") != std::string::npos) usesOsDir_ = true;
    for (const LANGUAGE_INFO& info : languages) {
        SelectLanguage(info);
        sink.SetScope({}, info.abbr);
        CheckTexts(*this);
        // Systems are grouped by walk key. order keeps first-seen order, so pages are checked in
        // system order and not in map-key order.
        std::map<std::string, std::vector<const OS_INFO*>> walks;
        std::vector<std::string> order;
        for (const OS_INFO& system : oses) {
            SelectOs(system);
            sink.SetScope(system.define, info.abbr);
            CheckItems(*this);
            const std::string key = WalkKey(system);
            if (!walks.count(key)) order.push_back(key);
            walks[key].push_back(&system);
        }
        for (const std::string& key : order) {
            const std::vector<const OS_INFO*>& group = walks[key];
            std::vector<std::string> defines;
            for (const OS_INFO* system : group) defines.push_back(system->define);
            // The system loop left the last system selected, so the group's first system is
            // selected again, with its define and options, before its walk.
            SelectOs(*group.front());
            sink.SetScopes(defines, info.abbr);
            CheckPages(*this);
        }
    }
    // Cross-system checks run after every language and system has been walked and reached_ is
    // complete.
    sink.SetScope({}, {});
    CheckOsVariants(*this);
    CheckUnreached(*this);
    ReportUnavailableItems(*this);
}

}  // namespace setup_check
