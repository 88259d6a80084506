/*
 * Works out which language the run uses and switches the language-dependent files to match it. A
 * requested id, the system's id, or the one recorded under the installed key is passed through
 * ResolveLanguage, together with the data set's country mapping and the PROGRAM_LANG_INFO list.
 * The chosen and original ids are then turned into texts from LANGUAGE_ABBR and LANGUAGE_DIR.
 * SetLanguage records the choice under the installing key, points the string and configure files
 * and every profile set at the new string file, then rereads options and reloads texts.
 */
#include "environment/global.h"

#include "common/file_exists.h"
#include "common/log.h"
#include "common/path_text.h"
#include "common/unique_handle.h"
#include "common/win32_result.h"
#include "environment/language_table.h"
#include "environment/path_rules.h"
#include "environment/wait_cursor.h"
#include "profile/registry.h"

#include <windows.h>

namespace {

// Returns an empty string when the text holds only spaces and tabs; otherwise it cuts them from
// both ends, so " 12\t" gives "12".
std::string TrimBlanks(const std::string& text) {
    std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// The lookup captures dataSet by reference, so it must not outlive it. It returns false and leaves
// mapped untouched when COUNTRY_LANG_CODE has no such key.
setup::CountryLookup CountryMapping(const CProfileSet& dataSet) {
    return [&dataSet](const std::string& key, unsigned long& mapped) {
        std::string value;
        if (!dataSet.GetString("COUNTRY_LANG_CODE", key.c_str(), value)) return false;
        mapped = CProfile::StringToDword(value.c_str());
        return true;
    };
}

// Several values under one key: one open handle for all of them (CRegistry opens per value).
// A value that cannot be written leaves a log line: the next run reads the language from it.
class InstallingKeyWriter {
public:
    // An empty path opens nothing. Every Write is then tried only while key_ holds a handle;
    // without one a write counts as success and logs nothing.
    explicit InstallingKeyWriter(const std::string& path) : path_(path) {
        if (path.empty()) return;
        LONG error = RegCreateKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                     KEY_SET_VALUE, nullptr, key_.put(), nullptr);
        if (setup::Failed(error)) LogWriteError(error, "Open Installing Key fail : %s", path.c_str());
    }
    void Write(const char* name, DWORD number) {
        Check(name, key_ ? RegSetValueExA(key_.get(), name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number),
                                          sizeof(number))
                         : ERROR_SUCCESS);
    }
    void Write(const char* name, const std::string& text) {
        // The length includes the terminating null, so the stored REG_SZ ends with it.
        Check(name, key_ ? RegSetValueExA(key_.get(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                                          static_cast<DWORD>(text.size() + 1))
                         : ERROR_SUCCESS);
    }

private:
    void Check(const char* name, LONG error) const {
        if (setup::Failed(error)) LogWriteError(error, "Write Installing Key fail : %s\\%s", path_.c_str(), name);
    }

    std::string path_;
    setup::UniqueKey key_;
};

}  // namespace

// Tries the full id first, then its primary language, and last the built-in abbreviation. A
// sublanguage with no entry of its own therefore shares its primary language's text.
std::string CGlobal::LookupLanguageName(const char* section, unsigned short id) const {
    std::string value;
    if (dataSet_.GetString(section, setup::LanguageKey(id).c_str(), value)) return value;
    if (dataSet_.GetString(section, setup::LanguageKey(setup::PrimaryLanguage(id)).c_str(), value)) return value;
    return setup::BuiltinLanguageAbbr(id);
}

// A missing PROGRAM_LANG_INFO section gives an empty list. Only the keys are used, each trimmed
// and parsed as a number; their values are ignored.
std::vector<unsigned long> CGlobal::ListedLanguages() const {
    std::vector<std::string> keys;
    std::vector<unsigned long> listed;
    if (!dataSet_.GetKeys("PROGRAM_LANG_INFO", keys)) return listed;
    for (const std::string& key : keys) listed.push_back(CProfile::StringToDword(TrimBlanks(key).c_str()));
    return listed;
}

// Updates only the system abbreviation; the chosen language and its files stay as they are.
void CGlobal::SetSystemLanguageAbbr() {
    setup::CountryLookup country = CountryMapping(dataSet_);
    setup::LANGUAGE_CHOICE choice = setup::ResolveLanguage(facts_.systemLanguageId, country, ListedLanguages());
    UseSystemAbbr(LookupLanguageName("LANGUAGE_ABBR", choice.languageId));
}

bool CGlobal::SelectLanguage(unsigned short requested, bool force) {
    // Zero stands for the system's language.
    if (requested == 0) requested = facts_.systemLanguageId;
    // The comparison uses the requested id, not the resolved one. A request that resolves to the
    // current language but names a different id still redoes the choice.
    if (!force && requested == LanguageId()) return false;

    setup::CountryLookup country = CountryMapping(dataSet_);
    setup::LANGUAGE_CHOICE choice = setup::ResolveLanguage(requested, country, ListedLanguages());
    // Both the resolved language and the original one get their abbreviation and folder texts, and
    // Choose stores all six under one lock.
    Choose({choice.languageId, choice.orgLanguageId, LookupLanguageName("LANGUAGE_ABBR", choice.languageId),
            LookupLanguageName("LANGUAGE_ABBR", choice.orgLanguageId),
            LookupLanguageName("LANGUAGE_DIR", choice.languageId),
            LookupLanguageName("LANGUAGE_DIR", choice.orgLanguageId)});
    LogLanguage(facts_.systemLanguageId);
    return true;
}

// Returns 0 when there is no installed root or LangCode cannot be read. SetLanguage then treats
// that 0 as the system's language.
unsigned short CGlobal::RecordedLanguage() const {
    unsigned long code = 0;
    if (InstalledRoot().empty() ||
        setup::Failed(CRegistry::GetValue(InstalledRoot().c_str(), "LangCode", &code, HKEY_LOCAL_MACHINE, 0)))
        return 0;
    // A recorded number that is no language id counts as no record.
    return code <= 0xFFFF ? static_cast<unsigned short>(code) : 0;
}

void CGlobal::RecordLanguage() const {
    // Written before the string file is switched: STR_FILE names the file in effect until now.
    InstallingKeyWriter writer(InstallingRoot());
    writer.Write("LangCode", LanguageId());
    writer.Write("LangAbbr", LanguageAbbrText());
    writer.Write("STR_FILE", StringFilePath());
}

bool CGlobal::SetLanguage(unsigned short requested, bool refresh) {
    WaitCursor waitCursor;
    bool force = false;
    // With zero, the recorded language is used (or the system's when none is recorded) and the
    // choice is forced. A start-up call therefore fills the selection even when the id equals the
    // default 9.
    if (requested == 0) {
        requested = RecordedLanguage();
        force = true;
    }
    bool changed = SelectLanguage(requested, force);
    // Only a refreshing call stops when nothing changed. A non-refreshing call records and reloads
    // everything even for an unchanged language.
    if (refresh && !changed) return false;

    RecordLanguage();
    SwitchStringFile(LanguageAbbrText());
    // Runs after dataSet_ has been given the new string file.
    ReadOptions();
    if (textsReader_) textsReader_->ReloadLanguageTexts();
    // Only a refreshing call tells the change window.
    if (refresh && changeWindow_) changeWindow_->ShowLanguageChange();
    return changed;
}

void CGlobal::SwitchStringFile(const std::string& abbr) {
    std::string stringFile = setup::ApplyStringFileFormat(stringFileFormat_, abbr);
    // When the language's own string file is missing, the English abbreviation's file is used
    // instead; that file's existence is not checked.
    if (!setup::FileExists(stringFile.c_str()))
        stringFile = setup::ApplyStringFileFormat(stringFileFormat_,
                                                  LookupLanguageName("LANGUAGE_ABBR", setup::kEnglishLanguageId));
    // An empty result leaves the previous configure file in effect and unreloaded.
    std::string configFile = ResolvePath(ConfigureFileValue(abbr), true);
    UseStringFile(stringFile);
    if (!configFile.empty()) UseConfigureFile(configFile);
    if (!configFile.empty()) configureSet_.ReloadMain(configFile.c_str());

    // Every profile set gets the same message file; stringSet_ also takes its main content from
    // it.
    commandSet_.SetMessageFile(stringFile.c_str());
    configureSet_.SetMessageFile(stringFile.c_str());
    dataSet_.SetMessageFile(stringFile.c_str());
    stringSet_.ReloadMain(stringFile.c_str());
    stringSet_.SetMessageFile(stringFile.c_str());

    LogWrite("Set Language : String file\t\t= %s", StringFileName().c_str());
    LogWrite("Set Language : Configure file\t\t= %s", ConfigureFilePath().c_str());
}
