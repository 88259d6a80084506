/*
 * Walks the setup configuration from its fixed start sections through every page they lead to,
 * reporting missing sections, malformed values and misplaced controls, and marking each section it
 * touches as reached. Run seeds the walk from the start sections, common sections, the background
 * window and fixed windows. Page queues each page section once in pending_, keyed by folded name
 * in pages_, and Run drains that queue. CheckPage hands each page to Description, which follows
 * BASE_ON one level, finds the rectangle and background picture, then calls Objects and
 * FixedControl. described_ keeps a description from being walked twice.
 */
#include "page_walk.h"

#include "commands/command_line.h"
#include "profile/profile.h"
#include "wizard/object_keys.h"
#include "wizard/page_kind.h"
#include "wizard/page_request.h"

#include <algorithm>
#include <map>

namespace setup_check {
namespace {

// Start sections are resolved with FindVariant. Those that resolve to nothing are skipped without
// a report.
constexpr const char* kStartSections[] = {"INSTALL_START_INFO",      "REINST_START_INFO", "REINST_START_INFO_CD",
                                          "REINST_START_INFO_LOCAL", "UNINST_START_INFO", "DELETEALL_START_INFO"};
// Windows the application describes by fixed names.
constexpr const char* kFixedWindows[] = {"INIT_WINDOW", "CHANGE_LANG_WIN"};
// Keys of a page that name a control section like a fixed control does.
constexpr const char* kControlKeys[] = {"NORMAL_DESC", "ITEM_LIST", "PROGRESS_BAR", "COPY_FILE_NAME", "COPY_FILE_DESC"};

std::string Trim(const std::string& text) {
    return setup::commands::Trim(text, " \t");
}

// FIXED_ keys that hold a text or a number rather than a section.
bool IsFixedTextKey(const std::string& folded) {
    // A folded key containing MSG, ERROR or NOT_MACHED, or one longer than 5 characters that ends
    // in _INIT, holds text rather than a section name. FIXED_ERROR_MSG is text, while FIXED_NEXT
    // names a control section.
    return folded.find("MSG") != std::string::npos || folded.find("ERROR") != std::string::npos ||
           folded.find("NOT_MACHED") != std::string::npos || (folded.size() > 5 && folded.ends_with("_INIT"));
}

// The key is trimmed and folded first. After OBJ_ it needs 1 to 9 digits, which keeps stoul in
// range, and the round trip rejects leading zeros: "OBJ_7" gives 7, but "OBJ_07" is not an object
// key.
bool IsObjectKey(const std::string& key, unsigned long& number) {
    const std::string folded = FoldName(Trim(key));
    if (folded.size() < 5 || folded.compare(0, 4, "OBJ_") != 0) return false;
    const std::string digits = folded.substr(4);
    if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) return false;
    number = std::stoul(digits);
    return std::to_string(number) == digits;
}

}  // namespace

WHERE PageWalk::At(SetKind kind, const std::string& section, const std::string& key) const {
    const std::string& file = run_.FileOf(kind);
    // The line comes from the scanned file that holds sections of that kind.
    return WHERE{file, run_.files.Scan(file).LineOf(section, key)};
}

// The start sections run first so their DIALOGS lists fill the queue. Descriptions met while
// draining can queue further pages, so the loop runs until no new page appears.
void PageWalk::Run() {
    for (const char* name : kStartSections) StartSection(name);
    run_.Reach(SetKind::Configure, "DLG_COMMON");
    run_.Reach(SetKind::Configure, "CANCEL_DLG");
    run_.Reach(SetKind::Configure, "COMMON_MESSAGES");
    // One colour for every page of the run.
    std::string colour;
    if (run_.Raw(SetKind::Configure, "DLG_COMMON", "DLG_BACK_COLOR", colour))
        Colour(SetKind::Configure, "DLG_COMMON", "DLG_BACK_COLOR", colour);
    std::string background;
    if (run_.Raw(SetKind::Configure, "DLG_COMMON", "BACKGROUND_DLG", background) && !Trim(background).empty()) {
        background = Trim(background);
        if (!run_.SectionExists(SetKind::Configure, background))
            run_.sink.Report(At(SetKind::Configure, "DLG_COMMON", "BACKGROUND_DLG").file,
                             At(SetKind::Configure, "DLG_COMMON", "BACKGROUND_DLG").line, "SC201",
                             "background window [" + background + "] does not exist");
        else
            Description(background, {});
    }
    for (const char* name : kFixedWindows)
        if (run_.SectionExists(SetKind::Configure, name)) Description(name, {});
    while (!pending_.empty()) {
        const std::string page = pending_.front();
        pending_.pop_front();
        CheckPage(page);
    }
}

void PageWalk::StartSection(const std::string& name) {
    std::string section;
    // FindVariant picks the section actually used, and only that one is marked reached.
    if (!run_.FindVariant(SetKind::Configure, name, section)) return;
    run_.Reach(SetKind::Configure, section);
    std::string type, p1, p2, p3;
    run_.Value(SetKind::Configure, section, "CMD_TYPE", type);
    run_.Value(SetKind::Configure, section, "CMD_PARAM1", p1);
    run_.Value(SetKind::Configure, section, "CMD_PARAM2", p2);
    run_.Value(SetKind::Configure, section, "CMD_PARAM3", p3);
    if (!Trim(type).empty())
        Command(MakeCommand(Trim(type), p1, p2, p3), At(SetKind::Configure, section, "CMD_TYPE"), -1, {});
    // Each of these keys that has a non-empty value names a command section, checked with the
    // key's line.
    for (const char* key : {"START_CMD", "END_CMD", "INST_END_CMD", "UNINST_END_CMD", "REINST_END_CMD"}) {
        std::string value;
        if (run_.Value(SetKind::Configure, section, key, value) && !Trim(value).empty())
            CommandSection(Trim(value), At(SetKind::Configure, section, key));
    }
    std::string dialogs;
    if (!run_.Value(SetKind::Configure, section, "DIALOGS", dialogs) || Trim(dialogs).empty()) return;
    std::string list;
    const WHERE where = At(SetKind::Configure, section, "DIALOGS");
    if (!run_.FindVariant(SetKind::Configure, Trim(dialogs), list)) {
        run_.sink.Report(where.file, where.line, "SC201", "dialogs section [" + Trim(dialogs) + "] does not exist");
        return;
    }
    run_.Reach(SetKind::Configure, list);
    const ScannedFile& file = run_.files.Scan(run_.FileOf(SetKind::Configure));
    // Every key line of the dialogs list is a page request, reported with SC201 when its page is
    // missing.
    if (const SCANNED_SECTION* lines = file.FindSection(list))
        for (const SCANNED_LINE& line : lines->lines)
            Page(line.key, WHERE{run_.FileOf(SetKind::Configure), line.line}, "SC201");
}

// An empty parsed name gives false without a report. A missing page is reported with the caller's
// code. An existing page is queued only the first time, but gives true every time.
bool PageWalk::Page(const std::string& request, const WHERE& where, const char* code) {
    const setup::wizard::PAGE_REQUEST parsed = setup::wizard::ParsePageRequest(request);
    if (parsed.name.empty()) return false;
    std::string section;
    if (!run_.FindVariant(SetKind::Configure, parsed.name, section)) {
        run_.sink.Report(where.file, where.line, code, "page [" + parsed.name + "] does not exist");
        return false;
    }
    if (pages_.insert(FoldName(section)).second) pending_.push_back(section);
    return true;
}

void PageWalk::CheckPage(const std::string& section) {
    run_.Reach(SetKind::Configure, section);
    // A page with no page kind is still described, so its own sections are checked and reached.
    if (setup::wizard::PageKindOf(section) == setup::wizard::PageKind::kNone) {
        const WHERE where = At(SetKind::Configure, section);
        run_.sink.Report(
            where.file, where.line, "SC501",
            "page [" + section + "] names no page kind (NORMAL., CUSTOM., INSTALL. ...): it is never shown");
    }
    Description(section, section);
}

// chain restarts as [section] and grows by each existing base, every one marked reached. It stops
// at a missing, empty or self-naming BASE_ON. A cycle gives SC210 and false: A based on B and B
// based on A stops at [A, B]. A base that does not exist gives SC203 and true, with the chain
// ending before it.
bool PageWalk::BaseChain(const std::string& section, std::vector<std::string>& chain) {
    chain.assign(1, section);
    std::string current = section;
    for (;;) {
        std::string base;
        if (!run_.Raw(SetKind::Configure, current, "BASE_ON", base)) return true;
        base = Trim(base);
        if (base.empty() || FoldName(base) == FoldName(current)) return true;
        const WHERE where = At(SetKind::Configure, current, "BASE_ON");
        auto seen = [&base](const std::string& s) { return FoldName(s) == FoldName(base); };
        if (std::any_of(chain.begin(), chain.end(), seen)) {
            run_.sink.Report(where.file, where.line, "SC210",
                             "BASE_ON of [" + current + "] comes back to [" + base + "]");
            return false;
        }
        if (!run_.SectionExists(SetKind::Configure, base)) {
            run_.sink.Report(where.file, where.line, "SC203", "BASE_ON section [" + base + "] does not exist");
            return true;
        }
        run_.Reach(SetKind::Configure, base);
        chain.push_back(base);
        current = base;
    }
}

// Each section is described once, by folded name. The whole chain gets reached, but only the first
// base is used.
void PageWalk::Description(const std::string& section, const std::string& page) {
    if (!described_.insert(FoldName(section)).second) return;
    run_.Reach(SetKind::Configure, section);
    std::vector<std::string> chain;
    BaseChain(section, chain);
    // A description inherits one level only.
    const std::string base = chain.size() > 1 ? chain[1] : std::string();
    std::vector<std::string> look{section};
    if (!base.empty()) look.push_back(base);

    // Rectangle: the first DLG_RECT of page, base, DLG_COMMON.
    bool hasRect = false;
    int width = 0, height = 0;
    // DLG_COMMON joins the list only for the rectangle and the background picture. It is popped
    // before Objects and the key scan, which read page and base alone.
    look.push_back("DLG_COMMON");
    for (const std::string& s : look) {
        std::string raw;
        if (!run_.Raw(SetKind::Configure, s, "DLG_RECT", raw)) continue;
        PROFILE_RECT rect{};
        const bool numbers = setup::wizard::IsNumberTuple(raw, 4) &&
                             run_.Set(SetKind::Configure).GetControl(s.c_str(), "DLG_RECT", &rect);
        // A rectangle needs positive width and height of at most 16384 each.
        if (!numbers || rect.right <= rect.left || rect.bottom <= rect.top || rect.right - rect.left > 16384 ||
            rect.bottom - rect.top > 16384) {
            // An all-zero rectangle is passed over without a report, so the next section in the
            // list may give it.
            if (numbers && rect.left == 0 && rect.top == 0 && rect.right == 0 && rect.bottom == 0) continue;
            const WHERE where = At(SetKind::Configure, s, "DLG_RECT");
            run_.sink.Report(where.file, where.line, "SC504",
                             "DLG_RECT \"" + raw + "\" of [" + s + "] is not a rectangle");
            continue;
        }
        hasRect = true;
        width = rect.right - rect.left;
        height = rect.bottom - rect.top;
        break;
    }
    for (const std::string& s : look) {
        std::string picture;
        // The first section with a non-empty BACK_BMP decides the picture; later ones are not
        // checked.
        if (run_.Value(SetKind::Configure, s, "BACK_BMP", picture) && !Trim(picture).empty()) {
            Bitmap(Trim(picture), At(SetKind::Configure, s, "BACK_BMP"));
            break;
        }
    }
    look.pop_back();
    Objects(section, base, page, hasRect, width, height);

    // Keys of page and base that name further sections.
    for (const std::string& s : look) {
        for (const std::string& rawKey : run_.Keys(SetKind::Configure, s)) {
            const std::string key = Trim(rawKey);
            const std::string folded = FoldName(key);
            std::string value;
            if (!run_.Value(SetKind::Configure, s, key.c_str(), value)) continue;
            value = Trim(value);
            const WHERE where = At(SetKind::Configure, s, key);
            const bool controlKey = std::any_of(std::begin(kControlKeys), std::end(kControlKeys),
                                                [&folded](const char* k) { return folded == k; });
            // Values starting with '@' are skipped rather than treated as sections.
            if ((folded.rfind("FIXED_", 0) == 0 && !IsFixedTextKey(folded)) || controlKey) {
                if (value.empty() || value.front() == '@') continue;
                FixedControl(key, value, where, page);
            } else if (folded == "SEARCH_DLG") {
                if (!run_.SectionExists(SetKind::Configure, value))
                    run_.sink.Report(where.file, where.line, "SC203", "search window [" + value + "] does not exist");
                else
                    Description(value, {});
            } else if (folded == "SEARCH_AVI") {
                if (!run_.SectionExists(SetKind::Configure, value)) {
                    run_.sink.Report(where.file, where.line, "SC203",
                                     "search animation [" + value + "] does not exist");
                    continue;
                }
                run_.Reach(SetKind::Configure, value);
                // The clip is the file its NAME names.
                std::string clip;
                if (run_.Value(SetKind::Configure, value, "NAME", clip) && !Trim(clip).empty())
                    MediumFile(Trim(clip), At(SetKind::Configure, value, "NAME"), "animation");
            }
        }
    }
}

// NUM_OF_OBJ comes from the page, else from its base. Object numbers are merged from both, with
// the page winning for a number both list. Without a count, any listed object gives SC502 and
// nothing else is checked.
void PageWalk::Objects(const std::string& section, const std::string& base, const std::string& page, bool hasRect,
                       int width, int height) {
    std::vector<std::string> look{section};
    if (!base.empty()) look.push_back(base);
    unsigned long count = 0;
    std::string countSection;
    for (const std::string& s : look)
        if (run_.Set(SetKind::Configure).GetDword(s.c_str(), "NUM_OF_OBJ", &count)) {
            countSection = s;
            break;
        }
    // The object numbers each section lists, with the section that gives each.
    std::map<unsigned long, std::pair<std::string, std::string>> listed;  // number -> section, key
    for (const std::string& s : look)
        for (const std::string& key : run_.Keys(SetKind::Configure, s)) {
            unsigned long n = 0;
            if (IsObjectKey(key, n) && !listed.count(n)) listed[n] = {s, Trim(key)};
        }
    if (countSection.empty()) {
        if (!listed.empty()) {
            const WHERE where = At(SetKind::Configure, section);
            run_.sink.Report(where.file, where.line, "SC502",
                             "[" + section + "] lists objects but has no NUM_OF_OBJ: none is shown");
        }
        return;
    }
    const WHERE countAt = At(SetKind::Configure, countSection, "NUM_OF_OBJ");
    std::size_t present = 0;
    std::vector<CONTROL_BOX> boxes;
    // Only numbers 0 to count-1 are shown. With NUM_OF_OBJ 3 and OBJ_0, OBJ_1 and OBJ_3, OBJ_3 is
    // beyond the count and only 2 objects are present, which gives the short-page report. Empty
    // values are skipped without counting.
    for (const auto& [n, place] : listed) {
        const WHERE where = At(SetKind::Configure, place.first, place.second);
        if (n >= count) {
            run_.sink.Report(where.file, where.line, "SC502",
                             place.second + " is beyond NUM_OF_OBJ " + std::to_string(count) + ": not shown");
            continue;
        }
        std::string name;
        if (!run_.Value(SetKind::Configure, place.first, place.second.c_str(), name) || Trim(name).empty()) continue;
        ++present;
        Object(Trim(name), where, page, boxes);
    }
    // Counts above 100000 are reported as no count instead of as a short page.
    if (present < count && count <= 100000) {
        // Reported where the short page is: its own count, else its BASE_ON line.
        WHERE shortAt = countAt;
        // When the count comes from the base, the page's own BASE_ON line marks the report.
        if (countSection != section) shortAt = At(SetKind::Configure, section, "BASE_ON");
        run_.sink.Report(shortAt.file, shortAt.line, "SC502",
                         "[" + section + "] has NUM_OF_OBJ " + std::to_string(count) + " but lists " +
                             std::to_string(present) + " objects (OBJ_n are inherited from one BASE_ON level only)");
    } else if (count > 100000)
        run_.sink.Report(countAt.file, countAt.line, "SC502", "NUM_OF_OBJ " + std::to_string(count) + " is no count");

    for (const CONTROL_BOX& box : boxes) {
        // Boxes are tested only against a valid rectangle, and each must lie within 0..width and
        // 0..height.
        if (hasRect && (box.x < 0 || box.y < 0 || box.x + box.cx > width || box.y + box.cy > height))
            run_.sink.Report(box.where.file, box.where.line, "SC507",
                             "[" + box.section + "] at " + std::to_string(box.x) + "," + std::to_string(box.y) +
                                 " size " + std::to_string(box.cx) + "," + std::to_string(box.cy) +
                                 " leaves the page's " + std::to_string(width) + "x" + std::to_string(height) +
                                 " rectangle of [" + section + "]");
    }
    // Each pair is tested once, with strict comparisons so touching edges do not count. The later
    // box in list order carries the report.
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            const CONTROL_BOX& a = boxes[i];
            const CONTROL_BOX& b = boxes[j];
            if (a.x < b.x + b.cx && b.x < a.x + a.cx && a.y < b.y + b.cy && b.y < a.y + a.cy)
                run_.sink.Report(b.where.file, b.where.line, "SC508",
                                 "[" + b.section + "] overlaps [" + a.section + "] on page [" + section + "]");
        }
}

}  // namespace setup_check
