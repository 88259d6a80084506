#pragma once
// The run-time environment of one run of Setup, built once by the application before any
// window exists. It is made of parts that callers can take on their own:
//   StartFiles         program folder, start files, version, model (read-only after start-up)
//   RunOptions         the OPTION switches (own lock)
//   LanguageSelection  language and the string and configure files in effect (own lock)
//   SystemPlaces       system facts, OS define, registry roots (read-only after start-up)
//   InstallTarget      destination, port, IP and what the run learned of the printer (own lock)
// and holds what ties them: the four profile sets, the module table, the start-up steps, the
// language change and $MACRO$ expansion. An operation that needs one part takes that part.
#include "environment/install_target.h"
#include "environment/language_hooks.h"
#include "environment/language_selection.h"
#include "environment/macro_expansion.h"
#include "environment/profile_environment.h"
#include "environment/profile_set.h"
#include "environment/run_options.h"
#include "environment/start_files.h"
#include "environment/system_places.h"
#include "modules/external_fnt.h"
#include "modules/module_config.h"

#include <string>
#include <vector>

class CGlobal : public ProfileEnvironment,
                public ModuleConfig,
                public StartFiles,
                public RunOptions,
                public LanguageSelection,
                public SystemPlaces,
                public InstallTarget {
public:
    CGlobal();  // reads the system facts
    explicit CGlobal(const SYSTEM_FACTS& facts);
    ~CGlobal() override = default;
    CGlobal(const CGlobal&) = delete;
    CGlobal& operator=(const CGlobal&) = delete;

    // Start-up: false when the run must stop (the reason is in the log). programPath empty
    // means the running program; the data file is "<program folder>\<program name>.dat".
    // The three steps in order; the application records the run between them (fileops).
    bool Initialise(const std::string& programPath = {});
    // Start files, version, OS define, options, model and registry roots.
    bool ReadStartFiles(const std::string& programPath = {});
    // The language (the recorded one, else the system's) and the installation target.
    void ChooseLanguageAndTarget();
    void LoadModules();

    // --- profile sets ---
    CProfileSet& DataSet() { return dataSet_; }
    CProfileSet& ConfigureSet() { return configureSet_; }
    CProfileSet& CommandSet() { return commandSet_; }
    CProfileSet& StringSet() { return stringSet_; }
    const CProfileSet& DataSet() const { return dataSet_; }

    // --- options ---
    // The OPTION section again (the language's string file may change what it says).
    void ReadOptions() { ReadOptionSection(dataSet_, facts_.version); }

    // --- language ---
    // requested 0: the language an earlier installation recorded, else the system's.
    // refresh: the user changed the language in the running wizard. True when it changed.
    bool SetLanguage(unsigned short requested, bool refresh);
    void SetSystemLanguageAbbr();
    // LANGUAGE_ABBR / LANGUAGE_DIR of an id: full id, primary id, else the built-in table.
    std::string LookupLanguageName(const char* section, unsigned short id) const;
    void SetLanguageTextsReader(LanguageTextsReader* reader) { textsReader_ = reader; }
    void SetLanguageChangeWindow(LanguageChangeWindow* window) { changeWindow_ = window; }

    // --- macros ---
    std::string Expand(const std::string& text, unsigned short langId = 0, const std::string& langAbbr = {},
                       const std::string& langDir = {}) const;

    // --- installation target ---
    // The new destination's texts and its Dest_Dir record; the folders go with it through
    // setup::ChangeDestination (fileops), the one way callers change it.
    void SetDestination(const std::string& path);
    void SetPort(const std::string& port);  // empty: the default port
    // Asks the utility module for the model's device port; with lptOnly only a port whose
    // name contains "LPT" counts.
    bool DeviceFound(bool lptOnly);
    // How many ports the utility module reports for the model's device (0 also when it says
    // -1, USB switched off), and the first port's name.
    unsigned long ConnectedDevicePorts(std::string* firstPort = nullptr) const;

    CExternalFnt& Modules() { return modules_; }
    const CExternalFnt& Modules() const { return modules_; }

    // ProfileEnvironment
    bool RemoteInstallMode() const override { return RemoteInstall(); }
    bool NetworkOption() const override { return Network(); }
    bool UsbOnlyOption() const override { return UsbOnly(); }
    std::string OsDefine() const override { return osDefine_; }
    std::string LanguageAbbr() const override { return LanguageAbbrText(); }
    std::string ExpandMacros(const std::string& text, unsigned short langId, const std::string& langAbbr,
                             const std::string& langDir) const override;

    // ModuleConfig
    bool FindSection(const char* base, std::string& variant) const override;
    bool GetValue(const char* section, const char* key, std::string& value) const override;
    std::string ResolveExistingPath(const std::string& value) const override;

private:
    // start files
    void LocateProgram(const std::string& programPath);
    bool InitialiseProfiles();
    std::string ConfigureFileValue(const std::string& abbr) const;
    void ReadVersion();
    bool ReadModel();
    // language
    std::vector<unsigned long> ListedLanguages() const;
    bool SelectLanguage(unsigned short requested, bool force);
    unsigned short RecordedLanguage() const;
    void RecordLanguage() const;
    void SwitchStringFile(const std::string& abbr);
    // system facts and target
    void ComputeOsDefine();
    void InitialiseTarget();
    std::string DefaultPort() const;
    setup::MACRO_VALUES MacroValues(unsigned short langId, const std::string& langAbbr,
                                    const std::string& langDir, bool portUnlessDefault) const;

    CProfileSet dataSet_{this};
    CProfileSet configureSet_{this};
    CProfileSet commandSet_{this};
    CProfileSet stringSet_{this};
    CExternalFnt modules_;
    LanguageTextsReader* textsReader_ = nullptr;
    LanguageChangeWindow* changeWindow_ = nullptr;
};
