/*
 * Reads keys from a main profile and expands them through the message profile and the
 * environment's macros, under one shared lock that reloads take exclusively. Public methods take
 * lock_ and then call unlocked halves (ReadString, ExpandValue, ReadSectionNames,
 * ListSectionNames), so a single lock covers a read from the CProfile call through every expansion
 * stage. Values are first read into a heap buffer of kValueBufferBytes and then copied out to a
 * std::string or the caller's buffer. Section lookups list all section names of the main profile
 * and match against that text.
 */
#include "environment/profile_set.h"

#include "environment/profile_set_text.h"

#include <cstring>
#include <memory>
#include <mutex>
#include <shared_mutex>

using setup::kValueBufferBytes;

namespace {

// CProfile's calls return 0 on success, and every read here compares against it.
constexpr unsigned long kSuccess = 0;

// Null paths and language overrides become the empty text, so they can be stored and passed on as
// std::string.
const char* OrEmpty(const char* text) { return text ? text : ""; }

using ReadLock = std::shared_lock<setup::FairSharedMutex>;
using WriteLock = std::unique_lock<setup::FairSharedMutex>;

}  // namespace

// The environment pointer is kept, not owned; null switches off macros and leaves the section
// words empty.
CProfileSet::CProfileSet(const ProfileEnvironment* environment) : environment_(environment) {}

bool CProfileSet::Open(const char* mainPath, const char* stringPath, const char* messagePath, bool escapes) {
    WriteLock guard(lock_);
    // Both flags drop first, so a call with an empty main path leaves the set closed for reads
    // even if it was open before.
    mainOpen_ = false;
    messageOpen_ = false;
    // The string path is stored before either reload because both profiles are loaded with it.
    stringPath_ = OrEmpty(stringPath);
    if (mainPath && *mainPath) {
        main_.Reload(mainPath, stringPath_.c_str());
        mainPath_ = mainPath;
        mainOpen_ = true;
    }
    if (messagePath && *messagePath) {
        message_.Reload(messagePath, stringPath_.c_str());
        messagePath_ = messagePath;
        messageOpen_ = true;
    }
    // The escape setting applies only to main-profile string reads; the message profile is always
    // read with escapes on.
    escapes_ = escapes;
    return mainOpen_;
}

bool CProfileSet::ReloadMain(const char* path) {
    WriteLock guard(lock_);
    // mainOpen_ is left as it was, so reloading a set that was never opened still gives reads
    // false.
    main_.Reload(OrEmpty(path), stringPath_.c_str());
    mainPath_ = OrEmpty(path);
    return true;
}

bool CProfileSet::SetMessageFile(const char* path) {
    WriteLock guard(lock_);
    // Marks the message profile open even for a null or empty path, which is then reloaded from
    // the empty text.
    message_.Reload(OrEmpty(path), stringPath_.c_str());
    messagePath_ = OrEmpty(path);
    messageOpen_ = true;
    return true;
}

std::string CProfileSet::ExpandValue(const std::string& raw, bool expandMacros, unsigned short langId,
                                     const char* langAbbr, const char* langDir) const {
    std::string value = raw;
    // The message stage runs only when a message profile is open and the text holds an '@'; a key
    // the MESSAGES section lacks makes the lookup return false, and ExpandMessageReferences
    // decides what then stays in the text.
    if (messageOpen_ && value.find('@') != std::string::npos) {
        std::unique_ptr<char[]> work(new char[kValueBufferBytes]);
        auto lookup = [&](const std::string& key, std::string& message) {
            work[0] = '\0';
            if (message_.GetString("MESSAGES", key.c_str(), work.get(), kValueBufferBytes, true) != kSuccess)
                return false;
            message = work.get();
            return true;
        };
        value = setup::ExpandMessageReferences(value, lookup);
    }
    // Macros are skipped when the caller asks, when there is no environment, or in remote-install
    // mode; the $MACRO$ text is then returned as written.
    if (expandMacros && environment_ && !environment_->RemoteInstallMode())
        value = environment_->ExpandMacros(value, langId, OrEmpty(langAbbr), OrEmpty(langDir));
    return value;
}

bool CProfileSet::IsOpen() const {
    ReadLock guard(lock_);
    return mainOpen_;
}

bool CProfileSet::IsMessageOpen() const {
    ReadLock guard(lock_);
    return messageOpen_;
}

std::string CProfileSet::MainPath() const {
    ReadLock guard(lock_);
    return mainPath_;
}

std::string CProfileSet::MessagePath() const {
    ReadLock guard(lock_);
    return messagePath_;
}

std::string CProfileSet::StringPath() const {
    ReadLock guard(lock_);
    return stringPath_;
}

bool CProfileSet::GetString(const char* section, const char* key, std::string& value, bool expandMacros,
                            unsigned short langId, const char* langAbbr, const char* langDir) const {
    ReadLock guard(lock_);
    return ReadString(section, key, value, expandMacros, langId, langAbbr, langDir);
}

bool CProfileSet::ReadString(const char* section, const char* key, std::string& value, bool expandMacros,
                             unsigned short langId, const char* langAbbr, const char* langDir) const {
    // Runs with lock_ already held; ExpandValue is called inside it, so the message and macro
    // stages also run under the same lock.
    if (!mainOpen_ || !section || !key) return false;
    std::unique_ptr<char[]> work(new char[kValueBufferBytes]);
    work[0] = '\0';
    if (main_.GetString(section, key, work.get(), kValueBufferBytes, escapes_) != kSuccess) return false;
    value = ExpandValue(work.get(), expandMacros, langId, langAbbr, langDir);
    return true;
}

bool CProfileSet::GetString(const char* section, const char* key, char* buffer, unsigned long size,
                            bool expandMacros, unsigned short langId, const char* langAbbr,
                            const char* langDir) const {
    if (!buffer || size == 0) return false;
    std::string value;
    ReadLock guard(lock_);
    if (!ReadString(section, key, value, expandMacros, langId, langAbbr, langDir)) return false;
    // A value needs room for its NUL: with size 8, a 7-character value is copied, while an
    // 8-character one gives false and an empty buffer.
    if (value.size() >= size) {
        buffer[0] = '\0';
        return false;
    }
    std::memcpy(buffer, value.c_str(), value.size() + 1);
    return true;
}

bool CProfileSet::GetDword(const char* section, const char* key, unsigned long* out) const {
    ReadLock guard(lock_);
    // Number and tuple reads go straight to the main profile, with no message or macro stage.
    return mainOpen_ && main_.GetDword(section, key, out) == kSuccess;
}

bool CProfileSet::GetControl(const char* section, const char* key, PROFILE_SIZE* size) const {
    ReadLock guard(lock_);
    return mainOpen_ && main_.GetControl(section, key, size) == kSuccess;
}

bool CProfileSet::GetControl(const char* section, const char* key, PROFILE_POINT* point) const {
    ReadLock guard(lock_);
    return mainOpen_ && main_.GetControl(section, key, point) == kSuccess;
}

bool CProfileSet::GetControl(const char* section, const char* key, unsigned long* color) const {
    ReadLock guard(lock_);
    return mainOpen_ && main_.GetControl(section, key, color) == kSuccess;
}

bool CProfileSet::GetControl(const char* section, const char* key, PROFILE_RECT* rect) const {
    ReadLock guard(lock_);
    return mainOpen_ && main_.GetControl(section, key, rect) == kSuccess;
}

#if defined(_WIN32)
bool CProfileSet::GetControl(const char* section, const char* key, tagSIZE* size) const {
    ReadLock guard(lock_);
    return mainOpen_ && main_.GetControl(section, key, size) == kSuccess;
}

bool CProfileSet::GetControl(const char* section, const char* key, tagPOINT* point) const {
    ReadLock guard(lock_);
    return mainOpen_ && main_.GetControl(section, key, point) == kSuccess;
}

bool CProfileSet::GetControl(const char* section, const char* key, tagRECT* rect) const {
    ReadLock guard(lock_);
    return mainOpen_ && main_.GetControl(section, key, rect) == kSuccess;
}
#endif

bool CProfileSet::GetAllKey(const char* section, char* buffer, unsigned long size, unsigned short langId,
                            const char* langAbbr, const char* langDir) const {
    // Two bytes are the least that holds an empty double-NUL-terminated list; smaller buffers are
    // refused before the lock is taken.
    if (!section || !buffer || size < 2) return false;
    ReadLock guard(lock_);
    if (!mainOpen_) return false;
    std::unique_ptr<char[]> work(new char[kValueBufferBytes]);
    // Keys are listed into the work buffer without escape processing, each entry NUL-terminated
    // and the list ended by an empty entry.
    if (main_.GetAllKey(section, work.get(), kValueBufferBytes, false) != kSuccess) return false;
    // In remote-install mode the call succeeds before anything is written, so the caller's buffer
    // keeps its old contents.
    if (environment_ && environment_->RemoteInstallMode()) return true;

    unsigned long used = 0;
    bool fits = true;
    // Each entry gets the full expansion (messages and macros) with the caller's language
    // overrides.
    for (const char* entry = work.get(); *entry; entry += std::strlen(entry) + 1) {
        std::string expanded = ExpandValue(entry, true, langId, langAbbr, langDir);
        // Room for the entry, its NUL and the list's final NUL.
        if (used + expanded.size() + 2 > size) {
            fits = false;
            break;
        }
        std::memcpy(buffer + used, expanded.c_str(), expanded.size() + 1);
        // With size 10 and entries A=1 and B=22: the first needs 0+3+2=5 and leaves used at 4, the
        // second needs 4+4+2=10 and leaves used at 9, and buffer[9] then ends the list.
        used += static_cast<unsigned long>(expanded.size()) + 1;
    }
    // Written whether or not all entries fit; the room check keeps used at most size-1, so a short
    // buffer still ends in a double NUL after the last entry copied.
    buffer[used] = '\0';
    return fits;
}

bool CProfileSet::GetKeys(const char* section, std::vector<std::string>& keys) const {
    ReadLock guard(lock_);
    if (!mainOpen_ || !section) return false;
    // Walks the main profile's parsed line list directly, so keys come out raw and in file order,
    // with no expansion stage.
    SECTION_LIST* found = main_.MainList().FindSection(section);
    if (!found) return false;
    // keys is cleared only once the section is found; a false return leaves the caller's vector as
    // it was.
    keys.clear();
    // A line with no key gives an empty string, keeping one entry per line.
    for (LINE_LIST* line = found->lines; line; line = line->next) keys.emplace_back(line->key ? line->key : "");
    return true;
}

bool CProfileSet::GetSectionNames(char* buffer, unsigned long size) const {
    ReadLock guard(lock_);
    return ReadSectionNames(buffer, size);
}

bool CProfileSet::ReadSectionNames(char* buffer, unsigned long size) const {
    // Section names are listed without escape processing; the caller must hold lock_.
    return mainOpen_ && buffer && size > 0 && main_.GetSectionName(buffer, size, false) == kSuccess;
}

bool CProfileSet::ListSectionNames(std::string& listing) const {
    // The listing is limited to what ReadSectionNames writes into a kValueBufferBytes buffer.
    std::unique_ptr<char[]> work(new char[kValueBufferBytes]);
    if (!ReadSectionNames(work.get(), kValueBufferBytes)) return false;
    listing = work.get();
    return true;
}

bool CProfileSet::SectionExists(const char* name) const {
    std::string listing;
    if (!name) return false;
    ReadLock guard(lock_);
    if (!ListSectionNames(listing)) return false;
    return setup::ListingContains(setup::SplitSectionListing(listing), name);
}

bool CProfileSet::FindSection(const char* base, std::string& variant) const {
    std::string listing;
    if (!base) return false;
    ReadLock guard(lock_);
    if (!ListSectionNames(listing)) return false;
    // With no environment the OS define and language stay empty and both options off, and the
    // candidates are built from the base name with these empty words.
    std::string osDefine, langAbbr;
    bool network = false, usbOnly = false;
    if (environment_) {
        osDefine = environment_->OsDefine();
        langAbbr = environment_->LanguageAbbr();
        network = environment_->NetworkOption();
        usbOnly = environment_->UsbOnlyOption();
    }
    std::string found = setup::FirstListedCandidate(
        setup::SplitSectionListing(listing), setup::SectionCandidates(base, osDefine, langAbbr, network, usbOnly));
    // An empty result means no candidate was found in the listing; variant is written only on
    // success.
    if (found.empty()) return false;
    variant = found;
    return true;
}
