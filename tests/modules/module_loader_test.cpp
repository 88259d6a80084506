#include "modules/module_loader.h"

#include "standin_fixture.h"

#include <string>
#include <vector>

namespace {

using standin_test::ModuleFixture;
using standin_test::TestModuleConfig;

// What the loader asked of the system, in order.
struct Recorded {
    std::vector<std::string> calls;
    bool knowsSearchFlags = true;
    HMODULE answer = nullptr;
    DWORD error = ERROR_MOD_NOT_FOUND;
};
Recorded recorded;

HMODULE WINAPI RecordLoad(LPCSTR path, HANDLE, DWORD flags) {
    recorded.calls.push_back("load " + std::string(path) + " " + std::to_string(flags));
    SetLastError(recorded.error);
    return recorded.answer;
}
bool RecordedKnowsSearchFlags() { return recorded.knowsSearchFlags; }

const setup::ModuleLoaderCalls kRecordingCalls{RecordLoad, RecordedKnowsSearchFlags};

std::string LoadCall(const std::string& path, DWORD flags) { return "load " + path + " " + std::to_string(flags); }

class ModuleLoaderTest : public ModuleFixture {
protected:
    void SetUp() override {
        ModuleFixture::SetUp();
        recorded = Recorded{};
    }
};

// The import search the loader is given: the module's folder and the system folder; never
// Setup.exe's folder (a planted system library), the current folder or PATH (Wine's loader
// would forgive other flags).
TEST_F(ModuleLoaderTest, SearchFlagsNameTheModulesFolderAndTheSystemFolderOnly) {
    EXPECT_EQ(setup::kModuleSearchFlags,
              static_cast<DWORD>(LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32));
    DWORD error = 0;
    EXPECT_EQ(setup::LoadMakerModule("D:\\Medium\\data\\Kxrun.dll", kRecordingCalls, error), nullptr);
    EXPECT_EQ(error, static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
    EXPECT_EQ(recorded.calls, std::vector<std::string>{LoadCall("D:\\Medium\\data\\Kxrun.dll", setup::kModuleSearchFlags)});
}

// Without those flags the older loader searches the module's folder, then the system folders
// (the process's SetDllDirectory("") keeps the current folder out).
TEST_F(ModuleLoaderTest, OlderSystemsLoadWithTheAlteredSearchPath) {
    recorded.knowsSearchFlags = false;
    recorded.answer = GetModuleHandleA(nullptr);
    DWORD error = 99;
    EXPECT_EQ(setup::LoadMakerModule("D:\\Medium\\data\\Kxrun.dll", kRecordingCalls, error), GetModuleHandleA(nullptr));
    EXPECT_EQ(error, static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(recorded.calls,
              std::vector<std::string>{LoadCall("D:\\Medium\\data\\Kxrun.dll", LOAD_WITH_ALTERED_SEARCH_PATH)});
}

// A configuration that names the module on a share keeps that path; a relative name never
// reaches the loader (it would be searched for, current folder included).
TEST_F(ModuleLoaderTest, TheModuleTableGivesTheLoaderFullPathsOnly) {
    class AsWritten : public TestModuleConfig {
    public:
        using TestModuleConfig::TestModuleConfig;
        std::string ResolveExistingPath(const std::string& value) const override { return value; }
    } config(Medium());
    const std::string share = "\\\\server\\share\\data\\Kxrun.dll";
    config.Set("INSTALLER_FILE_INFO", "INSTALLER_DLL", share);
    config.Set("INSTALLER_FILE_INFO", "UTILITY_DLL", "data\\Kxutil.dll");
    for (const char* key : {"REMOTE_INSTALL_DLL", "DIAGNOSIS_DLL", "TESTPAGE_DLL", "NETWORKMAN_DLL", "RESOURCE_DLL",
                            "PREINSTALLER_DLL", "SETIP_DLL"})
        config.Set("INSTALLER_FILE_INFO", key, "");
    CExternalFnt table(kRecordingCalls);
    table.LoadModules("INSTALLER_FILE_INFO", config);
    EXPECT_EQ(recorded.calls, std::vector<std::string>{LoadCall(share, setup::kModuleSearchFlags)});
    EXPECT_TRUE(LogHas("Load Utility DLL fail (data\\Kxutil.dll)"));
}

// Real modules on the running system's loader.
class ModuleImportTest : public ModuleFixture {
protected:
    static std::string BuiltDll(const std::string& name) {
        std::string path = "Z:" SETUP_LOAD_TEST_DIR "\\" + name;
        for (char& c : path)
            if (c == '/') c = '\\';
        return path;
    }
    void CopyToMedium(const std::string& name) {
        ASSERT_TRUE(CopyFileA(BuiltDll(name).c_str(), Medium("data\\" + name).c_str(), FALSE))
            << name << " error " << GetLastError();
    }
    CExternalFnt& LoadInstaller(const std::string& name) {
        TestModuleConfig config(Medium());
        config.Set("INSTALLER_FILE_INFO", "INSTALLER_DLL", ".\\data\\" + name);
        return Load(config);
    }
};

// An import lying beside the program (the test program stands for Setup.exe), not beside the
// module, is not taken: a library planted there must not run inside Setup. The module does not
// load, and the failure is logged.
TEST_F(ModuleImportTest, ModuleDoesNotTakeAnImportFromBesideTheProgram) {
    CopyToMedium("LoadUsesAppImport.dll");
    ASSERT_FALSE(standin_test::FileExists(Medium("data\\LoadBesideApp.dll")));
    const CExternalFnt& table = LoadInstaller("LoadUsesAppImport.dll");
    EXPECT_FALSE(table.HasFunction(CExternalFnt::fnMyInstall));
    EXPECT_TRUE(LogHas("Load installer DLL fail (" + Medium("data\\LoadUsesAppImport.dll") + ")"));
    EXPECT_EQ(table.MyInstall(0, "", "", 0), 0);
}

TEST_F(ModuleImportTest, ModuleFindsAnImportBesideItself) {
    CopyToMedium("LoadUsesOwnImport.dll");
    CopyToMedium("LoadBesideModule.dll");
    const CExternalFnt& table = LoadInstaller("LoadUsesOwnImport.dll");
    ASSERT_TRUE(table.HasFunction(CExternalFnt::fnMyInstall));
    EXPECT_EQ(table.MyInstall(0, "", "", 0), 42);
}

// Without its import the module does not load, and the failure is logged.
TEST_F(ModuleImportTest, ModuleWhoseImportIsNowhereIsLoggedAsNotLoaded) {
    CopyToMedium("LoadUsesOwnImport.dll");
    const CExternalFnt& table = LoadInstaller("LoadUsesOwnImport.dll");
    EXPECT_FALSE(table.HasFunction(CExternalFnt::fnMyInstall));
    EXPECT_TRUE(LogHas("Load installer DLL fail (" + Medium("data\\LoadUsesOwnImport.dll") + ")"));
    EXPECT_EQ(table.MyInstall(0, "", "", 0), 0);
}

}  // namespace
