/*
 * Reads a page's dialog description from the configure set. ReadDialogDescription resets the
 * record and resolves BASE_ON. It then looks each look-and-feel key up along the chain page, base,
 * DLG_COMMON, taking the first section that has it. BLOCK_CANCEL comes only from the page itself,
 * and ITEM_TYPE, NUM_OF_OBJ and the OBJ_n names only from page and base. Configuration faults are
 * added to `problems` as text and never stop the read. ReadObjects finds object sections through
 * the OBJ_n keys actually present, not by counting up to NUM_OF_OBJ.
 */
#include "wizard/dialog_description.h"

#include "common/ansi_text.h"
#include "environment/profile_set.h"
#include "wizard/item_type.h"

#include <climits>
#include <cstdint>
#include <set>

namespace setup::wizard {
namespace {

// Larger pages than this are no page: a garbage rectangle must not make a window the
// system cannot create.
constexpr std::int32_t kMaxExtent = 16384;

// Only spaces and tabs are trimmed; other whitespace is kept.
std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// The sections a look-up walks, in order, without empty names.
std::vector<std::string> Chain(const DIALOG_DESCRIPTION& description, bool withCommon) {
    // The base is added only when BASE_ON set one, and DLG_COMMON only when asked for.
    std::vector<std::string> chain{description.section};
    if (!description.baseOn.empty()) chain.push_back(description.baseOn);
    if (withCommon) chain.push_back(kCommonSection);
    return chain;
}

// Tests presence of the key whatever its value. ReadRect uses this to pass silently over sections
// without DLG_RECT instead of reporting them.
bool HasKey(const CProfileSet& configure, const std::string& section, const char* key) {
    std::string raw;
    return configure.GetString(section.c_str(), key, raw, false);
}

// The first section in chain order that has the key wins, and later sections are not consulted.
// For example, a page without CAPTION whose base has one gets the base's caption.
bool FirstString(const CProfileSet& configure, const std::vector<std::string>& chain, const char* key,
                 std::string& value) {
    for (const std::string& section : chain)
        if (configure.GetString(section.c_str(), key, value)) return true;
    return false;
}

bool FirstDword(const CProfileSet& configure, const std::vector<std::string>& chain, const char* key,
                unsigned long& value) {
    for (const std::string& section : chain)
        if (configure.GetDword(section.c_str(), key, &value)) return true;
    return false;
}

// An all-zero rectangle means "not set here". ReadRect skips it without a report, so the look-up
// falls through to the base or DLG_COMMON.
bool IsEmptyRect(const PROFILE_RECT& rect) {
    return rect.left == 0 && rect.top == 0 && rect.right == 0 && rect.bottom == 0;
}

// Each coordinate must lie strictly between -16384 and 16384, and width and height must each be
// positive and at most 16384. Example: 10,10,650,490 is usable (640 by 480). -16000,0,16000,100 is
// refused even though every coordinate is in range, because its width is 32000.
bool IsUsableRect(const PROFILE_RECT& rect) {
    auto inRange = [](std::int32_t v) { return v > -kMaxExtent && v < kMaxExtent; };
    return inRange(rect.left) && inRange(rect.top) && inRange(rect.right) && inRange(rect.bottom) &&
           rect.right > rect.left && rect.bottom > rect.top && rect.right - rect.left <= kMaxExtent &&
           rect.bottom - rect.top <= kMaxExtent;
}

// The raw text is used only so the problem line shows what was written.
std::string RectText(const CProfileSet& configure, const std::string& section) {
    std::string raw;
    configure.GetString(section.c_str(), "DLG_RECT", raw, false);
    return raw;
}

// The first usable DLG_RECT of the chain; an unusable one is reported and passed over.
void ReadRect(const CProfileSet& configure, DIALOG_DESCRIPTION& description, std::vector<std::string>& problems) {
    const std::vector<std::string> chain = Chain(description, true);
    for (std::size_t i = 0; i < chain.size(); ++i) {
        if (!HasKey(configure, chain[i], "DLG_RECT")) continue;
        PROFILE_RECT rect{};
        const bool read = configure.GetControl(chain[i].c_str(), "DLG_RECT", &rect);
        if (read && IsEmptyRect(rect)) continue;
        if (!read || !IsUsableRect(rect)) {
            problems.push_back("DLG_RECT [" + RectText(configure, chain[i]) + "] of [" + chain[i] +
                               "] is not a rectangle; ignored");
            continue;
        }
        description.rect = rect;
        // Example: a page whose rectangle comes from DLG_COMMON gets ownRect false. A rectangle
        // from the page or its base, or any rectangle of DLG_COMMON itself, gets true.
        description.ownRect = chain[i] != kCommonSection || description.section == kCommonSection;
        return;
    }
}

// Object numbers are taken from the keys the sections list, so an absurd NUM_OF_OBJ costs
// nothing: only numbers below the count that some OBJ_%d key names are looked up.
void CollectObjectNumbers(const CProfileSet& configure, const std::string& section, unsigned long count,
                          std::set<unsigned long>& numbers) {
    std::vector<std::string> keys;
    // An empty section name, or a section whose keys cannot be listed, contributes no numbers.
    if (section.empty() || !configure.GetKeys(section.c_str(), keys)) return;
    for (std::string key : keys) {
        key = std::string(TrimBlanks(key));
        // The "OBJ_" prefix matches in any letter case and must be followed by at least one
        // character.
        if (key.size() < 5 || !text::EqualsNoCase(std::string_view(key).substr(0, 4), "OBJ_")) continue;
        const std::string digits = key.substr(4);
        // At most ten decimal digits and nothing else, so stoull below cannot overflow or throw.
        if (digits.size() > 10 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
        const unsigned long long n = std::stoull(digits);
        // "OBJ_01" is not the key "OBJ_%d" makes for 1.
        if (std::to_string(n) != digits || n >= count) continue;
        numbers.insert(static_cast<unsigned long>(n));
    }
}

bool ReadObjects(const CProfileSet& configure, DIALOG_DESCRIPTION& description, std::vector<std::string>& problems) {
    const std::vector<std::string> chain = Chain(description, false);
    unsigned long count = 0;
    // Without NUM_OF_OBJ in the page or its base, objectCountFound stays false and there are no
    // objects.
    if (!FirstDword(configure, chain, "NUM_OF_OBJ", count)) return false;
    description.objectCountFound = true;
    if (count > static_cast<unsigned long>(INT_MAX)) {
        problems.push_back("NUM_OF_OBJ of [" + description.section + "] is not a count (" +
                           std::to_string(static_cast<long>(static_cast<std::int32_t>(count))) + "); no objects");
        return true;
    }
    std::set<unsigned long> numbers;
    for (const std::string& section : chain) CollectObjectNumbers(configure, section, count, numbers);
    // Numbers come out of the set in ascending order. A page's OBJ_n overrides its base's OBJ_n
    // because the page comes first in the chain. Blank names are dropped, so they count as missing
    // in the check below.
    for (unsigned long n : numbers) {
        const std::string key = "OBJ_" + std::to_string(n);
        std::string name;
        if (FirstString(configure, chain, key.c_str(), name) && !TrimBlanks(name).empty())
            description.objects.push_back(std::string(TrimBlanks(name)));
    }
    // objects can never exceed count, because each number is below count and appears only once;
    // only a shortfall is reported.
    if (description.objects.size() < count) {
        problems.push_back("NUM_OF_OBJ " + std::to_string(count) + " of [" + description.section + "] but " +
                           std::to_string(description.objects.size()) + " objects listed");
    }
    return true;
}

}  // namespace

PositionType PositionTypeFromText(std::string_view text) {
    text = TrimBlanks(text);
    if (text::EqualsNoCase(text, "FREE")) return PositionType::Free;
    if (text::EqualsNoCase(text, "FULL_SCREEN")) return PositionType::FullScreen;
    return PositionType::Centred;
}

bool GetPageOrBaseString(const CProfileSet& configure, const DIALOG_DESCRIPTION& description, const char* key,
                         std::string& value) {
    return FirstString(configure, Chain(description, false), key, value);
}

bool ReadDialogDescription(const CProfileSet& configure, const std::string& section, const std::string& programName,
                           DIALOG_DESCRIPTION& description, std::vector<std::string>& problems) {
    // Reset first so nothing from an earlier description survives into this one.
    description = DIALOG_DESCRIPTION{};
    description.section = section;
    // An empty section name is never found; the look-ups below then fall through to the base or
    // DLG_COMMON.
    description.sectionFound = !section.empty() && configure.SectionExists(section.c_str());
    if (!description.sectionFound) problems.push_back("Dialog section [" + section + "] not found");

    std::string base;
    // BASE_ON is read only from the page's own section; a base's own BASE_ON is not followed.
    if (configure.GetString(section.c_str(), "BASE_ON", base)) {
        base = std::string(TrimBlanks(base));
        // A page based on itself has no base.
        if (!base.empty() && !text::EqualsNoCase(base, section)) description.baseOn = base;
        if (!description.baseOn.empty() && !configure.SectionExists(description.baseOn.c_str()))
            problems.push_back("BASE_ON section [" + description.baseOn + "] of [" + section + "] not found");
    }

    // Built after baseOn is settled so that the base takes part in every look-up below.
    const std::vector<std::string> lookChain = Chain(description, true);
    if (!FirstString(configure, lookChain, "CAPTION", description.caption)) description.caption = programName;
    FirstString(configure, lookChain, "BACK_BMP", description.backBitmap);
    description.backBitmap = std::string(TrimBlanks(description.backBitmap));
    unsigned long stretch = 0;
    // STRETCH_BACK_BMP only changes the default when found; any non-zero number turns stretching
    // on.
    if (FirstDword(configure, lookChain, "STRETCH_BACK_BMP", stretch)) description.stretchBackBitmap = stretch != 0;
    ReadRect(configure, description, problems);
    std::string position;
    if (FirstString(configure, lookChain, "DLG_POS_TYPE", position))
        description.positionType = PositionTypeFromText(position);

    unsigned long block = 0;
    if (configure.GetDword(section.c_str(), "BLOCK_CANCEL", &block)) description.blockCancel = block != 0;

    std::string itemType;
    if (GetPageOrBaseString(configure, description, "ITEM_TYPE", itemType))
        description.itemType = ItemTypeFromWords(itemType);

    // The return value is ReadObjects' result: true exactly when NUM_OF_OBJ was found.
    return ReadObjects(configure, description, problems);
}

}  // namespace setup::wizard
