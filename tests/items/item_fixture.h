/*
 * Gives each item-list test a scratch medium, a fresh run over it and a registry tree that starts
 * and ends empty. SetUp runs the base medium setup, saves the current directory, deletes
 * everything under kBase and points SETUP_STANDIN_SIM at sim.ini in the scratch root. TearDown
 * undoes these steps and releases the items before the global they were built on. A test writes
 * its profiles with WriteMedium (and WriteSim if it needs one), calls Load for a CItem over a new
 * CGlobal, and checks the HKEY_LOCAL_MACHINE values under Installing and Installed through the
 * static helpers.
 */
#pragma once
// A scratch medium with the stand-in modules, a run's CGlobal over it, the log and a clean
// registry record, for the tests of the item list. Each test writes the profiles it needs.
#include "common/log.h"
#include "environment/global.h"
#include "items/item.h"
#include "support/file_text.h"
#include "support/host_path.h"
#include "support/log_lines.h"
#include "support/medium_run_test.h"
#include "support/raw_registry.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

namespace item_test {

// Every other key lies under this root, so deleting it in SetUp and TearDown clears all registry
// state the tests write.
constexpr const char* kBase = "Software\\ItemTestMaker";
constexpr const char* kInstalling = "Software\\ItemTestMaker\\Item Test\\Installing";
constexpr const char* kInstalled = "Software\\ItemTestMaker\\Item Test\\Installed";
constexpr const char* kUninstallInfo = "Software\\ItemTestMaker\\Item Test\\UninstallInfo";

inline std::string StandinDir() { return test_support::WinePath(SETUP_STANDIN_DIR); }

class ItemTest : public test_support::MediumRunTest {
protected:
    ItemTest() : MediumRunTest("itemtest") {}

    void SetUp() override {
        MediumRunTest::SetUp();
        // Stops before touching the directory, registry or environment if the base setup failed
        // fatally.
        if (HasFatalFailure()) return;
        // Restored in TearDown, so a run that changes the current directory does not affect later
        // tests.
        GetCurrentDirectoryA(MAX_PATH, savedDirectory_);
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, kBase);
        SetEnvironmentVariableA("SETUP_STANDIN_SIM", (root_ + "\\sim.ini").c_str());
    }
    void TearDown() override {
        // items_ is released first because each CItem is built over *global_.
        items_.reset();
        global_.reset();
        SetCurrentDirectoryA(savedDirectory_);
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, kBase);
        SetEnvironmentVariableA("SETUP_STANDIN_SIM", nullptr);
        MediumRunTest::TearDown();
    }

    std::string Destination() const { return root_ + "\\dest"; }

    // The data file: model, modules (the stand-ins where they were built), destination, and the
    // test's own sections; the command file holds the test's copy and shortcut sections.
    void WriteMedium(const std::string& data, const std::string& command = {}) {
        std::string standins = StandinDir();
        // The test's data is appended after INSTALLER_FILE_INFO, so its ITEM_INFO and item
        // sections follow the fixed ones.
        Write("Setup.dat", "[PROGRAM_INFO]\nMFG = ItemTestMaker\nMDL = FS-1\nVIDPID = VID_0482&PID_0001\n"
                           "PROGRAM_NAME = Item Test\nDESTINATION_DIR = " + Destination() + "\n"
                           "[INSTALLER_FILE_INFO]\nINSTALLER_DLL = " + standins + "\\Kxrun.dll\n"
                           "UTILITY_DLL = " + standins + "\\Kxutil.dll\n"
                           "NETWORKMAN_DLL = " + standins + "\\KxNetMan.dll\n" + data);
        Write("data\\kxinst.kxi", "[DLG_COMMON]\nNAME = default\n");
        // The command file starts with CMD_TYPE 1 and then the test's own copy and shortcut
        // sections.
        Write("data\\kxinst.cmd", "[CMD]\nCMD_TYPE = 1\n" + command);
        Write("data\\String\\Lang_EN.str", "[MESSAGES]\nMSG_NAME = Message Name\n");
    }
    void WriteSim(const std::string& text) { test_support::WriteBytes(root_ + "\\sim.ini", text); }

    // A run over the medium with its items loaded (platformKey: pose as that system).
    CItem& Load(const std::string& platformKey = "0X00020601", bool expectList = true) {
        // The old CItem is released before global_ is replaced, so it never outlives the CGlobal
        // it refers to; any CItem& from an earlier Load is invalid after this call.
        items_.reset();
        global_ = std::make_unique<CGlobal>();
        EXPECT_TRUE(global_->Initialise(medium_ + "\\Setup.exe"));
        items_ = std::make_unique<CItem>(*global_);
        // The platform key is set before LoadItems so that loading sees it.
        items_->SetPlatformKey(platformKey);
        // expectList is what LoadItems must return; pass false when the medium should yield no
        // item list.
        EXPECT_EQ(items_->LoadItems(), expectList);
        return *items_;
    }

    bool LogHas(const std::string& message) const { return test_support::AnyLineIs(LogLines(), message); }
    static std::string Text(const std::string& key, const char* name) {
        return test_support::Text(HKEY_LOCAL_MACHINE, key, name);
    }
    static DWORD Number(const std::string& key, const char* name) {
        return test_support::Number(HKEY_LOCAL_MACHINE, key, name);
    }
    static bool KeyExists(const std::string& key) { return test_support::KeyExists(HKEY_LOCAL_MACHINE, key); }
    static void SetText(const std::string& key, const char* name, const std::string& text) {
        test_support::RawText(HKEY_LOCAL_MACHINE, key, name, text);
    }
    static void SetNumber(const std::string& key, const char* name, DWORD number) {
        test_support::RawNumber(HKEY_LOCAL_MACHINE, key, name, number);
    }
    // Staging keys lie under Installing\Items and committed ones under Installed\Items, both named
    // after the item.
    static std::string Staging(const std::string& item) { return std::string(kInstalling) + "\\Items\\" + item; }
    static std::string InstalledItem(const std::string& item) { return std::string(kInstalled) + "\\Items\\" + item; }

    char savedDirectory_[MAX_PATH] = {};
    std::unique_ptr<CGlobal> global_;
    std::unique_ptr<CItem> items_;
};

}  // namespace item_test
