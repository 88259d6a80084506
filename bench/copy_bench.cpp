// The copy engine against the plain system calls, under Wine: CopyAll with recording on, its
// entries journaled ahead as a run does (2,000 files of 4 KB in 20 folders; 3 files of 200 MB)
// against a CopyFileA loop over the same files and against CopyAll without the journal; and
// RemoveRecorded of the 2,000 files (and their folders) against a DeleteFileA loop (and
// RemoveDirectoryA of the same folders). The order of the sides turns every round so that all
// meet the same machine state; the best round of each side counts.
//   copy_bench [ROUNDS_SMALL] [ROUNDS_LARGE]   (defaults 6 and 2)
#include "fileops/copy_file.h"
#include "fileops/file_operations.h"
#include "fileops/record_journal.h"
#include "fileops/uninstall_record.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The small set is 20 folders of 100 files each, 2,000 files of 4,096 bytes, about 7.8 MB. The
// large set is 3 files of 200 MB, 600 MB in all.
constexpr int kSmallFolders = 20;
constexpr int kSmallFilesPerFolder = 100;
constexpr DWORD kSmallSize = 4 * 1024;
constexpr int kLargeFiles = 3;
constexpr unsigned long long kLargeSize = 200ull * 1024 * 1024;
// Both the copy descriptions and the record live under this key in HKEY_LOCAL_MACHINE. main
// deletes the key's tree before the first round and again at the end.
constexpr const char* kBenchKey = "Software\\CopyBench";

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// GetTempPathA returns the folder with a trailing backslash, so the name is appended directly.
std::string Root() {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    return std::string(temp) + "copy_bench";
}

// Writes one 1 MB patterned block over and over, with a shorter last chunk. For example, 4,096
// bytes is one chunk of 4,096, and 200 MB is 200 full chunks. The loop stops at the first failed
// or short write, and false comes back.
bool WriteFileOfSize(const std::string& path, unsigned long long size, unsigned seed) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    std::vector<char> block(1 << 20);
    for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>((i * 131 + seed) & 0xFF);
    bool ok = true;
    for (unsigned long long written = 0; ok && written < size;) {
        DWORD chunk = static_cast<DWORD>(std::min<unsigned long long>(block.size(), size - written));
        DWORD done = 0;
        ok = WriteFile(file, block.data(), chunk, &done, nullptr) && done == chunk;
        written += done;
    }
    CloseHandle(file);
    return ok;
}

struct Pair {
    std::string source, destination;
};

// bytes is the set's total size, which PrintRatio turns into MB. The large set has no folders, so
// the plain loop creates only its destination.
struct Set {
    const char* name;
    std::string sourceFolder;
    std::vector<std::string> folders;  // relative, created by the plain loop
    std::vector<std::string> files;    // relative to the set's folder
    unsigned long long bytes = 0;
};

// Each destination mirrors the source's relative path. For example, dir03\file7.dat goes to
// <destination>\dir03\file7.dat.
std::vector<Pair> PairsInto(const Set& set, const std::string& destinationFolder) {
    std::vector<Pair> pairs;
    for (const std::string& file : set.files)
        pairs.push_back({set.sourceFolder + "\\" + file, destinationFolder + "\\" + file});
    return pairs;
}

// The root's src folder is made here and nowhere else, so this must run before MakeLargeSet.
// Folders are dir00 to dir19 and files are file0.dat to file99.dat. The seed is the file's index,
// so same-numbered files in different folders have the same bytes.
Set MakeSmallSet(const std::string& root) {
    Set set{"small", root + "\\src\\small", {}, {}, 0};
    CreateDirectoryA((root + "\\src").c_str(), nullptr);
    CreateDirectoryA(set.sourceFolder.c_str(), nullptr);
    for (int folder = 0; folder < kSmallFolders; ++folder) {
        char name[32];
        std::snprintf(name, sizeof(name), "dir%02d", folder);
        set.folders.push_back(name);
        CreateDirectoryA((set.sourceFolder + "\\" + name).c_str(), nullptr);
        for (int file = 0; file < kSmallFilesPerFolder; ++file) {
            std::string relative = std::string(name) + "\\file" + std::to_string(file) + ".dat";
            WriteFileOfSize(set.sourceFolder + "\\" + relative, kSmallSize, file);
            set.files.push_back(relative);
            set.bytes += kSmallSize;
        }
    }
    return set;
}

// Puts its folder inside root\src, which exists only after MakeSmallSet has run.
Set MakeLargeSet(const std::string& root) {
    Set set{"large", root + "\\src\\large", {}, {}, 0};
    CreateDirectoryA(set.sourceFolder.c_str(), nullptr);
    for (int file = 0; file < kLargeFiles; ++file) {
        std::string relative = "big" + std::to_string(file) + ".bin";
        WriteFileOfSize(set.sourceFolder + "\\" + relative, kLargeSize, file);
        set.files.push_back(relative);
        set.bytes += kLargeSize;
    }
    return set;
}

// The copy description CopyAll reads: one entry naming the whole source folder.
std::string Describe(const Set& set, const std::string& destination) {
    // The entry goes in subkey "0" under Copy\<set name>, and CopyAll is given the parent key. The
    // REG_SZ sizes count the terminating NUL.
    std::string key = std::string(kBenchKey) + "\\Copy\\" + set.name;
    std::string entry = key + "\\0";
    HKEY handle = nullptr;
    RegCreateKeyExA(HKEY_LOCAL_MACHINE, entry.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &handle, nullptr);
    DWORD one = 1;
    RegSetValueExA(handle, "Src", 0, REG_SZ, reinterpret_cast<const BYTE*>(set.sourceFolder.c_str()),
                   static_cast<DWORD>(set.sourceFolder.size() + 1));
    RegSetValueExA(handle, "Dest", 0, REG_SZ, reinterpret_cast<const BYTE*>(destination.c_str()),
                   static_cast<DWORD>(destination.size() + 1));
    RegSetValueExA(handle, "CopySubDir", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), sizeof(one));
    RegSetValueExA(handle, "Delete", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), sizeof(one));
    RegCloseKey(handle);
    return key;
}

// Works depth first: files and subfolders go before their folder, and "." and ".." are skipped.
void RemoveTree(const std::string& path) {
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA((path + "\\*").c_str(), &found);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            std::string name = found.cFileName;
            if (name == "." || name == "..") continue;
            std::string child = path + "\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(child);
            else
                DeleteFileA(child.c_str());
        } while (FindNextFileA(find, &found));
        FindClose(find);
    }
    RemoveDirectoryA(path.c_str());
}

// The plain loop: the destination folders, then CopyFileA for every file.
double PlainCopy(const Set& set, const std::string& destination, bool* ok) {
    // The pairs are built before the clock starts, so the string work is not timed.
    std::vector<Pair> pairs = PairsInto(set, destination);
    auto start = Clock::now();
    CreateDirectoryA(destination.c_str(), nullptr);
    for (const std::string& folder : set.folders) CreateDirectoryA((destination + "\\" + folder).c_str(), nullptr);
    // CopyFileA is called first, so every file is still copied after a failure, while ok stays
    // false once any copy fails. FALSE lets an existing destination be overwritten.
    for (const Pair& pair : pairs) *ok = CopyFileA(pair.source.c_str(), pair.destination.c_str(), FALSE) && *ok;
    return Seconds(start);
}

double PlainDelete(const Set& set, const std::string& destination) {
    std::vector<Pair> pairs = PairsInto(set, destination);
    auto start = Clock::now();
    for (const Pair& pair : pairs) DeleteFileA(pair.destination.c_str());
    // The folders the copy made go too, as the removal of the record takes them.
    for (const std::string& folder : set.folders) RemoveDirectoryA((destination + "\\" + folder).c_str());
    RemoveDirectoryA(destination.c_str());
    // The clock stops before RemoveTree, so cleaning up anything the timed loop left is not
    // counted.
    double seconds = Seconds(start);
    RemoveTree(destination);
    return seconds;
}

// A run's journal starts empty: nothing of the last round counts as journaled.
void StartJournal(const std::string& journal) {
    // The journal file is set before the discard and set again after it. EngineCopy's empty
    // default path is what gives the journal-less side.
    setup::SetRecordJournalFile(journal);
    setup::DiscardRecordJournal();
    setup::SetRecordJournalFile(journal);
}

double EngineCopy(const std::string& description, bool* ok, const std::string& journal = {}) {
    StartJournal(journal);
    // Resetting the journal happens before the clock starts; constructing CCopyFile and the whole
    // CopyAll are inside it.
    auto start = Clock::now();
    CCopyFile copy;
    *ok = copy.CopyAll(description.c_str()) && *ok;
    return Seconds(start);
}

// Holds the best walk time over all small engine rounds. It stays at 1e30 if the record could
// never be opened.
double g_enumerate = 1e30;

// One walk over the record's values, as the removal makes before it deletes anything.
void TimeEnumeration(const std::string& record) {
    HKEY key = nullptr;
    // RegOpenKeyExA returns nonzero on failure, and then nothing is timed.
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, record.c_str(), 0, KEY_READ, &key)) return;
    auto start = Clock::now();
    char name[64], data[1024];
    // Only ERROR_NO_MORE_ITEMS ends the walk. A value too large for the buffers gives
    // ERROR_MORE_DATA and the walk goes on to the next index.
    for (DWORD index = 0;; ++index) {
        DWORD nameLength = sizeof(name), size = sizeof(data), type = 0;
        LONG error = RegEnumValueA(key, index, name, &nameLength, nullptr, &type, reinterpret_cast<BYTE*>(data), &size);
        if (error == ERROR_NO_MORE_ITEMS) break;
    }
    g_enumerate = std::min(g_enumerate, Seconds(start));
    RegCloseKey(key);
}

// The walk is timed on its own before RemoveRecorded, so it is not part of the removal's figure.
double EngineRemove(const std::string& record, bool timeWalk = false) {
    if (timeWalk) TimeEnumeration(record);
    auto start = Clock::now();
    setup::RemoveRecorded(record.c_str());
    double seconds = Seconds(start);
    // Whatever remains of the record is deleted untimed, so the next copy starts from an empty
    // record.
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, record.c_str());
    return seconds;
}

std::size_t RecordedFiles(const std::string& record) {
    DWORD count = 0, size = sizeof(count);
    // If NumOfFiles is absent or the read fails, count stays 0, and checkRecorded reports a
    // mismatch.
    RegGetValueA(HKEY_LOCAL_MACHINE, record.c_str(), "NumOfFiles", RRF_RT_REG_DWORD, nullptr, &count, &size);
    return count;
}

struct Figures {
    // Every figure starts at 1e30, so the first std::min takes the first measured time.
    double plainCopy = 1e30, engineCopy = 1e30, plainDelete = 1e30, engineRemove = 1e30;
    double unjournaledCopy = 1e30;
};

void PrintRatio(const char* what, double plainSeconds, double engineSeconds, double units, const char* unit,
                double goal) {
    // A ratio above 1 means the engine was faster. For example, with goal 0.8, plain 1.0 s against
    // engine 1.2 s gives 0.83, which is met; 1.3 s would give 0.77, which is not.
    double ratio = plainSeconds / engineSeconds;
    std::printf("%-34s plain %9.1f %s/s (%.3f s)   engine %9.1f %s/s (%.3f s)   ratio %.2f  goal >= %.2f  %s\n", what,
                units / plainSeconds, unit, plainSeconds, units / engineSeconds, unit, engineSeconds, ratio, goal,
                ratio >= goal ? "met" : "NOT MET");
}

}  // namespace

int main(int argc, char** argv) {
    // A non-numeric argument gives atoi's 0, which max raises to 1.
    int smallRounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 6;
    int largeRounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 2;
    std::string root = Root();
    // Leftover files and keys from an earlier run are removed before anything is made.
    RemoveTree(root);
    CreateDirectoryA(root.c_str(), nullptr);
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, kBenchKey);

    std::printf("preparing %d x %lu bytes in %d folders and %d x %llu MB in %s\n",
                kSmallFolders * kSmallFilesPerFolder, kSmallSize, kSmallFolders, kLargeFiles, kLargeSize >> 20,
                root.c_str());
    Set small = MakeSmallSet(root);
    Set large = MakeLargeSet(root);
    // CopyAll records into this key and RemoveRecorded reads it back, so all engine calls share
    // it.
    const std::string record = std::string(kBenchKey) + "\\Installing\\InstHistory";
    const std::string journal = root + "\\Setup.jnl";
    setup::SetRunningRecordKey(record);
    bool ok = true;

    // Small files: copy and removal, alternating sides; one warm-up copy fills the file cache.
    Figures smallFigures;
    {
        const std::string plainDestination = root + "\\plain_small", engineDestination = root + "\\engine_small";
        const std::string description = Describe(small, engineDestination);
        // The comma operator runs an untimed plain copy first and then passes plainDestination to
        // PlainDelete. This warms the file cache and leaves the destination empty.
        PlainDelete(small, (PlainCopy(small, plainDestination, &ok), plainDestination));
        auto plainSide = [&] {
            smallFigures.plainCopy = std::min(smallFigures.plainCopy, PlainCopy(small, plainDestination, &ok));
            smallFigures.plainDelete = std::min(smallFigures.plainDelete, PlainDelete(small, plainDestination));
        };
        auto checkRecorded = [&] {
            // The record must count exactly the 2,000 copied files.
            if (RecordedFiles(record) != small.files.size()) {
                std::printf("!! record holds %zu files, expected %zu\n", RecordedFiles(record), small.files.size());
                ok = false;
            }
        };
        auto checkRemoved = [&] {
            // RemoveRecorded is expected to take the destination folder as well. If it is left, ok
            // fails and the folder is cleared so the next copy starts fresh.
            if (GetFileAttributesA(engineDestination.c_str()) != INVALID_FILE_ATTRIBUTES) {
                std::printf("!! RemoveRecorded left %s\n", engineDestination.c_str());
                ok = false;
                RemoveTree(engineDestination);
            }
        };
        auto engineSide = [&] {
            smallFigures.engineCopy = std::min(smallFigures.engineCopy, EngineCopy(description, &ok, journal));
            checkRecorded();
            smallFigures.engineRemove = std::min(smallFigures.engineRemove, EngineRemove(record, true));
            checkRemoved();
        };
        auto unjournaledSide = [&] {
            smallFigures.unjournaledCopy = std::min(smallFigures.unjournaledCopy, EngineCopy(description, &ok));
            checkRecorded();
            // On this side the removal is untimed; it only empties the record and destination for
            // the next side.
            EngineRemove(record);
            checkRemoved();
        };
        for (int round = 0; round < smallRounds; ++round) {
            // The order turns every round: no side always meets a busier disk.
            switch (round % 3) {
            case 0: plainSide(); engineSide(); unjournaledSide(); break;
            case 1: engineSide(); unjournaledSide(); plainSide(); break;
            default: unjournaledSide(); plainSide(); engineSide(); break;
            }
        }
    }

    // Large files: copy only.
    Figures largeFigures;
    {
        const std::string plainDestination = root + "\\plain_large", engineDestination = root + "\\engine_large";
        const std::string description = Describe(large, engineDestination);
        // The large files run in a fixed order, with no warm-up and no journal-less side. Only the
        // copies are compared.
        for (int round = 0; round < largeRounds; ++round) {
            largeFigures.plainCopy = std::min(largeFigures.plainCopy, PlainCopy(large, plainDestination, &ok));
            PlainDelete(large, plainDestination);
            largeFigures.engineCopy = std::min(largeFigures.engineCopy, EngineCopy(description, &ok, journal));
            EngineRemove(record);
            // Anything RemoveRecorded left in the engine's destination is cleared before the next
            // round.
            RemoveTree(engineDestination);
        }
    }

    std::printf("best of %d rounds (small), %d rounds (large)\n", smallRounds, largeRounds);
    double smallMb = static_cast<double>(small.bytes) / (1024.0 * 1024.0);
    double largeMb = static_cast<double>(large.bytes) / (1024.0 * 1024.0);
    PrintRatio("CopyAll 2,000 x 4 KB (recorded)", smallFigures.plainCopy, smallFigures.engineCopy, smallMb, "MB", 0.8);
    PrintRatio("  same, in files", smallFigures.plainCopy, smallFigures.engineCopy,
               static_cast<double>(small.files.size()), "files", 0.8);
    // The first figure here is the journal-less copy, so the ratio is its time over the journaled
    // time.
    PrintRatio("  journal's cost: without it", smallFigures.unjournaledCopy, smallFigures.engineCopy,
               static_cast<double>(small.files.size()), "files", 0.9);
    PrintRatio("CopyAll 3 x 200 MB (recorded)", largeFigures.plainCopy, largeFigures.engineCopy, largeMb, "MB", 0.9);
    PrintRatio("RemoveRecorded 2,000 files", smallFigures.plainDelete, smallFigures.engineRemove,
               static_cast<double>(small.files.size()), "files", 0.7);

    // The count is computed, not read from the record: 2,000 files + 20 folders + 3 = 2,023.
    std::printf("  of which walking the record's %zu values: %.3f s\n", small.files.size() + small.folders.size() + 3,
                g_enumerate);

    // The journal path is emptied before the root, which holds Setup.jnl, is deleted.
    StartJournal({});
    RemoveTree(root);
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, kBenchKey);
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, kBenchKey);
    if (!ok) std::printf("!! some copies failed\n");
    // The exit code is 1 when any copy failed, the record's count was wrong, or a destination
    // survived RemoveRecorded.
    return ok ? 0 : 1;
}
