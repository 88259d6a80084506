#include "wizard/item_type.h"

#include "common/ansi_text.h"

#include <string>

namespace setup::wizard {
namespace {

struct ITEM_TYPE_WORD {
    const char* word;
    unsigned long value;
};

// In each group the first word found wins, so a longer word that contains a shorter one is
// tested first ("NOT_INST" before "INST", "UNCHK" before "CHK").
constexpr ITEM_TYPE_WORD kStates[] = {
    {"NORMAL", kItemStateNormal},
    {"NOT_INST", kItemStateNotInstalled},
    {"INST", kItemStateInstalled},
    {"ALL", kItemStateAll},
};
constexpr ITEM_TYPE_WORD kCheckModes[] = {
    {"UNCHK", kItemCheckUnchecked},
    {"CHK", kItemCheckChecked},
};
constexpr ITEM_TYPE_WORD kKinds[] = {
    {"TYPE_INST", kItemKindInstall},
    {"TYPE_UNIN", kItemKindUninstall},
    {"TYPE_REIN", kItemKindReinstall},
};

template <std::size_t N>
unsigned long FirstWordFound(const std::string& upper, const ITEM_TYPE_WORD (&words)[N]) {
    for (const ITEM_TYPE_WORD& entry : words)
        if (text::Find(upper, entry.word) != std::string::npos) return entry.value;
    return 0;
}

}  // namespace

unsigned long ItemTypeFromWords(std::string_view words) {
    std::string upper(words);
    text::UpperInPlace(upper);
    return FirstWordFound(upper, kStates) + FirstWordFound(upper, kCheckModes) + FirstWordFound(upper, kKinds);
}

}  // namespace setup::wizard
