// The sample medium checks clean: laid out as the build lays it out (with the stand-in
// programs and the resource module), and as it stands in the source tree, where the programs
// the build adds are taken as present.
#include "check_medium.h"
#include "medium_layout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

namespace fs = std::filesystem;
using setup_check::CheckMedium;
using setup_check::CheckOptions;
using setup_check::Diagnostic;
using setup_check::Severity;

const fs::path kSample = SETUP_SAMPLE_MEDIUM;

// The files the build adds beside the sample medium's own (scripts/assemble-medium.sh).
const std::vector<std::string> kBuiltFiles = {"Setup.exe", "KXres.dll", "data/PrnDrvInst.exe", "data/DemoAppSetup.exe"};

std::string Errors(const std::vector<Diagnostic>& diagnostics) {
    std::string text;
    for (const Diagnostic& d : diagnostics)
        if (d.severity == Severity::Error)
            text += d.file + ":" + std::to_string(d.line) + ": [" + d.code + "] " + d.message + "\n";
    return text;
}

TEST(SampleMediumTest, LaidOutMediumHasNoError) {
    const fs::path standins = setup_check_test::WindowsBuildFile("standins");
    ASSERT_TRUE(fs::exists(standins / "KXres.dll")) << setup_check_test::MissingBuildMessage(standins / "KXres.dll");
    setup_check_test::TempMedium medium;
    medium.CopyFrom(kSample);
    for (const fs::directory_entry& entry : fs::directory_iterator(standins)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".dll" && ext != ".exe") continue;
        const bool top = entry.path().filename() == "KXres.dll";
        fs::copy_file(entry.path(), medium.Folder() / (top ? "" : "data") / entry.path().filename());
    }
    CheckOptions options;
    options.presumedFiles = {"Setup.exe"};  // the program itself is not needed to check its data
    const setup_check::CheckResult result = CheckMedium(medium.Folder().string(), options);
    ASSERT_TRUE(result.readable) << result.error;
    EXPECT_EQ(Errors(result.diagnostics), "");
    for (const Diagnostic& d : result.diagnostics) EXPECT_NE(d.code, "SC510") << d.message;
}

TEST(SampleMediumTest, SourceTreeMediumHasNoError) {
    CheckOptions options;
    options.presumedFiles = kBuiltFiles;
    const setup_check::CheckResult result = CheckMedium(kSample.string(), options);
    ASSERT_TRUE(result.readable) << result.error;
    EXPECT_EQ(Errors(result.diagnostics), "");
}

TEST(SampleMediumTest, WithoutTheBuiltProgramsItsItemsAreMissing) {
    const setup_check::CheckResult result = CheckMedium(kSample.string(), CheckOptions{});
    ASSERT_TRUE(result.readable) << result.error;
    bool missingInstaller = false;
    for (const Diagnostic& d : result.diagnostics)
        missingInstaller =
            missingInstaller || (d.code == "SC601" && d.message.find("DemoAppSetup.exe") != std::string::npos);
    EXPECT_TRUE(missingInstaller) << Errors(result.diagnostics);
}

// A run limited to one system and one language reports only what holds there: the Japanese
// string file's faults would not be seen from English.
TEST(SampleMediumTest, LimitedRunKeepsToItsSystemAndLanguage) {
    CheckOptions options;
    options.presumedFiles = kBuiltFiles;
    options.oses = {"xp"};
    options.languages = {0x0411};
    const setup_check::CheckResult result = CheckMedium(kSample.string(), options);
    ASSERT_TRUE(result.readable) << result.error;
    EXPECT_EQ(Errors(result.diagnostics), "");
    for (const Diagnostic& d : result.diagnostics) {
        EXPECT_EQ(d.message.find("(on "), std::string::npos) << d.message;
        EXPECT_NE(d.code, "SC220") << "a partial run cannot tell what is unreached";
    }
}

TEST(SampleMediumTest, UnreadableMediaSayWhy) {
    struct CASE {
        const char* name;
        std::function<void(const fs::path&)> make;
        CheckOptions options;
    };
    const CASE cases[] = {
        {"no folder", [](const fs::path& folder) { fs::remove_all(folder); }, {}},
        {"no start file", [](const fs::path&) {}, {}},
        {"unknown system", [](const fs::path& folder) { fs::copy(kSample, folder, fs::copy_options::recursive); },
         CheckOptions{{"WIN99"}, {}, {}}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        setup_check_test::TempMedium medium;
        c.make(medium.Folder());
        const setup_check::CheckResult result = CheckMedium(medium.Folder().string(), c.options);
        EXPECT_FALSE(result.readable);
        EXPECT_FALSE(result.error.empty());
    }
}

}  // namespace
