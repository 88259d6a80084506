#pragma once
// Where the run started from and what its data file names: the program's folder and name,
// the start files, the medium's version and the printer model. Set once at start-up, before
// any other thread runs, and read-only after.
#include <string>

class StartFiles {
public:
    static constexpr const char* kDefaultProgramName = "Orvane Printer Installer Program";

    const std::string& SetupFolder() const { return setupFolder_; }
    const std::string& InstallerExe() const { return installerExe_; }
    const std::string& DataFilePath() const { return dataFile_; }
    const std::string& CommandFilePath() const { return commandFile_; }
    const std::string& StringFileFormat() const { return stringFileFormat_; }
    const std::string& OrgLanguageStringFile() const { return orgStringFile_; }
    const std::string& Version() const { return version_; }
    const std::string& Manufacturer() const { return mfg_; }
    const std::string& Model() const { return mdl_; }
    const std::string& VidPid() const { return vidPid_; }
    const std::string& ProgramName() const { return programName_; }
    // A profile's file value as a path (relative to the setup folder); with mustExist a
    // missing file gives the empty text.
    std::string ResolvePath(const std::string& value, bool mustExist) const;

protected:
    std::string setupFolder_;
    std::string appName_;
    std::string installerExe_;
    std::string dataFile_;
    std::string commandFile_;
    std::string stringFileFormat_;
    std::string orgStringFile_;
    std::string version_;
    std::string mfg_, mdl_, vidPid_;
    std::string programName_ = kDefaultProgramName;
};
