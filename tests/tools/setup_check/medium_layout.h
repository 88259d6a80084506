#pragma once
// Test media in a private temporary folder: the broken-media base with one case's files laid
// over it. A case file replaces or adds the base file of the same path; "X.append" and
// "X.prepend" add their bytes to X; "X.sed" holds lines "old ==> new", each replacing the
// first occurrence in X ("{NL}" stands for a line break on either side); "X.delete" removes X.
#include <filesystem>
#include <string>

namespace setup_check_test {

class TempMedium {
public:
    TempMedium();
    ~TempMedium();
    TempMedium(const TempMedium&) = delete;
    TempMedium& operator=(const TempMedium&) = delete;

    const std::filesystem::path& Folder() const { return folder_; }
    // Copies a whole folder's content into the medium.
    void CopyFrom(const std::filesystem::path& source);
    // Applies a case folder as described above; false with `error` for a bad edit.
    bool Overlay(const std::filesystem::path& caseFolder, std::string& error);

private:
    std::filesystem::path folder_;
};

// A file of the Windows build beside this native one (SETUP_CHECK_WIN_BUILD). The test command
// builds that tree first, so a missing file is a fault of the run, reported, never skipped.
std::filesystem::path WindowsBuildFile(const std::filesystem::path& relative);
std::string MissingBuildMessage(const std::filesystem::path& path);

std::string ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::string& bytes);

}  // namespace setup_check_test
