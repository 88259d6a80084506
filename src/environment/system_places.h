#pragma once
// The machine's facts and the places of this run's records in the registry: the system
// folders, the OS define and its folder, and the Installing, Installed and UninstallInfo
// roots below Software\<maker>\<program>. Set once at start-up and read-only after.
#include "environment/system_facts.h"

#include <string>

class SystemPlaces {
public:
    explicit SystemPlaces(const SYSTEM_FACTS& facts) : facts_(facts) {}

    const SYSTEM_FACTS& SystemFacts() const { return facts_; }
    const std::string& WindowsDir() const { return facts_.windowsDir; }
    const std::string& SystemDir() const { return facts_.systemDir; }
    const std::string& InfDir() const { return facts_.infDir; }
    const std::string& ProgramFilesDir() const { return facts_.programFilesDir; }
    const std::string& TempDir() const { return facts_.tempDir; }
    bool Is64BitSystem() const { return facts_.is64BitSystem; }
    unsigned short SystemLanguageId() const { return facts_.systemLanguageId; }
    const std::string& OsDefineText() const { return osDefine_; }
    const std::string& OsDir() const { return osDir_; }
    const std::string& InstallingRoot() const { return installingRoot_; }
    const std::string& InstallingHistoryRoot() const { return installingHistoryRoot_; }
    const std::string& InstalledRoot() const { return installedRoot_; }
    const std::string& InstalledHistoryRoot() const { return installedHistoryRoot_; }
    const std::string& UninstallInfoRoot() const { return uninstallInfoRoot_; }

protected:
    // False (the roots stay empty, nothing is recorded) for a maker or program name that is
    // empty or longer than a key name may be.
    bool ComputeRegistryRoots(const std::string& maker, const std::string& program);

    SYSTEM_FACTS facts_;
    std::string osDefine_, osDir_;

private:
    std::string installingRoot_, installingHistoryRoot_, installedRoot_, installedHistoryRoot_, uninstallInfoRoot_;
};
