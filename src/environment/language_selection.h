#pragma once
// The language of the run and the language-dependent files in effect (string file, configure
// file). A language change rewrites them while workers expand macros, so they are guarded
// here and handed out as copies.
#include <mutex>
#include <string>

class LanguageSelection {
public:
    unsigned short LanguageId() const;
    unsigned short OrgLanguageId() const;
    std::string LanguageAbbrText() const;
    std::string SystemLanguageAbbr() const;
    std::string OrgLanguageAbbr() const;
    std::string LanguageDir() const;
    std::string OrgLanguageDir() const;
    std::string ConfigureFilePath() const;
    std::string StringFilePath() const;
    std::string StringFileName() const;

    // What the language macros show, taken together.
    struct LanguageTexts {
        unsigned short id = 9;
        unsigned short orgId = 9;
        std::string abbr, orgAbbr, dir, orgDir;
        std::string configFile, stringFile, stringFileName;
    };
    LanguageTexts CurrentLanguageTexts() const;

protected:
    struct Choice {
        unsigned short id = 9;
        unsigned short orgId = 9;
        std::string abbr, orgAbbr, dir, orgDir;
    };
    void Choose(const Choice& choice);
    void UseSystemAbbr(const std::string& abbr);
    void UseStringFile(const std::string& path);
    void UseConfigureFile(const std::string& path);
    void LogLanguage(unsigned short systemLanguageId) const;

private:
    mutable std::mutex lock_;
    Choice choice_{9, 9, "EN", "EN", {}, {}};
    std::string systemAbbr_ = "EN";
    std::string configFile_;
    std::string stringFile_;
    std::string stringFileName_;
};
