// Driver packages: the INF check through the real SetupAPI, the three ways of making a package
// known (OEM store through an injected table, INF folder, drivers folder with source path),
// and the real SetupCopyOEMInfA of the running system.
#include "printer_fixture.h"

#include "common/ansi_text.h"
#include "common/api_function.h"
#include "environment/os_version.h"
#include "environment/windows_bitness.h"
#include "fileops/source_path.h"
#include "fileops/uninstall_record.h"
#include "fileops/wow64_path.h"
#include "support/code_page_scope.h"
#include "support/raw_registry.h"

#include <windows.h>

namespace printer_test {
namespace {

constexpr char kRecordKey[] = "Software\\PrinterTest\\Installing\\InstHistory";
constexpr char kSetupKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Setup";

std::string Inf(const char* infClass, const char* catalogLine) {
    return std::string("[Version]\r\nSignature=\"$Windows NT$\"\r\nClass=") + infClass +
           "\r\nClassGUID={4D36E979-E325-11CE-BFC1-08002BE10318}\r\nProvider=Orvane\r\n" + catalogLine +
           "\r\n\r\n[Manufacturer]\r\nOrvane=Orvane,NTamd64\r\n\r\n[Orvane.NTamd64]\r\n"
           "\"Orvane FS-1 KX\"=FS1,USBPRINT\\OrvaneFS-1\r\n";
}

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// A medium folder with a driver package, a destination with its copy, an INF folder and a
// system folder of the test's own.
class DriverPackage : public PrinterFixture {
protected:
    void SetUp() override {
        PrinterFixture::SetUp();
        for (const char* folder : {"medium", "medium\\drv", "dest", "dest\\Install", "dest\\Install\\drv", "inf", "sys",
                                   "sys\\drivers"})
            ASSERT_TRUE(CreateDirectoryA(Scratch(folder).c_str(), nullptr)) << folder;
        environment_.setupFolder = Scratch("medium");
        environment_.installDir = Scratch("dest\\Install");
        environment_.infDir = Scratch("inf");
        environment_.systemDir = Scratch("sys");
        setup::SetRunningRecordKey(kRecordKey);
    }
    void TearDown() override {
        setup::SetRunningRecordKey("");
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, "Software\\PrinterTest");
        PrinterFixture::TearDown();
    }
    // The package in both places: on the medium and copied to the destination.
    void WritePackage(const std::string& infText, bool withCatalog) {
        for (const char* folder : {"medium\\drv", "dest\\Install\\drv"}) {
            test_support::WriteBytes(Scratch(folder) + "\\fs1.inf", infText);
            test_support::WriteBytes(Scratch(folder) + "\\fs1.dll", "driver");
            if (withCatalog) test_support::WriteBytes(Scratch(folder) + "\\fs1.cat", "catalog");
        }
    }
    std::string MediumInf() const { return Scratch("medium\\drv\\fs1.inf"); }
    std::string DestInf() const { return Scratch("dest\\Install\\drv\\fs1.inf"); }
};

TEST_F(DriverPackage, SignedMeansACatalogFileBesideTheInf) {
    struct Case {
        const char* what;
        const char* infClass;
        const char* catalogLine;
        bool catalogFile;
        bool isSigned;
    } cases[] = {
        {"catalog named and present", "Printer", "CatalogFile=fs1.cat", true, true},
        {"class in other case", "PRINTER", "CatalogFile=fs1.cat", true, true},
        {"catalog named, file missing", "Printer", "CatalogFile=fs1.cat", false, false},
        {"no catalog named", "Printer", "", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DeleteFileA(Scratch("medium\\drv\\fs1.cat").c_str());
        WritePackage(Inf(c.infClass, c.catalogLine), c.catalogFile);
        EXPECT_EQ(c.isSigned, printers_->IsInfSigned(MediumInf().c_str()));
    }
    EXPECT_TRUE(Logged("[" + MediumInf() + "] inf is signed"));
    EXPECT_TRUE(Logged("[" + MediumInf() + "] inf is unsigned"));
    EXPECT_FALSE(printers_->IsInfSigned(""));
    EXPECT_FALSE(printers_->IsInfSigned(nullptr));
}

TEST_F(DriverPackage, AFileThatIsNoInfIsUnsignedAndLogged) {
    test_support::WriteBytes(Scratch("medium\\drv\\junk.inf"), std::string("\x00\x01\x02 not an inf", 15));
    const std::string missing = Scratch("medium\\drv\\missing.inf");
    EXPECT_FALSE(printers_->IsInfSigned(missing.c_str()));
    EXPECT_TRUE(Logged("Check Inf fail!!  [OpenInf(" + missing + ")]"));
    EXPECT_FALSE(printers_->IsInfSigned(Scratch("medium\\drv\\junk.inf").c_str()));
}

// XP and later, signed: the copy in the installation directory goes to the OEM store; a
// package the system already holds (error 80) counts as done.
TEST_F(DriverPackage, SignedPackageGoesToTheOemStoreFromTheInstallDirectory) {
    WritePackage(Inf("Printer", "CatalogFile=fs1.cat"), true);
    struct Case {
        const char* what;
        BOOL result;
        DWORD error;
        bool expected;
    } cases[] = {
        {"copied", TRUE, 0, true},
        {"already there", FALSE, ERROR_FILE_EXISTS, true},
        {"refused", FALSE, ERROR_ACCESS_DENIED, false},
        {"no SetupCopyOEMInfA", FALSE, ERROR_PROC_NOT_FOUND, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        calls_.copiedOem.clear();
        calls_.copyResult = c.result;
        calls_.copyError = c.error;
        EXPECT_EQ(c.expected, printers_->InstallOemInf(MediumInf().c_str()));
        EXPECT_EQ(std::vector<std::string>{DestInf()}, calls_.copiedOem);
    }
    calls_.copiedOem.clear();
    calls_.copyResult = TRUE;
    EXPECT_TRUE(printers_->InstallOemInf(DestInf().c_str()));  // already in the install folder
    EXPECT_EQ(std::vector<std::string>{DestInf()}, calls_.copiedOem);

    // Setup run from a drive's root: the rest of the path goes below the install folder.
    calls_.copiedOem.clear();
    environment_.setupFolder = MediumInf().substr(0, 3);
    EXPECT_TRUE(printers_->InstallOemInf(MediumInf().c_str()));
    EXPECT_EQ(std::vector<std::string>{environment_.installDir + "\\" + MediumInf().substr(3)}, calls_.copiedOem);
}

TEST_F(DriverPackage, UnsignedPackageByWindowsVersion) {
    WritePackage(Inf("Printer", "CatalogFile=fs1.cat"), false);
    struct Case {
        const char* what;
        setup::OsCode os;
        bool setSourcePath;
        bool expected;
        bool infCopied;
        bool folderCopied;
    } cases[] = {
        {"Windows XP without SET_SOURCE_PATH", {14, 17}, false, false, false, false},
        {"Windows 2000: INF folder", {13, 17}, false, true, true, false},
        {"Windows 98: INF folder", {6, 10}, false, true, true, false},
        {"Windows NT 4: INF folder", {12, 15}, false, true, true, false},
        {"Windows XP with SET_SOURCE_PATH: drivers folder", {14, 17}, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test_support::RemoveTree(Scratch("inf\\fs1.inf"));
        test_support::RemoveTree(Scratch("sys\\drivers\\Orvane"));
        environment_.os = c.os;
        environment_.setSourcePath = c.setSourcePath;
        EXPECT_EQ(c.expected, printers_->InstallOemInf(DestInf().c_str()));
        EXPECT_EQ(c.infCopied, Exists(Scratch("inf\\fs1.inf")));
        EXPECT_EQ(c.folderCopied, Exists(Scratch("sys\\drivers\\Orvane\\fs1.dll")));
        EXPECT_TRUE(calls_.copiedOem.empty());
    }
}

TEST_F(DriverPackage, DriverSourceFolderAndSourcePath) {
    WritePackage(Inf("Printer", ""), false);
    test_support::RawText(HKEY_LOCAL_MACHINE, kSetupKey, "SourcePath", "D:\\");
    ASSERT_TRUE(printers_->CopyDriverSource(DestInf().c_str()));
    const std::string target = Scratch("sys\\drivers\\Orvane");
    EXPECT_TRUE(Exists(target + "\\fs1.inf"));
    EXPECT_TRUE(Exists(target + "\\fs1.dll"));
    EXPECT_TRUE(Exists(Scratch("inf\\fs1.inf")));
    EXPECT_TRUE(setup::text::EqualsNoCase(target, test_support::Text(HKEY_LOCAL_MACHINE, kSetupKey, "SourcePath")))
        << test_support::Text(HKEY_LOCAL_MACHINE, kSetupKey, "SourcePath");
    EXPECT_EQ("D:\\", test_support::Text(HKEY_LOCAL_MACHINE, kSetupKey, "SourcePath_ORG"));
    // What was copied is in the running uninstall record.
    EXPECT_NE(test_support::kMissingNumber, test_support::Number(HKEY_LOCAL_MACHINE, kRecordKey, "NumOfFiles"));
    EXPECT_EQ(0u, setup::RestoreSourcePath());
}

// The source path names the folder the files are in. A 64-bit Setup copies into System32
// itself, so its path must not be turned to SysWOW64 (where only a 32-bit Setup's copies go).
TEST_F(DriverPackage, SourcePathNamesTheFolderTheFilesWentTo) {
    WritePackage(Inf("Printer", ""), false);
    ASSERT_TRUE(CreateDirectoryA(Scratch("Windows").c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryA(Scratch("Windows\\System32").c_str(), nullptr));
    environment_.systemDir = Scratch("Windows\\System32");
    ASSERT_TRUE(printers_->CopyDriverSource(DestInf().c_str()));
    const std::string target = Scratch("Windows\\System32\\drivers\\Orvane");
    EXPECT_TRUE(Exists(target + "\\fs1.dll"));
    const std::string expected = setup::SourcePathAsSystemSees(target, sizeof(void*) == 8, setup::Is64BitWindows());
    EXPECT_EQ(expected, test_support::Text(HKEY_LOCAL_MACHINE, kSetupKey, "SourcePath"));
    if (sizeof(void*) == 8) EXPECT_EQ(target, expected);
    EXPECT_EQ(0u, setup::RestoreSourcePath());
}

// A manufacturer whose name ends in the trail byte 0x5C (表 in code page 932) is one folder
// name, not a path.
TEST_F(DriverPackage, DriverSourceTakesADoubleByteManufacturer) {
    const test_support::CodePageScope codePage(932);
    WritePackage(Inf("Printer", ""), false);
    environment_.manufacturer = "Orvane\x95\x5C";
    ASSERT_TRUE(printers_->CopyDriverSource(DestInf().c_str()));
    EXPECT_TRUE(Exists(Scratch("sys\\drivers\\Orvane\x95\x5C\\fs1.dll")));
    EXPECT_EQ(0u, setup::RestoreSourcePath());
}

// The manufacturer names a folder under the drivers directory; an empty or climbing name
// would put the package into the drivers directory itself or elsewhere.
TEST_F(DriverPackage, DriverSourceRefusesAManufacturerThatIsNoFolderName) {
    WritePackage(Inf("Printer", ""), false);
    for (const char* manufacturer : {"", "..", "..\\..\\Windows", "A\\B", "C:"}) {
        SCOPED_TRACE(manufacturer);
        environment_.manufacturer = manufacturer;
        EXPECT_FALSE(printers_->CopyDriverSource(DestInf().c_str()));
    }
    EXPECT_FALSE(Exists(Scratch("sys\\drivers\\fs1.dll")));
    EXPECT_FALSE(printers_->CopyDriverSource(""));
    EXPECT_FALSE(printers_->CopyDriverSource("fs1.inf"));  // no folder
}

TEST_F(DriverPackage, MissingPackageFolderFailsAndIsLogged) {
    environment_.os = {14, 17};
    environment_.setSourcePath = true;
    const std::string missing = Scratch("dest\\Install\\nothing\\fs1.inf");
    EXPECT_FALSE(printers_->CopyDriverSource(missing.c_str()));
    EXPECT_TRUE(Logged("copy directory fail!! [" + Scratch("dest\\Install\\nothing") + "]"));
    EXPECT_FALSE(printers_->InstallOemInf(""));
}

// The real system: its OS code and SetupCopyOEMInfA (run again as Windows XP and 2000).
class RealOsEnvironment : public FakeEnvironment {
public:
    setup::OsCode RunningOs() const override {
        setup::OsCode os;
        setup::GetOsCode(&os.code, &os.family);
        return os;
    }
};

// The system's SetupAPI, except where Wine answers nothing to the version query (as the fake).
class SystemCallsWithVersionFallback : public SystemDriverPackageCalls {
public:
    using SystemDriverPackageCalls::SystemDriverPackageCalls;
    HINF OpenInfFile(const char* path, const char* infClass, DWORD style, UINT* errorLine) override {
        fallback_.openedInf = path ? path : "";
        return SystemDriverPackageCalls::OpenInfFile(path, infClass, style, errorLine);
    }
    BOOL QueryInfVersionInformation(SP_INF_INFORMATION* information, UINT index, const char* key, char* buffer,
                                    DWORD size, DWORD* required) override {
        return fallback_.QueryInfVersionInformation(information, index, key, buffer, size, required);
    }

private:
    FakePackageCalls fallback_;
};

// Windows names the copy oem<n>.inf; Wine keeps the package's own name.
bool OemInfPresent() {
    char windows[MAX_PATH];
    GetWindowsDirectoryA(windows, MAX_PATH);
    for (const char* pattern : {"\\inf\\oem*.inf", "\\inf\\fs1.inf"}) {
        WIN32_FIND_DATAA data;
        HANDLE find = FindFirstFileA((std::string(windows) + pattern).c_str(), &data);
        if (find == INVALID_HANDLE_VALUE) continue;
        FindClose(find);
        return true;
    }
    return false;
}

class RealSystemPackage : public DriverPackage {
protected:
    void SetUp() override {
        DriverPackage::SetUp();
        api_.Bind();
        real_ = std::make_unique<CMyPrinter>(realEnvironment_, realCalls_);
        realEnvironment_.setupFolder = environment_.setupFolder;
        realEnvironment_.installDir = environment_.installDir;
        realEnvironment_.infDir = environment_.infDir;
        realEnvironment_.systemDir = environment_.systemDir;
    }
    void TearDown() override {
        real_.reset();
        DriverPackage::TearDown();
    }
    CAPIFunction api_;
    SystemCallsWithVersionFallback realCalls_{api_};
    RealOsEnvironment realEnvironment_;
    std::unique_ptr<CMyPrinter> real_;
};

TEST_F(RealSystemPackage, SignedPackageIsKnownToTheSystemOnceOrAgain) {
    WritePackage(Inf("Printer", "CatalogFile=fs1.cat"), true);
    const setup::OsCode os = realEnvironment_.RunningOs();
    SCOPED_TRACE("OS code " + std::to_string(os.code));
    EXPECT_TRUE(real_->InstallOemInf(MediumInf().c_str())) << LogText();
    EXPECT_TRUE(OemInfPresent()) << LogText();
    EXPECT_TRUE(real_->InstallOemInf(MediumInf().c_str())) << LogText();  // already held: still done
}

TEST_F(RealSystemPackage, UnsignedPackageOnTheRunningSystem) {
    WritePackage(Inf("Printer", ""), false);
    const setup::OsCode os = realEnvironment_.RunningOs();
    SCOPED_TRACE("OS code " + std::to_string(os.code));
    EXPECT_EQ(os.code == 13, real_->InstallOemInf(DestInf().c_str()));
    EXPECT_EQ(os.code == 13, Exists(Scratch("inf\\fs1.inf")));
}

}  // namespace
}  // namespace printer_test
