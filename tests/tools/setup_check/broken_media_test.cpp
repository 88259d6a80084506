// Every check against small broken media: each case of broken_media/cases.txt is the base
// medium with the case's files laid over it, and must report exactly the errors and warnings
// the table lists (file, line, code), and none of the codes its "silent" lines name.
#include "check_catalog.h"
#include "check_medium.h"
#include "medium_layout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

namespace fs = std::filesystem;
using setup_check::Diagnostic;
using setup_check::Severity;

// The folder holding cases.txt, the base medium and one overlay folder per case, named after the
// case.
const fs::path kMedia = fs::path(SETUP_CHECK_TEST_DIR) / "broken_media";

// One "expect" line: a diagnostic with this file, line and code must appear. Any reported
// diagnostic that is not a note and matches none of these fails the test.
struct EXPECTED {
    std::string file;
    int line = 0;
    std::string code;
};

// One "says" line: some diagnostic at this file and line must contain the text. A match here does
// not count as listed, so it only checks the wording of an expected diagnostic or of a note.
struct SAYS {
    std::string file;
    int line = 0;
    std::string text;  // part of the message
};

// Every line of cases.txt whose first word is the same case name, merged into one entry.
struct CASE {
    std::string name;
    std::vector<EXPECTED> expected;
    std::vector<SAYS> says;
    std::set<std::string> silent;
    std::vector<std::string> oses;     // "os W7" lines: run for these only
    bool needsResourceModule = false;  // "uses KXres.dll" lines
};

// Lines are "name kind ..."; empty lines and lines starting with "#" are skipped. The map merges
// lines of one case wherever they stand, and `order` keeps first appearance, so the tests run in
// file order. A line of unknown kind still creates its case. If cases.txt cannot be opened,
// nothing is read and no case exists.
std::vector<CASE> ReadCases() {
    std::map<std::string, CASE> cases;
    std::vector<std::string> order;
    std::ifstream in(kMedia / "cases.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string name, kind;
        words >> name >> kind;
        if (!cases.count(name)) order.push_back(name);
        CASE& entry = cases[name];
        entry.name = name;
        if (kind == "expect") {
            std::string place, code;
            words >> place >> code;
            const std::size_t colon = place.rfind(':');
            entry.expected.push_back({place.substr(0, colon), std::stoi(place.substr(colon + 1)), code});
        } else if (kind == "says") {
            std::string place, text;
            words >> place;
            // The rest of the line after the place, with leading blanks dropped, so the text may
            // hold spaces.
            std::getline(words >> std::ws, text);
            const std::size_t colon = place.rfind(':');
            entry.says.push_back({place.substr(0, colon), std::stoi(place.substr(colon + 1)), text});
        } else if (kind == "silent") {
            for (std::string code; words >> code;) entry.silent.insert(code);
        } else if (kind == "os") {
            for (std::string os; words >> os;) entry.oses.push_back(os);
        } else if (kind == "uses") {
            // Any "uses" line sets the flag, whatever follows the kind.
            entry.needsResourceModule = true;
        }
    }
    std::vector<CASE> out;
    for (const std::string& name : order) out.push_back(cases[name]);
    return out;
}

// One line per diagnostic, "file:line: severity: [code] message", shown with every failed check
// through SCOPED_TRACE.
std::string Describe(const std::vector<Diagnostic>& diagnostics) {
    std::string text;
    for (const Diagnostic& d : diagnostics)
        text += "  " + d.file + ":" + std::to_string(d.line) + ": " + setup_check::SeverityText(d.severity) + ": [" +
                d.code + "] " + d.message + "\n";
    return text;
}

class BrokenMediumTest : public ::testing::TestWithParam<CASE> {};

TEST_P(BrokenMediumTest, ReportsExactlyItsFaults) {
    const CASE& c = GetParam();
    setup_check_test::TempMedium medium;
    medium.CopyFrom(kMedia / "base");
    std::string error;
    // The case named "base" runs on the base medium alone. Every other case lays its folder over
    // the base, and a bad edit stops the test with the overlay's message.
    if (c.name != "base") ASSERT_TRUE(medium.Overlay(kMedia / c.name, error)) << error;
    if (c.needsResourceModule) {
        // The resource module is taken from the Windows build; if it is absent the test fails
        // rather than being skipped.
        const fs::path module = setup_check_test::WindowsBuildFile("standins/KXres.dll");
        ASSERT_TRUE(fs::exists(module)) << setup_check_test::MissingBuildMessage(module);
        fs::copy_file(module, medium.Folder() / "KXres.dll");
    }
    setup_check::CheckOptions options;
    options.oses = c.oses;
    const setup_check::CheckResult result = setup_check::CheckMedium(medium.Folder().string(), options);
    // An unreadable medium makes every later comparison meaningless, so the test stops here.
    ASSERT_TRUE(result.readable) << result.error;
    SCOPED_TRACE("reported:\n" + Describe(result.diagnostics));

    // Each expected triple needs at least one matching diagnostic; several matching reports
    // satisfy it once.
    for (const EXPECTED& e : c.expected) {
        bool found = false;
        for (const Diagnostic& d : result.diagnostics)
            found = found || (d.file == e.file && d.line == e.line && d.code == e.code);
        EXPECT_TRUE(found) << "missing " << e.file << ":" << e.line << " " << e.code;
    }
    for (const SAYS& says : c.says) {
        bool found = false;
        for (const Diagnostic& d : result.diagnostics)
            found =
                found || (d.file == says.file && d.line == says.line && d.message.find(says.text) != std::string::npos);
        EXPECT_TRUE(found) << "no message at " << says.file << ":" << says.line << " says \"" << says.text << "\"";
    }
    // A silent code fails the test at any severity, notes included; notes are only spared from
    // needing an expect line.
    for (const Diagnostic& d : result.diagnostics) {
        EXPECT_FALSE(c.silent.count(d.code))
            << "must stay silent: " << d.file << ":" << d.line << " [" << d.code << "] " << d.message;
        if (d.severity == Severity::Note) continue;
        bool listed = false;
        for (const EXPECTED& e : c.expected)
            listed = listed || (d.file == e.file && d.line == e.line && d.code == e.code);
        EXPECT_TRUE(listed) << "not expected: " << d.file << ":" << d.line << " [" << d.code << "] " << d.message;
    }
}

// ReadCases runs while the suite is registered, and each test takes its case's name, so names must
// be ones gtest accepts.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenMediumTest, ::testing::ValuesIn(ReadCases()),
                         [](const ::testing::TestParamInfo<CASE>& info) { return info.param.name; });

// Each code of the catalog has a case that reports it and a case that must stay silent on it.
TEST(BrokenMediaTable, CoversEveryCheckBothWays) {
    // A code counts as fired when any case lists it in an expect line; the parameterised suite
    // above checks that the run really reports it.
    const std::vector<CASE> cases = ReadCases();
    std::set<std::string> fired, silent;
    for (const CASE& c : cases) {
        for (const EXPECTED& e : c.expected) fired.insert(e.code);
        silent.insert(c.silent.begin(), c.silent.end());
    }
    for (const setup_check::CHECK_INFO& check : setup_check::AllChecks()) {
        EXPECT_TRUE(fired.count(check.code)) << check.code << " has no case that fires";
        EXPECT_TRUE(silent.count(check.code)) << check.code << " has no near case that stays silent";
    }
}

}  // namespace
