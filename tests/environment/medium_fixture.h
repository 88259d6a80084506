#pragma once
// A scratch installation medium in the temporary folder, an active log and a clean registry
// record for the tests of CGlobal. Each test writes the start files it needs.
#include "common/log.h"
#include "environment/global.h"
#include "support/file_text.h"
#include "support/log_lines.h"
#include "support/medium_run_test.h"
#include "support/raw_registry.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

constexpr const char* kTestMfg = "EnvTestMaker";
constexpr const char* kTestProgram = "EnvTest Program";
constexpr const char* kInstallingKey = "Software\\EnvTestMaker\\EnvTest Program\\Installing";
constexpr const char* kInstalledKey = "Software\\EnvTestMaker\\EnvTest Program\\Installed";

// The model part every data file needs unless a test is about the model itself.
constexpr const char* kModelSection =
    "[PROGRAM_INFO]\nMFG = EnvTestMaker\nMDL = Model 1\nVIDPID = VID_1&PID_2\nPROGRAM_NAME = EnvTest Program\n";

class MediumTest : public test_support::MediumRunTest {
protected:
    MediumTest() : MediumRunTest("envtest") {}

    void SetUp() override {
        MediumRunTest::SetUp();
        if (HasFatalFailure()) return;
        GetCurrentDirectoryA(MAX_PATH, savedDirectory_);
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, "Software\\EnvTestMaker");
    }
    void TearDown() override {
        SetCurrentDirectoryA(savedDirectory_);
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, "Software\\EnvTestMaker");
        MediumRunTest::TearDown();
    }

    // A new log file, for a test that checks the lines of several runs one after the other.
    void RestartLog() {
        SetActiveLog(nullptr);
        log_ = std::make_unique<CLog>(medium_ + "\\Setup.exe", logDir_);
        SetActiveLog(log_.get());
    }
    // Writes a file below the medium, creating its folders.
    // The usual medium: data file with the given extra text, configure, command and English
    // string files.
    void WriteMedium(const std::string& dataExtra, bool withModel = true) {
        Write("Setup.dat", (withModel ? std::string(kModelSection) : std::string()) + dataExtra);
        Write("data\\kxinst.kxi", "[DLG_COMMON]\nNAME = default\n");
        Write("data\\kxinst.cmd", "[CMD]\nCMD_TYPE = 1\n");
        Write("data\\String\\Lang_EN.str", "[MESSAGES]\nMSG_HELLO = Hello\n");
    }
    std::string ProgramPath() const { return medium_ + "\\Setup.exe"; }

    bool LogHas(const std::string& message) const { return test_support::AnyLineIs(LogLines(), message); }
    bool LogHasPrefix(const std::string& prefix) const { return test_support::LinesStartingWith(LogLines(), prefix) > 0; }
    static std::string RegistryText(const char* key, const char* name) {
        return test_support::Text(HKEY_LOCAL_MACHINE, key, name);
    }
    static DWORD RegistryNumber(const char* key, const char* name) {
        return test_support::Number(HKEY_LOCAL_MACHINE, key, name);
    }
    static void SetRegistryText(const char* key, const char* name, const std::string& text) {
        test_support::RawText(HKEY_LOCAL_MACHINE, key, name, text);
    }
    static void SetRegistryNumber(const char* key, const char* name, DWORD value) {
        test_support::RawNumber(HKEY_LOCAL_MACHINE, key, name, value);
    }
    static bool FolderExists(const std::string& path) {
        DWORD attributes = GetFileAttributesA(path.c_str());
        return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
    }
    // System facts of the test machine with another version or language.
    static SYSTEM_FACTS FactsFor(unsigned long platform, unsigned long major, unsigned long minor,
                                 unsigned char productType, bool is64, unsigned short language = 0x0409) {
        SYSTEM_FACTS facts = ReadSystemFacts();
        facts.version.available = true;
        facts.version.extended = true;
        facts.version.platformId = platform;
        facts.version.major = major;
        facts.version.minor = minor;
        facts.version.productType = productType;
        facts.version.is64BitSystem = is64;
        facts.is64BitSystem = is64;
        facts.systemLanguageId = language;
        return facts;
    }

    char savedDirectory_[MAX_PATH] = {};
};
