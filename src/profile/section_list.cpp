/*
 * Keeps a profile's sections and their key lines in doubly linked chains, with two hash indexes.
 * One index maps a folded section name to its section; the other, for sections with at least
 * kIndexedLines lines, maps a section and folded key to the earliest line with that key. Records
 * and copied text come from one arena, and AdoptText keeps file texts alive so that
 * AddParsedSection and AddParsedLine can terminate names and values in place and point into them.
 * Freed records go to free lists for reuse, and memory is only released by Reset. Every add and
 * delete updates the chains, the tail pointers, the line counts and both indexes together.
 */
#include "profile/section_list.h"

#include "common/ansi_text.h"
#include "profile/profile_parser.h"
#include "profile/section_list_arena.h"
#include "profile/section_list_index.h"
#include "profile/section_list_output.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

using setup::profile::Arena;
using setup::profile::PointerIndex;
namespace text = setup::text;

namespace setup::profile {
namespace {

bool IsNameLeadingJunk(char c) { return c == ' ' || c == '\t' || c == '"' || c == '['; }
bool IsNameTrailingJunk(char c) { return c == ' ' || c == '\t' || c == '"' || c == ']'; }

}  // namespace

// Strips leading blanks, quotes and '[' and trailing blanks, quotes and ']'. The trailing cut is
// found by scanning forward, so the trail byte of a double-byte character is never taken for junk.
// Example: " [Strings] " becomes Strings.
std::string_view TrimSectionName(std::string_view s) {
    while (!s.empty() && IsNameLeadingJunk(s.front())) s.remove_prefix(1);
    std::size_t keep = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // A lead byte and its trail move keep past both bytes; a lead byte in the last position is
        // tested as an ordinary byte.
        if (text::IsLeadByte(static_cast<unsigned char>(s[i])) && i + 1 < s.size()) {
            keep = ++i + 1;
        } else if (!IsNameTrailingJunk(s[i])) {
            keep = i + 1;
        }
    }
    return s.substr(0, keep);
}

}  // namespace setup::profile

using setup::profile::TrimSectionName;

namespace {

// A section record with the tail of its line chain, so appending a line costs O(1).
// SECTION_LIST comes first: a SECTION_LIST* of this list is a SectionNode*.
struct SectionNode {
    // Must stay the first member: NodeOf casts a SECTION_LIST* to a SectionNode*.
    SECTION_LIST record;
    // Null when the section has no lines; LinkLine, UnlinkLine and DropLinesFrom keep it current.
    LINE_LIST* lastLine;
    // Counts the linked lines; IndexNewLine compares it with kIndexedLines.
    std::size_t lineCount;
    bool indexed;  // its keys are in firstKeys (from kIndexedLines lines on, for good)
};

// Small sections (most of an INF) are walked: cheaper to load and as fast to search.
constexpr std::size_t kIndexedLines = 16;

// The section must have been made by NewSection, or the node fields read here do not exist.
SectionNode* NodeOf(SECTION_LIST* section) { return reinterpret_cast<SectionNode*>(section); }

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Longest prefix of at most `limit` bytes that does not split a double-byte character.
std::size_t CutOnCharacter(std::string_view s, std::size_t limit) {
    if (s.size() <= limit) return s.size();
    std::size_t i = 0;
    while (i < limit) {
        std::size_t step = text::IsLeadByte(static_cast<unsigned char>(s[i])) ? 2 : 1;
        // A lead byte whose pair would cross the limit ends the cut before it. Example: with limit
        // 2 and text a followed by a double-byte character, the cut is 1.
        if (i + step > limit) break;
        i += step;
    }
    return i;
}

// Must fold case the same way EqualsNoCase compares, or a name that differs only in case would
// hash elsewhere and be missed.
std::size_t NameHash(std::string_view name) { return text::HashNoCase(name); }

std::size_t KeyHash(const SECTION_LIST* section, std::string_view key) {
    // Mixes the section's address into the key hash so the same key in different sections lands on
    // different entries. The multiply and shift spread the pointer's bits, whose low bits are
    // alike for aligned records.
    std::uint64_t mix = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(section)) * 0x9E3779B97F4A7C15ull;
    return text::HashNoCase(key) ^ static_cast<std::size_t>(mix ^ (mix >> 29));
}

}  // namespace

// Holds all storage and bookkeeping. Freed section and line records are kept on the free lists.
// The key and value bytes of deleted lines stay in the arena until Reset.
struct CSectionList::Impl {
    Arena arena;
    std::vector<std::unique_ptr<char[]>> texts;  // adopted file texts
    PointerIndex sections;                       // folded name -> section
    PointerIndex firstKeys;                      // (section, folded key) -> first line with it
    // Tail of the section chain, so appending a section costs O(1).
    SECTION_LIST* lastSection = nullptr;
    SectionNode* freeSections = nullptr;  // recycled records, chained through record.next
    LINE_LIST* freeLines = nullptr;       // chained through next

    // Expects a name that is already trimmed; the lambda confirms a real match among entries that
    // share a hash.
    SECTION_LIST* FindSection(std::string_view trimmed) const {
        return sections.Find<SECTION_LIST>(NameHash(trimmed), [&](SECTION_LIST* s) {
            return text::EqualsNoCase(s->name, trimmed);
        });
    }

    // `section` belongs to this list.
    LINE_LIST* FindFirstLine(SECTION_LIST* section, std::string_view key) const {
        // Indexed sections answer from firstKeys. The section test in the lambda rejects a
        // same-key line from another section whose hash collided.
        if (NodeOf(section)->indexed) {
            return firstKeys.Find<LINE_LIST>(KeyHash(section, key), [&](LINE_LIST* l) {
                return l->section == section && text::EqualsNoCase(l->key, key);
            });
        }
        // Small sections are walked from the head, so the first match is the earliest line, as the
        // index would give.
        for (LINE_LIST* l = section->lines; l; l = l->next)
            if (text::EqualsNoCase(l->key, key)) return l;
        return nullptr;
    }

    // Checks that this exact pointer is in the name index, so a record not linked in this list is
    // refused before NodeOf or FindFirstLine touch it.
    bool Owns(SECTION_LIST* section) const {
        return section && sections.Contains(NameHash(section->name), section);
    }

    SectionNode* NewSection(char* name) {
        // Reuses a freed node first; its record.next carried the free-list link.
        SectionNode* node = freeSections;
        if (node) {
            freeSections = reinterpret_cast<SectionNode*>(node->record.next);
        } else {
            node = static_cast<SectionNode*>(arena.Allocate(sizeof(SectionNode)));
            if (!node) return nullptr;
        }
        *node = SectionNode{{nullptr, nullptr, nullptr, name}, nullptr, 0, false};
        return node;
    }

    void FreeSection(SECTION_LIST* section) {
        SectionNode* node = NodeOf(section);
        node->record.next = reinterpret_cast<SECTION_LIST*>(freeSections);
        freeSections = node;
    }

    LINE_LIST* NewLine(SECTION_LIST* section, char* key, char* value) {
        LINE_LIST* line = freeLines;
        if (line) {
            freeLines = line->next;
        } else {
            line = static_cast<LINE_LIST*>(arena.Allocate(sizeof(LINE_LIST)));
            if (!line) return nullptr;
        }
        *line = LINE_LIST{section, nullptr, nullptr, value, key};
        return line;
    }

    void FreeLine(LINE_LIST* line) {
        line->next = freeLines;
        freeLines = line;
    }

    // Links a new section after `after` (null: at the end) and indexes it.
    bool LinkSection(CSectionList& list, SECTION_LIST* section, SECTION_LIST* after, std::string_view name) {
        // Indexes first, so a failed insert leaves the chain untouched and the caller can recycle
        // the node.
        if (!sections.Insert(NameHash(name), section)) return false;
        if (!after) after = lastSection;
        section->prev = after;
        if (after) {
            section->next = after->next;
            after->next = section;
        } else {
            // Reached only when there is no anchor and no tail, so the list is empty and the
            // section becomes its head.
            section->next = list.first_;
            list.first_ = section;
        }
        // The new section becomes the tail only when nothing follows it.
        if (section->next) section->next->prev = section;
        else lastSection = section;
        return true;
    }

    void UnlinkSection(CSectionList& list, SECTION_LIST* section) {
        sections.Erase(NameHash(section->name), section);
        if (section->prev) section->prev->next = section->next;
        else list.first_ = section->next;
        if (section->next) section->next->prev = section->prev;
        else lastSection = section->prev;
    }

    // Links a line after `after` (null: at the end of its section).
    void LinkLine(LINE_LIST* line, LINE_LIST* after) {
        SectionNode* node = NodeOf(line->section);
        // With no anchor the line goes after the tail; in an empty section the else branch makes
        // it the head.
        if (!after) after = node->lastLine;
        line->prev = after;
        if (after) {
            line->next = after->next;
            after->next = line;
        } else {
            line->next = node->record.lines;
            node->record.lines = line;
        }
        if (line->next) line->next->prev = line;
        else node->lastLine = line;
        ++node->lineCount;
    }

    // Keeps firstKeys right for a line just linked, indexing its section once it has grown
    // large. False when out of memory.
    bool IndexNewLine(LINE_LIST* line) {
        // An indexed section indexes each new line. Below kIndexedLines nothing is indexed, and
        // the line that brings the count to kIndexedLines triggers a sweep of the whole section,
        // itself included since it is already linked. Example: with 16, the 16th line starts the
        // sweep.
        SectionNode* node = NodeOf(line->section);
        if (node->indexed) return IndexLine(line);
        if (node->lineCount < kIndexedLines) return true;
        for (LINE_LIST* l = node->record.lines; l; l = l->next) {
            if (!IndexLine(l)) {
                // A failed insert erases the entries added so far, and the section stays
                // unindexed, to be tried again on the next added line.
                for (LINE_LIST* done = node->record.lines; done != l; done = done->next)
                    firstKeys.Erase(KeyHash(done->section, done->key), done);
                return false;
            }
        }
        node->indexed = true;
        return true;
    }

    // Each entry must point at the earliest line with its key. A new line with a key that is
    // already indexed takes the entry only if it lies before the current holder. A line with no
    // next is at the tail, so it cannot lie before the holder and Precedes is skipped.
    bool IndexLine(LINE_LIST* line) {
        std::string_view key = line->key;
        std::size_t hash = KeyHash(line->section, key);
        LINE_LIST* first = firstKeys.Find<LINE_LIST>(hash, [&](LINE_LIST* l) {
            return l->section == line->section && text::EqualsNoCase(l->key, key);
        });
        if (!first) return firstKeys.Insert(hash, line);
        if (line->next && Precedes(line, first)) firstKeys.Replace(hash, first, line);
        return true;
    }

    // Whether `a` comes before `b` in their section, walking outwards from `a` so the cost
    // is the distance between them.
    static bool Precedes(const LINE_LIST* a, const LINE_LIST* b) {
        // Steps one line each way per turn: meeting b ahead means a is earlier, and meeting it
        // behind means a is later. Running off both ends without meeting returns false, which
        // covers b being a itself.
        for (const LINE_LIST *back = a->prev, *ahead = a->next; back || ahead;) {
            if (ahead == b) return true;
            if (back == b) return false;
            if (ahead) ahead = ahead->next;
            if (back) back = back->prev;
        }
        return false;
    }

    // Drops the line from firstKeys, handing its entry to the next line with the same key.
    void UnindexLine(LINE_LIST* line, bool laterLinesGoToo) {
        // Unindexed sections have no entries to drop.
        if (!NodeOf(line->section)->indexed) return;
        std::string_view key = line->key;
        std::size_t hash = KeyHash(line->section, key);
        // Only the line that holds the entry matters; a later line with the same key has no entry
        // of its own.
        if (!firstKeys.Contains(hash, line)) return;
        LINE_LIST* next = nullptr;
        // When the following lines are being freed as well, handing the entry on would leave it
        // pointing at a freed line, so it is erased instead. Example: with keys A, B, A, deleting
        // the first A moves the entry to the third line.
        if (!laterLinesGoToo)
            for (LINE_LIST* l = line->next; l && !next; l = l->next)
                if (text::EqualsNoCase(l->key, key)) next = l;
        if (next) firstKeys.Replace(hash, line, next);
        else firstKeys.Erase(hash, line);
    }

    void UnlinkLine(LINE_LIST* line) {
        SectionNode* node = NodeOf(line->section);
        if (line->prev) line->prev->next = line->next;
        else node->record.lines = line->next;
        if (line->next) line->next->prev = line->prev;
        else node->lastLine = line->prev;
        --node->lineCount;
    }

    // Frees `line` and every line after it; the line before it ends the chain.
    void DropLinesFrom(LINE_LIST* line) {
        // Cuts the chain first and then walks the detached lines. Their key and value bytes stay
        // in the arena.
        SectionNode* node = NodeOf(line->section);
        if (line->prev) line->prev->next = nullptr;
        else node->record.lines = nullptr;
        node->lastLine = line->prev;
        while (line) {
            LINE_LIST* next = line->next;
            UnindexLine(line, true);
            FreeLine(line);
            --node->lineCount;
            line = next;
        }
    }

    // New value storage unless the new text fits where the old one is.
    bool StoreValue(LINE_LIST* line, std::string_view value) {
        // The current buffer holds strlen+1 bytes, so a value that is no longer than it fits there
        // with its terminator. Example: an old value abcd and a new value xy leave x, y and a zero
        // byte. A longer value gets a fresh arena copy, and the old bytes go unused.
        if (value.size() <= std::strlen(line->value)) {
            if (!value.empty()) std::memcpy(line->value, value.data(), value.size());
            line->value[value.size()] = '\0';
            return true;
        }
        char* copy = arena.CopyText(value.data(), value.size());
        if (!copy) return false;
        line->value = copy;
        return true;
    }

    // Clears the indexes along with the arena they point into. The free lists are emptied because
    // their records lived in that arena.
    void Reset() {
        sections.Clear();
        firstKeys.Clear();
        arena.Release();
        texts.clear();
        lastSection = nullptr;
        freeSections = nullptr;
        freeLines = nullptr;
    }
};

// nothrow: a failed allocation leaves impl_ null, and members that use it then return a failure
// value instead of throwing.
CSectionList::CSectionList() : impl_(new (std::nothrow) Impl) {}

CSectionList::~CSectionList() { delete impl_; }

SECTION_LIST* CSectionList::FindSection(const char* name) {
    // A null name returns the head of the chain, so a caller can walk every section from there.
    if (!name) return first_;
    if (!impl_) return nullptr;
    return impl_->FindSection(TrimSectionName(name));
}

LINE_LIST* CSectionList::FindKey(SECTION_LIST* section, const char* key, int occurrence) {
    if (!impl_ || !key || !*key || occurrence < 0 || !impl_->Owns(section)) return nullptr;
    std::string_view wanted = key;
    LINE_LIST* line = impl_->FindFirstLine(section, wanted);
    // occurrence counts later lines with the same key: 0 is the first line, 1 the next one after
    // it, and a count past the last match yields null.
    while (line && occurrence > 0) {
        line = line->next;
        while (line && !text::EqualsNoCase(line->key, wanted)) line = line->next;
        --occurrence;
    }
    return line;
}

LINE_LIST* CSectionList::FindKey(SECTION_LIST* section, int index) {
    // Positional lookup in raw chain order with no ownership check; index 0 is the first line.
    if (!section || index < 0) return nullptr;
    LINE_LIST* line = section->lines;
    while (line && index-- > 0) line = line->next;
    return line;
}

SECTION_LIST* CSectionList::AddSection(const char* name, const char* after) {
    if (!impl_ || !name || !*name) return nullptr;
    std::string_view trimmed = TrimSectionName(name);
    // An overlong name is refused, not cut.
    if (trimmed.size() > kMaxNameBytes) return nullptr;
    // A duplicate name returns the existing section, and after is then ignored.
    if (SECTION_LIST* existing = impl_->FindSection(trimmed)) return existing;
    // Copied into the arena because the caller's string need not outlive the call.
    char* stored = impl_->arena.CopyText(trimmed.data(), trimmed.size());
    SectionNode* node = stored ? impl_->NewSection(stored) : nullptr;
    if (!node) return nullptr;
    // An unknown after name gives null, which appends the section at the end.
    SECTION_LIST* position = (after && *after) ? FindSection(after) : nullptr;
    if (!impl_->LinkSection(*this, &node->record, position, trimmed)) {
        impl_->FreeSection(&node->record);
        return nullptr;
    }
    return &node->record;
}

LINE_LIST* CSectionList::AddLine(SECTION_LIST* section, const char* text, bool replace, const char* afterKey) {
    if (!impl_ || !text || !*text || !impl_->Owns(section)) return nullptr;
    std::string_view whole = text;
    std::string_view key = whole;
    std::string_view value;
    // Without '=' the whole text, untrimmed, becomes the key and the value is empty.
    if (std::size_t eq = whole.find('='); eq != std::string_view::npos) {
        key = TrimBlanks(whole.substr(0, eq));
        value = TrimBlanks(whole.substr(eq + 1));
        // The value is cut at a character boundary to kMaxValueBytes, while an overlong key is
        // refused below.
        value = value.substr(0, CutOnCharacter(value, kMaxValueBytes));
    }
    if (key.size() > kMaxNameBytes) return nullptr;

    // With replace, the first line with this key has its value updated in place and is returned,
    // and no new line is made.
    if (replace) {
        if (LINE_LIST* first = impl_->FindFirstLine(section, key))
            return impl_->StoreValue(first, value) ? first : nullptr;
    }
    // Key and value share one block: the key, its zero byte, the value, then its zero byte, hence
    // the +2. Example: key a with value bc takes 5 bytes.
    char* storage = static_cast<char*>(impl_->arena.Allocate(key.size() + value.size() + 2));
    if (!storage) return nullptr;
    std::memcpy(storage, key.data(), key.size());
    storage[key.size()] = '\0';
    char* storedValue = storage + key.size() + 1;
    if (!value.empty()) std::memcpy(storedValue, value.data(), value.size());
    storedValue[value.size()] = '\0';

    LINE_LIST* line = impl_->NewLine(section, storage, storedValue);
    if (!line) return nullptr;
    // The line goes after the first line with afterKey; an unknown key appends it at the end.
    LINE_LIST* position = (afterKey && *afterKey) ? impl_->FindFirstLine(section, afterKey) : nullptr;
    impl_->LinkLine(line, position);
    // Indexing runs after linking because IndexLine and Precedes read the line's place in the
    // chain; a failure undoes the link and recycles the line.
    if (!impl_->IndexNewLine(line)) {
        impl_->UnlinkLine(line);
        impl_->FreeLine(line);
        return nullptr;
    }
    return line;
}

LINE_LIST* CSectionList::AddLine(const char* section, const char* text, bool replace, const char* afterKey) {
    if (!section || !*section) return nullptr;
    return AddLine(FindSection(section), text, replace, afterKey);
}

bool CSectionList::GetValue(const char* section, const char* key, char* buffer, unsigned long size, int occurrence) {
    // A size of 0 is refused, since the terminator must fit.
    if (!section || !buffer || size == 0) return false;
    LINE_LIST* line = FindKey(FindSection(section), key, occurrence);
    if (!line) return false;
    std::size_t length = std::strlen(line->value);
    // The value is cut to size-1 bytes and the rest of the buffer is zero-filled. Example: value
    // hello with size 4 gives hel and one zero byte.
    if (length > size - 1) length = size - 1;
    std::memcpy(buffer, line->value, length);
    std::memset(buffer + length, 0, size - length);
    return true;
}

bool CSectionList::SetValue(const char* section, const char* key, const char* value, int occurrence) {
    if (!impl_ || !section || !*section || !key || !*key) return false;
    if (!value) value = "";
    SECTION_LIST* target = FindSection(section);
    // A missing section is created and appended at the end.
    if (!target) target = AddSection(section, nullptr);
    if (!target) return false;
    // An existing occurrence is overwritten. If that occurrence is missing, a line is added, and
    // AddLine with replace then updates the first line with this key if there is one.
    if (LINE_LIST* line = FindKey(target, key, occurrence)) {
        std::string_view text = value;
        return impl_->StoreValue(line, text.substr(0, CutOnCharacter(text, kMaxValueBytes)));
    }
    // Exported: an allocation failure is a false result (out of memory), never an exception.
    try {
        // The text is rebuilt as key = value so AddLine splits, trims and cuts it like file text;
        // an empty value gives a bare key.
        std::string line = key;
        if (*value) {
            line += " = ";
            line += value;
        }
        return AddLine(target, line.c_str(), true, nullptr) != nullptr;
    } catch (...) {
        return false;
    }
}

// Writes the keys, each with its zero byte, back to back; the zeroed buffer supplies the final
// empty string. *size always returns the bytes that all keys need, so a caller can retry with it.
// The result is 87 for bad arguments, 13 for an unknown section and 14 when the keys do not fit.
unsigned long CSectionList::GetAllKey(const char* section, char* buffer, unsigned long* size, unsigned long* count) {
    constexpr unsigned long kInvalidParameter = 87, kInvalidData = 13, kOutOfMemory = 14;
    if (!section || !buffer || !size) return kInvalidParameter;
    SECTION_LIST* target = FindSection(section);
    if (!target) return kInvalidData;
    const unsigned long capacity = *size;
    std::memset(buffer, 0, capacity);
    if (count) *count = 0;
    unsigned long result = 0;
    unsigned long total = 0;
    for (LINE_LIST* line = target->lines; line; line = line->next) {
        unsigned long length = static_cast<unsigned long>(std::strlen(line->key));
        unsigned long start = total;
        total += length + 1;
        if (result != 0) continue;
        // Uses >= rather than >, which keeps a byte free for the closing zero. Example: keys ab
        // and cd need 6 bytes, so capacity 6 fails and 7 succeeds. On failure the partial list is
        // wiped, count keeps the keys copied before it, and later keys still add to total.
        if (total >= capacity) {
            std::memset(buffer, 0, capacity);
            result = kOutOfMemory;
            continue;
        }
        std::memcpy(buffer + start, line->key, length + 1);
        if (count) ++*count;
    }
    *size = total;
    return result;
}

bool CSectionList::DeleteSection(const char* name) {
    if (!name || !*name) return false;
    SECTION_LIST* section = FindSection(name);
    if (!section) return false;
    // A non-null section from FindSection means impl_ exists. The lines are freed and unindexed
    // before the section leaves the name index.
    if (section->lines) impl_->DropLinesFrom(section->lines);
    impl_->UnlinkSection(*this, section);
    impl_->FreeSection(section);
    return true;
}

bool CSectionList::DeleteLine(const char* section, const char* key) {
    if (!section || !*section || !key || !*key) return false;
    LINE_LIST* line = FindKey(FindSection(section), key, 0);
    if (!line) return false;
    // Unindex before unlinking, because UnindexLine searches forward through line->next for the
    // next line with the same key.
    impl_->UnindexLine(line, false);
    impl_->UnlinkLine(line);
    impl_->FreeLine(line);
    return true;
}

bool CSectionList::DeleteAllLines(const char* section) {
    if (!section || !*section) return false;
    SECTION_LIST* target = FindSection(section);
    if (!target) return false;
    // The section itself stays, now empty.
    if (target->lines) impl_->DropLinesFrom(target->lines);
    return true;
}

void CSectionList::DeleteLineList(LINE_LIST* line) {
    // The line must belong to a section of this list; it and every line after it in that section
    // are freed.
    if (!impl_ || !line || !impl_->Owns(line->section)) return;
    impl_->DropLinesFrom(line);
}

void CSectionList::ClearAll() {
    // first_ is cleared here because Reset only clears Impl's state.
    first_ = nullptr;
    if (impl_) impl_->Reset();
}

void CSectionList::Delete() { ClearAll(); }

unsigned long CSectionList::SaveFile(void* file) {
    if (!file) return 87;
    // Sections are written in chain order, and 0 is returned once the walk ends.
    for (SECTION_LIST* section = first_; section; section = section->next) WriteSection(file, section);
    return 0;
}

void CSectionList::WriteSection(void* file, SECTION_LIST* section) {
    if (!file || !section) return;
    std::string out;
    try {
        out.reserve(256);
        // Each section is written as its [name] header, then its lines as key = value, or a bare
        // key when the value is empty, then a blank line, all with CRLF endings.
        out.append("[").append(section->name).append("]\r\n");
        for (LINE_LIST* line = section->lines; line; line = line->next) {
            out.append(line->key);
            if (*line->value) out.append(" = ").append(line->value);
            out.append("\r\n");
        }
        out.append("\r\n");
    } catch (...) {
        return;  // out of memory: nothing written for this section
    }
    setup::profile::WriteBytes(file, out.data(), out.size());
}

void CSectionList::ClearSectionList(SECTION_LIST* section) {
    // Zeroes a caller's record; this list's chains and indexes are not touched.
    if (section) *section = SECTION_LIST{nullptr, nullptr, nullptr, nullptr};
}

void CSectionList::ClearLineList(LINE_LIST* line) {
    if (line) *line = LINE_LIST{nullptr, nullptr, nullptr, nullptr, nullptr};
}

void CSectionList::DeleteSectionList(SECTION_LIST* section) {
    if (!impl_ || !impl_->Owns(section)) return;
    // Frees this section and every one after it. The chain is cut before it, the tail moves to its
    // predecessor, and each dropped section loses its lines and its name-index entry.
    if (section->prev) section->prev->next = nullptr;
    else first_ = nullptr;
    impl_->lastSection = section->prev;
    while (section) {
        SECTION_LIST* next = section->next;
        if (section->lines) impl_->DropLinesFrom(section->lines);
        impl_->sections.Erase(NameHash(section->name), section);
        impl_->FreeSection(section);
        section = next;
    }
}

bool CSectionList::AdoptText(std::unique_ptr<char[]> text) {
    if (!impl_ || !text) return false;
    try {
        // Adopted texts live until Reset, so parsed names and values that point into them stay
        // valid.
        impl_->texts.push_back(std::move(text));
    } catch (...) {
        return false;
    }
    return true;
}

SECTION_LIST* CSectionList::AddParsedSection(char* name, std::size_t length) {
    if (!impl_) return nullptr;
    std::string_view trimmed = TrimSectionName(std::string_view(name, length));
    if (trimmed.size() > kMaxNameBytes) return nullptr;
    if (SECTION_LIST* existing = impl_->FindSection(trimmed)) return existing;
    // Unlike AddSection, no copy is stored: the name is terminated in place in the caller's
    // buffer, so name[length] must be writable. A duplicate returns before anything is written.
    char* stored = const_cast<char*>(trimmed.data());
    stored[trimmed.size()] = '\0';
    SectionNode* node = impl_->NewSection(stored);
    if (!node) return nullptr;
    if (!impl_->LinkSection(*this, &node->record, nullptr, trimmed)) {
        impl_->FreeSection(&node->record);
        return nullptr;
    }
    return &node->record;
}

LINE_LIST* CSectionList::AddParsedLine(SECTION_LIST* section, char* key, std::size_t keyLength, char* value,
                                       std::size_t valueLength) {
    if (!impl_ || !section || keyLength > kMaxNameBytes) return nullptr;
    // Key and value are terminated in place, so key[keyLength] and value[valueLength] must be
    // writable. Unlike AddLine, the value keeps its full length.
    key[keyLength] = '\0';
    value[valueLength] = '\0';
    LINE_LIST* line = impl_->NewLine(section, key, value);
    if (!line) return nullptr;
    // Always appends, so lines stay in file order; index upkeep then runs as in AddLine.
    impl_->LinkLine(line, nullptr);
    if (!impl_->IndexNewLine(line)) {
        impl_->UnlinkLine(line);
        impl_->FreeLine(line);
        return nullptr;
    }
    return line;
}
