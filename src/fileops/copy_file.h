#pragma once
// The copy engine's job list: loaded from a copy description in the registry (HKLM; each
// subkey names "Src", "Dest", "Description", "CopySubDir", "Delete"), copied job by job so a
// progress page can show each step, pause and cancel. An object belongs to the thread that
// made it.
#include <string>
#include <vector>

class CCopyFile {
public:
    struct Job {
        std::string source;
        std::string destination;
        std::string description;
        int status = 0;
        bool record = false;
        unsigned long sourceAttributes = 0xFFFFFFFF;  // as listed; all ones: not known
    };

    CCopyFile() = default;
    CCopyFile(const CCopyFile&) = delete;
    CCopyFile& operator=(const CCopyFile&) = delete;

    // Appends the jobs of the description; false when the key cannot be opened. Entries whose
    // source is missing add nothing.
    bool LoadJobs(const char* key);
    bool AddFileJob(const char* source, const char* destination, const char* description, bool record);
    // One job per file found now (hidden and system files too); subdirectories when asked.
    bool AddDirectoryJobs(const char* source, const char* destination, const char* description,
                          bool withSubdirectories, bool record);
    // Journals the record entries the recorded jobs are about to make (their files and the
    // folders missing now) with one flush, before the first job runs.
    void RecordAhead() const;
    bool CopyJob(std::size_t index);
    bool DeleteJob(std::size_t index);
    // LoadJobs, then every job in order, recording through one open record key. False (logged
    // "Copy file Initial fail!!") when the description cannot be loaded.
    bool CopyAll(const char* key);
    // Removes what this run recorded (the running record).
    void RemoveRunHistory();

    std::size_t GetJobCount() const { return jobs_.size(); }
    // Empty text for an index out of range.
    const std::string& GetDestination(std::size_t index) const;
    const std::string& GetDescription(std::size_t index) const;
    const std::string& LoadedKey() const { return key_; }

private:
    std::string key_;
    std::vector<Job> jobs_;
};
