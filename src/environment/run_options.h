#pragma once
// The run's switches: the data file's OPTION section and the remote-install mode. Workers
// read them while the wizard thread may re-read them (a language change) or set one: every
// access takes the lock that guards them.
#include "environment/option_record.h"
#include "environment/os_define_keys.h"

#include <mutex>
#include <string>

class CProfileSet;

class RunOptions {
public:
    OPTION_RECORD Options() const;
    bool UsbOnly() const { return OptionOn(&OPTION_RECORD::usbOnly); }
    bool Network() const { return OptionOn(&OPTION_RECORD::network); }
    bool RemoteInstall() const { return OptionOn(&OPTION_RECORD::remoteInstall); }
    bool DeviceInstall() const { return OptionOn(&OPTION_RECORD::deviceInstall); }
    bool ShowInstallError() const { return OptionOn(&OPTION_RECORD::showInstError); }
    bool RightAlign() const { return OptionOn(&OPTION_RECORD::rightAlign); }
    bool PrecreateDialogs() const { return OptionOn(&OPTION_RECORD::precreateDlg); }
    bool MainOnly() const { return OptionOn(&OPTION_RECORD::mainOnly); }
    bool AutoPrinterCommand() const { return OptionOn(&OPTION_RECORD::autoPrinterCmd); }
    bool SetSourcePathOption() const { return OptionOn(&OPTION_RECORD::setSourcePath); }
    bool UsePublicOid() const { return OptionOn(&OPTION_RECORD::usePublicOid); }
    bool UseIpx() const { return OptionOn(&OPTION_RECORD::useIpx); }
    bool StopFirewall() const { return OptionOn(&OPTION_RECORD::stopFirewall); }
    bool Agfa() const { return OptionOn(&OPTION_RECORD::agfa); }
    bool AgfaGiven() const { return OptionOn(&OPTION_RECORD::agfaGiven); }
    void SetRemoteInstallMode(bool on) { SetOption(&OPTION_RECORD::remoteInstall, on); }
    void SetAgfa(bool on) { SetOption(&OPTION_RECORD::agfa, on); }

    // The OPTION section (its variant for the OS define first) of the data set, with a log
    // line per switch. RIGHT_ALIGN only where the system can show right-to-left text.
    void ReadOptionSection(const CProfileSet& dataSet, const setup::OS_VERSION_FACTS& version);

private:
    bool OptionOn(unsigned char OPTION_RECORD::*field) const;
    void SetOption(unsigned char OPTION_RECORD::*field, bool on);

    mutable std::mutex lock_;
    OPTION_RECORD options_;
};
