// Arbitrary bytes as a profile file: loading, then every reading operation with small,
// empty and ordinary buffers, references and escapes, and a few edits of the model.
#include "fuzz_check.h"
#include "common/ansi_text.h"
#include "profile/profile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>


namespace {

// This subclass lets the fuzzer load raw bytes straight into the main list and run the
// defined-string conversion on a buffer it sizes itself.
class FuzzProfile : public CProfile {
public:
    void Load(const std::uint8_t* data, std::size_t size) {
        LoadFromMemory(reinterpret_cast<const char*>(data), size, MainList());
    }
    // The copy is cut or padded with NULs to exactly size bytes, and the buffer is size + 1 long,
    // so the converter always finds a NUL after them. With text "abc" and size 64, the buffer
    // holds "abc", 61 NULs and the final NUL. A size of 0 passes a null pointer.
    void Convert(const char* text, unsigned long size, bool escapes) {
        std::vector<char> buffer(size + 1, '\0');
        std::string copy(text);
        copy.resize(size, '\0');
        if (size) std::copy(copy.begin(), copy.end(), buffer.begin());
        ConvertDefinedString(size ? buffer.data() : nullptr, size, escapes);
    }
};

// The sizes cover a null buffer (0), room for only the terminator (1), a tiny buffer and ordinary
// ones. The largest equals the 40000-byte buffer the entry point allocates, so every size fits it.
constexpr unsigned long kSizes[] = {0, 1, 7, 4096, 40000};

void ReadLine(FuzzProfile& profile, const char* section, LINE_LIST* line, std::vector<char>& buffer) {
    // The flag is size & 1, which is true for sizes 1 and 7 and false for 0, 4096 and 40000.
    for (unsigned long size : kSizes) profile.GetString(section, line->key, size ? buffer.data() : nullptr, size, size & 1);
    unsigned long number = 0;
    profile.GetDword(section, line->key, &number);
    PROFILE_SIZE size{};
    PROFILE_POINT point{};
    PROFILE_RECT rect{};
    // The same key is read as a size, a point, a number and a rectangle, so each overload parses
    // the same arbitrary value.
    profile.GetControl(section, line->key, &size);
    profile.GetControl(section, line->key, &point);
    profile.GetControl(section, line->key, &number);
    profile.GetControl(section, line->key, &rect);
    CProfile::StringToDword(line->value);
    // The value is converted once into 64 bytes with escapes and once with size 0 and no escapes,
    // which passes a null buffer.
    profile.Convert(line->value, 64, true);
    profile.Convert(line->value, 0, false);
}

// Lines of the section with this key, by walking the list.
std::size_t WalkCount(SECTION_LIST* section, const std::string& key) {
    std::size_t n = 0;
    for (LINE_LIST* l = section->lines; l; l = l->next) n += setup::text::EqualsNoCase(l->key, key);
    return n;
}

// The same through the lookup (and its index), which must agree with the list.
std::size_t LookupCount(CSectionList& list, SECTION_LIST* section, const std::string& key) {
    std::size_t n = 0;
    while (list.FindKey(section, key.c_str(), static_cast<int>(n))) ++n;
    return n;
}

std::size_t SectionCount(CSectionList& list, const std::string& name) {
    std::size_t n = 0;
    // Passing nullptr to FindSection yields the head of the list. Sections that repeat a name are
    // each counted, compared without regard to case.
    for (SECTION_LIST* s = list.FindSection(nullptr); s; s = s->next) n += setup::text::EqualsNoCase(s->name, name);
    return n;
}

// Edits of the first section, each read back through the lookups and the list itself.
void EditAndReadBack(CSectionList& list) {
    SECTION_LIST* first = list.FindSection(nullptr);
    // "[]" loads as a section without a name; the edits by name refuse an empty name.
    if (!first || !*first->name) return;
    const std::string name = first->name;
    SECTION_LIST* target = list.FindSection(name.c_str());
    FUZZ_CHECK(target != nullptr);
    // The first line must have a non-empty key, and the cap of 64 keeps LookupCount's repeated
    // lookups short.
    if (target->lines && *target->lines->key && WalkCount(target, target->lines->key) < 64) {
        const std::string key = target->lines->key;
        FUZZ_CHECK(LookupCount(list, target, key) == WalkCount(target, key));

        // The parsed line must belong to the target section, with key "added" and value "1" after
        // the blanks around "=" are dropped, and it must be reachable in the section's list.
        if (LINE_LIST* added = list.AddLine(target, "added = 1", false, key.c_str())) {
            FUZZ_CHECK(added->section == target);
            FUZZ_CHECK(std::strcmp(added->key, "added") == 0 && std::strcmp(added->value, "1") == 0);
            bool linked = false;
            for (LINE_LIST* l = target->lines; l; l = l->next) linked |= l == added;
            FUZZ_CHECK(linked);
            if (WalkCount(target, "added") < 64) FUZZ_CHECK(LookupCount(list, target, "added") == WalkCount(target, "added"));
        }

        // Index 1 may not exist, so only the write to index 0 must succeed, since that key is
        // known to be present.
        list.SetValue(name.c_str(), key.c_str(), "changed", 1);
        FUZZ_CHECK(list.SetValue(name.c_str(), key.c_str(), "first", 0));
        char value[16] = {};
        // The 16 bytes hold "first" and its NUL.
        FUZZ_CHECK(list.GetValue(name.c_str(), key.c_str(), value, sizeof(value), 0));
        FUZZ_CHECK(std::strcmp(value, "first") == 0);

        const std::size_t before = WalkCount(target, key);
        // Deleting one line must lower the count by exactly one both in the list and through the
        // lookup index.
        FUZZ_CHECK(list.DeleteLine(name.c_str(), key.c_str()));
        FUZZ_CHECK(WalkCount(target, key) == before - 1);
        FUZZ_CHECK(LookupCount(list, target, key) == before - 1);
        // The result is unused; the call probes the index after the removal.
        list.FindKey(target, key.c_str(), 1);

        FUZZ_CHECK(list.DeleteAllLines(name.c_str()));
        FUZZ_CHECK(target->lines == nullptr);
        FUZZ_CHECK(list.FindKey(target, key.c_str(), 0) == nullptr);
    } else {
        // The section may already have no lines, so the result is not checked.
        list.DeleteAllLines(name.c_str());
    }
    // With duplicate section names only one is removed, and only when the name was unique must the
    // lookup then find nothing.
    const std::size_t sections = SectionCount(list, name);
    FUZZ_CHECK(list.DeleteSection(name.c_str()));
    FUZZ_CHECK(SectionCount(list, name) == sections - 1);
    if (sections == 1) FUZZ_CHECK(list.FindSection(name.c_str()) == nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The low bit of the first byte picks the code page, so the choice is part of the input the
    // fuzzer mutates.
    setup::text::UseCodePage(size > 0 && (data[0] & 1) ? 932 : 0);
    FuzzProfile profile;
    profile.Load(data, size);
    CSectionList& list = profile.MainList();
    std::vector<char> buffer(40000);

    for (unsigned long bytes : kSizes) {
        // The first call passes null for size 0, while the second always passes the buffer, even
        // with size 0.
        profile.GetSectionName(bytes ? buffer.data() : nullptr, bytes, true);
        profile.GetSectionName(buffer.data(), bytes, false);
    }
    int sections = 0;
    // At most 8 sections with 8 lines each are read, which bounds the work per input.
    for (SECTION_LIST* s = list.FindSection(nullptr); s && sections < 8; s = s->next, ++sections) {
        for (unsigned long bytes : kSizes) {
            // The buffer size goes in through inOut, and both outputs start at known values for
            // every size.
            unsigned long inOut = bytes, count = 0;
            list.GetAllKey(s->name, buffer.data(), &inOut, &count);
        }
        // Resolves every line of the section: two sizes keep a run short.
        if (sections < 4) {
            profile.GetAllKey(s->name, buffer.data(), 7, false);
            profile.GetAllKey(s->name, buffer.data(), 40000, true);
        }
        int lines = 0;
        for (LINE_LIST* l = s->lines; l && lines < 8; l = l->next, ++lines) ReadLine(profile, s->name, l, buffer);
    }

    // Edits keep the model and its indexes consistent (checked by reading back).
    EditAndReadBack(list);
    // ClearAll releases the loaded model before the profile goes out of scope.
    list.ClearAll();
    return 0;
}
