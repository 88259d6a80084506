/*
 * Keeps the chosen language and the files in effect under one mutex, handing out copies. Each
 * getter copies one field, while CurrentLanguageTexts copies them all under a single lock so they
 * belong to the same choice. Until Choose runs, id 9 and "EN" are in effect.
 */
#include "environment/language_selection.h"

#include "common/locked_copy.h"
#include "common/log.h"
#include "common/path_text.h"

unsigned short LanguageSelection::LanguageId() const { return setup::LockedCopy(lock_, choice_.id); }

unsigned short LanguageSelection::OrgLanguageId() const { return setup::LockedCopy(lock_, choice_.orgId); }

std::string LanguageSelection::LanguageAbbrText() const { return setup::LockedCopy(lock_, choice_.abbr); }

std::string LanguageSelection::SystemLanguageAbbr() const { return setup::LockedCopy(lock_, systemAbbr_); }

std::string LanguageSelection::OrgLanguageAbbr() const { return setup::LockedCopy(lock_, choice_.orgAbbr); }

std::string LanguageSelection::LanguageDir() const { return setup::LockedCopy(lock_, choice_.dir); }

std::string LanguageSelection::OrgLanguageDir() const { return setup::LockedCopy(lock_, choice_.orgDir); }

std::string LanguageSelection::ConfigureFilePath() const { return setup::LockedCopy(lock_, configFile_); }

std::string LanguageSelection::StringFilePath() const { return setup::LockedCopy(lock_, stringFile_); }

std::string LanguageSelection::StringFileName() const { return setup::LockedCopy(lock_, stringFileName_); }

// A single lock for every field, so a concurrent Choose or UseStringFile cannot leave a mix of old
// and new texts.
LanguageSelection::LanguageTexts LanguageSelection::CurrentLanguageTexts() const {
    std::lock_guard<std::mutex> guard(lock_);
    return {choice_.id, choice_.orgId, choice_.abbr, choice_.orgAbbr, choice_.dir, choice_.orgDir,
            configFile_, stringFile_, stringFileName_};
}

void LanguageSelection::Choose(const Choice& choice) {
    std::lock_guard<std::mutex> guard(lock_);
    choice_ = choice;
}

void LanguageSelection::UseSystemAbbr(const std::string& abbr) {
    std::lock_guard<std::mutex> guard(lock_);
    systemAbbr_ = abbr;
}

void LanguageSelection::UseStringFile(const std::string& path) {
    std::lock_guard<std::mutex> guard(lock_);
    stringFile_ = path;
    // The name is derived under the same lock, so path and name always match.
    stringFileName_ = setup::path::FileNameOf(path);
}

void LanguageSelection::UseConfigureFile(const std::string& path) {
    std::lock_guard<std::mutex> guard(lock_);
    configFile_ = path;
}

// LogWrite is called while lock_ is held, so all eight lines describe one choice.
void LanguageSelection::LogLanguage(unsigned short systemLanguageId) const {
    std::lock_guard<std::mutex> guard(lock_);
    // Prints the id as four upper-case hex digits after "0X".
    LogWrite("Set Language : Language ID\t\t= 0X%04X", choice_.id);
    LogWrite("Set Language : Language Abbr\t\t= %s", choice_.abbr.c_str());
    LogWrite("Set Language : System Language ID\t= 0X%04X", systemLanguageId);
    LogWrite("Set Language : System Language Abbr = %s", systemAbbr_.c_str());
    LogWrite("Set Language : Language Dir\t\t= %s", choice_.dir.c_str());
    LogWrite("Set Language : Org Language ID\t\t= 0X%04X", choice_.orgId);
    LogWrite("Set Language : Org Language Abbr\t\t= %s", choice_.orgAbbr.c_str());
    LogWrite("Set Language : Org Language Dir\t\t= %s", choice_.orgDir.c_str());
}
