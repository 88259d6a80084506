/*
 * Builds the run's environment from the start files next to the program. Initialise runs three
 * steps in order: reading the start files, choosing the language and target, and loading the
 * modules. The first step opens the data, configure, command and string profile sets, where each
 * later file is located through keys of the data set, and then reads the version, OS define,
 * options, model and registry roots. Macro expansion combines these start-up values with snapshots
 * of the current language and target texts.
 */
#include "environment/global.h"

#include "common/file_exists.h"
#include "common/log.h"
#include "common/path_text.h"
#include "common/program_path.h"
#include "environment/path_rules.h"

#include <windows.h>

#include <memory>

using setup::path::FileNameOf;
using setup::path::FolderOf;
using setup::RunningProgramPath;

namespace {

constexpr const char* kFileInfoSection = "INSTALLER_FILE_INFO";
constexpr const char* kDefaultConfigureFile = ".\\data\\kxinst.kxi";
constexpr const char* kDefaultCommandFile = ".\\data\\kxinst.cmd";
constexpr const char* kDefaultStringFileFormat = ".\\data\\String\\Lang_%s.str";

}  // namespace

// Delegates to the constructor that takes facts, passing it the live system facts.
CGlobal::CGlobal() : CGlobal(ReadSystemFacts()) {}

CGlobal::CGlobal(const SYSTEM_FACTS& facts) : SystemPlaces(facts) {}

// Stops only when the start files fail, because language selection and module loading cannot fail
// here.
bool CGlobal::Initialise(const std::string& programPath) {
    if (!ReadStartFiles(programPath)) return false;
    ChooseLanguageAndTarget();
    LoadModules();
    return true;
}

bool CGlobal::ReadStartFiles(const std::string& programPath) {
    LocateProgram(programPath.empty() ? RunningProgramPath() : programPath);
    if (!InitialiseProfiles()) {
        LogWrite("Initialize Profiles fail!!");
        return false;
    }
    ReadVersion();
    // The OS define depends only on the data file and the system; it comes before the first
    // read of the options so that OS variants of OPTION apply from the start.
    ComputeOsDefine();
    ReadOptions();
    if (!ReadModel()) {
        LogWrite("Initialize Model Variable fail!!");
        // A model or registry failure stops the run only when MainOnly() is false.
        if (!MainOnly()) return false;
    }
    // Uses mfg_ and programName_, so it must come after ReadModel.
    if (!ComputeRegistryRoots(mfg_, programName_)) {
        LogWrite("Initialize Registry Variable fail!!");
        if (!MainOnly()) return false;
    }
    return true;
}

void CGlobal::ChooseLanguageAndTarget() {
    SetSystemLanguageAbbr();
    // Depends on the system abbreviation set just before it, and on stringFileFormat_ from
    // InitialiseProfiles.
    SetLanguage(0, false);
    orgStringFile_ = setup::ApplyStringFileFormat(stringFileFormat_, OrgLanguageAbbr());
    InitialiseTarget();
}

// Passes this object as the module table's configuration.
void CGlobal::LoadModules() { modules_.LoadModules(kFileInfoSection, *this); }

void CGlobal::LocateProgram(const std::string& programPath) {
    setupFolder_ = FolderOf(programPath);
    std::string fileName = FileNameOf(programPath);
    std::size_t dot = fileName.find_last_of('.');
    // Only the last dot is cut. "Setup.exe" gives "Setup", "a.b.exe" gives "a.b", and a name with
    // no dot is kept whole.
    appName_ = dot == std::string::npos ? fileName : fileName.substr(0, dot);
    installerExe_ = appName_ + ".exe";
    dataFile_ = setupFolder_ + "\\" + appName_ + ".dat";
    // Relative paths in every profile are relative to the program's folder ("C:" alone would
    // name the drive's current folder, hence the backslash).
    SetCurrentDirectoryA(setup::path::WithTrailingBackslash(setupFolder_).c_str());
}

std::string CGlobal::ConfigureFileValue(const std::string& abbr) const {
    std::string value;
    std::string languageKey = "CONFIGURE_FILE." + abbr;
    // The language's own key, such as "CONFIGURE_FILE.EN", wins over the plain key, and the
    // built-in default applies when neither key exists.
    if (!dataSet_.GetString(kFileInfoSection, languageKey.c_str(), value) &&
        !dataSet_.GetString(kFileInfoSection, "CONFIGURE_FILE", value))
        value = kDefaultConfigureFile;
    return value;
}

bool CGlobal::InitialiseProfiles() {
    // Each missing start file is named, so the log says which one stopped the run.
    if (!setup::FileExists(dataFile_.c_str())) {
        LogWrite("Data file not found : %s", dataFile_.c_str());
        return false;
    }
    dataSet_.Open(dataFile_.c_str(), dataFile_.c_str(), nullptr, false);

    // Runs before any language is chosen, so it uses whatever abbreviation is in effect at that
    // point.
    const std::string configValue = ConfigureFileValue(LanguageAbbrText());
    std::string configFile = ResolvePath(configValue, true);
    if (configFile.empty()) {
        LogWrite("Configure file not found : %s", configValue.c_str());
        return false;
    }
    UseConfigureFile(configFile);
    configureSet_.Open(configFile.c_str(), dataFile_.c_str(), nullptr, false);

    std::string value;
    if (!dataSet_.GetString(kFileInfoSection, "COMMAND_FILE", value)) value = kDefaultCommandFile;
    commandFile_ = ResolvePath(value, true);
    if (commandFile_.empty()) {
        LogWrite("Command file not found : %s", value.c_str());
        return false;
    }
    commandSet_.Open(commandFile_.c_str(), dataFile_.c_str(), nullptr, false);

    if (!dataSet_.GetString(kFileInfoSection, "STRING_FILE_FORMAT", value)) value = kDefaultStringFileFormat;
    // Resolved with false, unlike the other files, and is not rejected when empty. The string file
    // opened first is always the "EN" one.
    stringFileFormat_ = ResolvePath(value, false);
    std::string stringFile = setup::ApplyStringFileFormat(stringFileFormat_, "EN");
    UseStringFile(stringFile);
    stringSet_.Open(stringFile.c_str(), dataFile_.c_str(), stringFile.c_str(), true);
    return true;
}

void CGlobal::ReadVersion() {
    if (dataSet_.GetString("VERSION", "VERSION", version_)) return;
    std::string autorun = setupFolder_ + "\\Autorun.inf";
    char buffer[MAX_PATH] = {};
    // The fallback's section name is spelt "INFOMATION". When Autorun.inf or its key is missing,
    // the version is empty.
    GetPrivateProfileStringA("INFOMATION", "VERSION", "", buffer, sizeof(buffer), autorun.c_str());
    version_ = buffer;
}

bool CGlobal::ReadModel() {
    bool complete = dataSet_.GetString("PROGRAM_INFO", "MFG", mfg_);
    // Each read is on the left of the &&, so every key is still read after an earlier one fails.
    complete = dataSet_.GetString("PROGRAM_INFO", "MDL", mdl_) && complete;
    complete = dataSet_.GetString("PROGRAM_INFO", "VIDPID", vidPid_) && complete;
    std::string programName;
    // A missing or empty PROGRAM_NAME keeps the name programName_ already holds.
    if (dataSet_.GetString("PROGRAM_INFO", "PROGRAM_NAME", programName) && !programName.empty())
        programName_ = programName;
    return complete;
}

setup::MACRO_VALUES CGlobal::MacroValues(unsigned short langId, const std::string& langAbbr,
                                         const std::string& langDir, bool portUnlessDefault) const {
    setup::MACRO_VALUES v;
    v.srcDir = setupFolder_;
    v.winDir = facts_.windowsDir;
    v.sysDir = facts_.systemDir;
    v.infDir = facts_.infDir;
    v.osDir = osDir_;
    v.programFilesDir = facts_.programFilesDir;
    v.dataFile = dataFile_;
    v.version = version_;
    v.installerExe = installerExe_;
    v.installed = AlreadyInstalled();
    const LanguageTexts language = CurrentLanguageTexts();
    // An empty abbreviation or folder, or a zero id, falls back to the current language.
    v.langAbbr = langAbbr.empty() ? language.abbr : langAbbr;
    v.orgLangAbbr = language.orgAbbr;
    v.langDir = langDir.empty() ? language.dir : langDir;
    v.orgLangDir = language.orgDir;
    v.configFile = language.configFile;
    v.stringFile = language.stringFile;
    v.stringFileName = language.stringFileName;
    v.lcid = langId != 0 ? langId : language.id;
    v.orgLcid = language.orgId;
    const TargetTexts target = CurrentTargetTexts(portUnlessDefault);
    v.destDir = target.destination;
    v.destInstDir = target.installDir;
    v.ip = target.ip;
    v.port = target.port;
    return v;
}

std::string CGlobal::Expand(const std::string& text, unsigned short langId, const std::string& langAbbr,
                            const std::string& langDir) const {
    // A text without '$' holds no macro and is returned without building any values.
    if (text.find('$') == std::string::npos) return text;
    // Expanded with "$PORT$" standing for a port not asked yet: only a text that still shows it
    // then needs the port, and the spooler's answer.
    std::string expanded = setup::ExpandMacroText(text, MacroValues(langId, langAbbr, langDir, true));
    if (expanded.find("$PORT$") == std::string::npos) return expanded;
    // The second pass starts again from the original text, not from the first result.
    return setup::ExpandMacroText(text, MacroValues(langId, langAbbr, langDir, false));
}

std::string CGlobal::ExpandMacros(const std::string& text, unsigned short langId, const std::string& langAbbr,
                                  const std::string& langDir) const {
    // ProfileEnvironment's entry point, which forwards to Expand.
    return Expand(text, langId, langAbbr, langDir);
}

bool CGlobal::FindSection(const char* base, std::string& variant) const {
    return dataSet_.FindSection(base, variant);
}

// Module settings are read only from the data set.
bool CGlobal::GetValue(const char* section, const char* key, std::string& value) const {
    return dataSet_.GetString(section, key, value);
}

std::string CGlobal::ResolveExistingPath(const std::string& value) const {
    // Passes true, as the start files do, so a path that resolves to nothing comes back empty.
    return ResolvePath(value, true);
}
