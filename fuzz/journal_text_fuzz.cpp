// Record journals from arbitrary bytes: reading never fails, every entry read has a kind in
// range and a key and text, and an entry written from what was read reads back the same.
#include "fileops/journal_text.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace setup::journal;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    constexpr int kKinds = 8;
    const std::string withHeader = std::string(kHeader) + std::string(input);
    for (std::string_view text : {input, std::string_view(withHeader)}) {
        Parsed parsed = Parse(text, kKinds);
        for (const Entry& entry : parsed.entries) {
            if (entry.kind < 0 || entry.kind >= kKinds || entry.recordKey.empty() || entry.text.empty()) std::abort();
            Parsed again = Parse(std::string(kHeader) + EntryLine(entry), kKinds);
            if (again.entries.size() != 1 || !(again.entries[0] == entry) || again.rejected != 0) std::abort();
        }
    }
    // Any key and text split at the first byte 0x01 is written and read back whole.
    std::size_t cut = input.find('\x01');
    if (cut != std::string_view::npos && cut != 0 && cut + 1 < input.size()) {
        Entry entry{std::string(input.substr(0, cut)), static_cast<int>(size % kKinds), std::string(input.substr(cut + 1))};
        Parsed parsed = Parse(std::string(kHeader) + EntryLine(entry), kKinds);
        if (parsed.entries.size() != 1 || !(parsed.entries[0] == entry)) std::abort();
    }
    return 0;
}
