/*
 * Gives each test its own record key under kTestRoot, named after the scratch folder. SetUp also
 * clears the restart flag and makes a fresh CLog the active log. TearDown undoes this in reverse
 * order and deletes everything under kTestRoot. Tests read results back through Path, Entries,
 * Counter and Logged.
 */
#pragma once
// A scratch folder, a scratch record key under HKLM and a log to read back, for the copy
// engine's and the uninstall record's tests. Everything goes when the test ends.
#include "common/log.h"
#include "common/unique_handle.h"
#include "fileops/file_operations.h"
#include "fileops/uninstall_record.h"
#include "support/file_text.h"
#include "support/log_lines.h"
#include "support/raw_registry.h"
#include "support/scratch_folder.h"
#include "support/scratch_medium.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class FileOpsTest : public ::testing::Test {
protected:
    static constexpr const char* kTestRoot = "Software\\FileOpsTest";

    void SetUp() override {
        ASSERT_TRUE(scratch_.Created());
        ASSERT_TRUE(logs_.Created());
        // The scratch folder's name makes the record key unique to this fixture instance.
        record_ = std::string(kTestRoot) + "\\" + scratch_.Name() + "\\InstHistory";
        setup::SetRunningRecordKey(record_);
        setup::ClearRestartNeeded();
        log_ = std::make_unique<CLog>(logs_.File("Setup.exe"), logs_.Path());
        SetActiveLog(log_.get());
    }
    void TearDown() override {
        // The log is detached before it is destroyed, so nothing writes through a dangling active
        // log.
        SetActiveLog(nullptr);
        log_.reset();
        setup::SetRunningRecordKey({});
        // Takes the record key along with everything else under kTestRoot.
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, kTestRoot);
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, kTestRoot);
    }

    std::string Path(const std::string& relative) const { return scratch_.File(relative); }
    void MakeFolders(const std::string& relative) { test_support::MakeFoldersBelow(scratch_.Path(), relative); }
    // The parent folders in the relative path are made first, and the content defaults to "text".
    void MakeFile(const std::string& relative, const std::string& text = "text") {
        std::size_t cut = relative.rfind('\\');
        if (cut != std::string::npos) MakeFolders(relative.substr(0, cut));
        test_support::WriteBytes(Path(relative), text);
        ASSERT_TRUE(Exists(relative)) << relative;
    }
    bool Exists(const std::string& relative) const {
        return GetFileAttributesA(Path(relative).c_str()) != INVALID_FILE_ATTRIBUTES;
    }
    std::string Content(const std::string& relative) const { return test_support::ReadBytes(Path(relative)); }

    // The record's entries of one list, by number, as the registry holds them.
    std::vector<std::string> Entries(const char* prefix, const std::string& key = {}) const {
        // Reads prefix0, prefix1 and so on, stopping at the first missing number or at 64. For
        // example, Dir0 and Dir1 present with Dir2 missing gives two entries, and any Dir3 is
        // ignored.
        std::vector<std::string> texts;
        const std::string& record = key.empty() ? record_ : key;
        for (int number = 0; number < 64; ++number) {
            std::string text = test_support::Text(HKEY_LOCAL_MACHINE, record, (prefix + std::to_string(number)).c_str());
            if (text == test_support::kMissing) break;
            texts.push_back(text);
        }
        return texts;
    }
    // With no key given this reads the fixture's own record.
    DWORD Counter(const char* name, const std::string& key = {}) const {
        return test_support::Number(HKEY_LOCAL_MACHINE, key.empty() ? record_ : key, name);
    }

    // The log's messages without their time stamps.
    std::vector<std::string> LogLines() const { return test_support::LogMessages(log_->FilePath()); }
    // True when any time-stamp-free message contains the part.
    bool Logged(const std::string& part) const { return test_support::AnyLineHas(LogLines(), part); }

    test_support::ScratchFolder scratch_{"fileops"};
    test_support::ScratchFolder logs_{"fileopslog"};
    std::string record_;
    std::unique_ptr<CLog> log_;
};
