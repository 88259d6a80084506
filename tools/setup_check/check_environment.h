#pragma once
// The run-time facts a profile set asks for while it hands out values, posed for one system
// and one language at a time: the checker's stand-in for Setup's environment.
#include "environment/macro_expansion.h"
#include "environment/profile_environment.h"

#include <string>

namespace setup_check {

class CheckEnvironment : public ProfileEnvironment {
public:
    CheckEnvironment();

    void SetOsDefine(std::string os, std::string osDir);
    void SetLanguage(unsigned short id, std::string abbr, std::string dir);
    void SetOptions(bool network, bool usbOnly);
    setup::MACRO_VALUES& Values() { return values_; }

    bool RemoteInstallMode() const override { return false; }
    bool NetworkOption() const override { return network_; }
    bool UsbOnlyOption() const override { return usbOnly_; }
    std::string OsDefine() const override { return os_; }
    std::string LanguageAbbr() const override { return values_.langAbbr; }
    std::string ExpandMacros(const std::string& text, unsigned short langId, const std::string& langAbbr,
                             const std::string& langDir) const override;

private:
    setup::MACRO_VALUES values_;
    std::string os_;
    bool network_ = false;
    bool usbOnly_ = false;
};

// True when `name` (with its dollar signs, "$SRC_DIR$") is a macro Setup expands.
bool IsKnownMacro(const std::string& name);

}  // namespace setup_check
