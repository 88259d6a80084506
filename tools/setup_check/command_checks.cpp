// Commands: their types, parameter counts, and what their parameters name.
#include "command_table.h"
#include "commands/command_line.h"
#include "commands/command_number.h"
#include "commands/file_section.h"
#include "commands/registry_section.h"
#include "common/ansi_text.h"
#include "page_walk.h"
#include "wizard/page_request.h"

#include <algorithm>

namespace setup_check {
namespace {

std::string Trim(const std::string& text) {
    return setup::commands::Trim(text, " \t");
}

// Gives the number of the last non-blank parameter, not the count of non-blank ones: with only
// parameter 2 filled the result is 2, because a blank first parameter still holds its place.
int GivenParameters(const CMD_INFO& command) {
    int given = 0;
    for (int n = 1; n <= CMD_INFO::kParamCount; ++n)
        if (!Trim(command.Param(n)).empty()) given = n;
    return given;
}

// When the text contains 0X in any case, every 0X is removed and the rest must be hex digits:
// "0x1F" passes, "0x" leaves nothing and fails, and "-0x10" keeps its '-' and fails. Otherwise one
// optional sign followed by decimal digits is required, so "+" alone fails.
bool IsNumberText(std::string text) {
    text = Trim(text);
    if (text.empty()) return false;
    std::string upper = text;
    setup::text::UpperInPlace(upper);
    if (upper.find("0X") != std::string::npos) {
        std::string digits;
        std::size_t at = 0, found;
        while ((found = upper.find("0X", at)) != std::string::npos) {
            digits += upper.substr(at, found - at);
            at = found + 2;
        }
        digits += upper.substr(at);
        return !digits.empty() && digits.find_first_not_of("0123456789ABCDEF") == std::string::npos;
    }
    std::size_t at = (text[0] == '-' || text[0] == '+') ? 1 : 0;
    return at < text.size() && text.find_first_not_of("0123456789", at) == std::string::npos;
}

}  // namespace

void PageWalk::Command(const CMD_INFO& command, const WHERE& where, int lineParams, const std::string& page) {
    const std::string type = Trim(command.type);
    // A blank type is not checked at all.
    if (type.empty()) return;
    const COMMAND_INFO* info = FindCommand(type);
    if (!info) {
        run_.sink.Report(where.file, where.line, "SC301", "command type " + type + " is unknown: Setup runs nothing");
        return;
    }
    // lineParams is negative for a command given as a CMD_INFO, and otherwise is the parameter
    // count of the parsed line. For such a line only three parameters count toward the needed
    // ones. With 5 given to a command needing 4 and using 5, usable is 3, so SC302 fires and the
    // three-parameter note below fires too.
    const int given = lineParams >= 0 ? lineParams : GivenParameters(command);
    const int usable = lineParams >= 0 ? std::min(given, 3) : given;
    if (usable < info->needed)
        run_.sink.Report(where.file, where.line, "SC302",
                         std::string(info->type) + " needs " + std::to_string(info->needed) + " parameter(s), has " +
                             std::to_string(usable));
    if (given > info->used)
        run_.sink.Report(where.file, where.line, "SC303",
                         std::string(info->type) + " uses " + std::to_string(info->used) + " parameter(s), has " +
                             std::to_string(given));
    if (lineParams >= 0 && given > 3 && info->used > 3)
        run_.sink.Report(where.file, where.line, "SC303", "a command-section line passes only three parameters");

    // Only the first two parameters have a meaning to check; later ones are only counted above.
    const ParamMeaning meanings[2] = {info->first, info->second};
    for (int n = 1; n <= 2; ++n) {
        const std::string param = Trim(command.Param(n));
        if (param.empty()) continue;
        switch (meanings[n - 1]) {
            case ParamMeaning::Text:
                break;
            case ParamMeaning::Page: {
                const setup::wizard::PAGE_REQUEST request = setup::wizard::ParsePageRequest(param);
                // The self-opening report needs Page to return true, a page being walked, and the
                // type CT_OPEN_DLG; names are compared after FoldName.
                if (Page(param, where, "SC305") && !page.empty() && FoldName(request.name) == FoldName(page) &&
                    setup::text::EqualsNoCase(type, "CT_OPEN_DLG"))
                    run_.sink.Report(where.file, where.line, "SC212",
                                     "page [" + page + "] opens itself as its next page");
                break;
            }
            case ParamMeaning::Target:
                // A target that is itself a command line is checked recursively as a command, with
                // its own line parameter count and the same page; otherwise it names a page.
                if (setup::commands::IsCommandTarget(param)) {
                    Command(setup::commands::ParseCommandLine(param), where,
                            static_cast<int>(setup::commands::CountLineParameters(param)), page);
                } else {
                    Page(param, where, "SC305");
                }
                break;
            case ParamMeaning::CommandSection:
                CommandSection(param, where);
                break;
            case ParamMeaning::RegistrySection:
            case ParamMeaning::CopySection:
            case ParamMeaning::DeleteSection:
                // Without a command file or the section, the section is not marked reached and its
                // contents are not read; delete sections are only reached, never inspected.
                if (run_.FileOf(SetKind::Command).empty() || !run_.SectionExists(SetKind::Command, param)) {
                    run_.sink.Report(where.file, where.line, "SC205",
                                     std::string(info->type) + " section [" + param + "] is not in the command file");
                    break;
                }
                run_.Reach(SetKind::Command, param);
                if (meanings[n - 1] == ParamMeaning::RegistrySection) RegistrySection(param);
                if (meanings[n - 1] == ParamMeaning::CopySection) CopyLines(param);
                break;
            case ParamMeaning::Number:
                if (!IsNumberText(param))
                    run_.sink.Report(where.file, where.line, "SC304",
                                     std::string(info->type) + " parameter \"" + param + "\" is not a number");
                break;
            case ParamMeaning::SetupTypeWord:
                if (setup::commands::SetupTypeOfWord(param) == 0)
                    run_.sink.Report(where.file, where.line, "SC306",
                                     "setup type \"" + param + "\" is none of INSTALL, UNINST, REINST");
                break;
        }
    }
}

void PageWalk::RegistrySection(const std::string& name) {
    const std::string& file = run_.FileOf(SetKind::Command);
    std::string keyName;
    // KEYNAME is read fully expanded; a missing or blank one is reported at the section's line.
    if (!run_.Value(SetKind::Command, name, "KEYNAME", keyName) || Trim(keyName).empty()) {
        const WHERE at = At(SetKind::Command, name);
        run_.sink.Report(at.file, at.line, "SC307",
                         "registry section [" + name + "] has no KEYNAME: the command fails");
    }
    // Called only after SectionExists found this section in the command set.
    const SCANNED_SECTION* section = run_.files.Scan(file).FindSection(name);
    for (const SCANNED_LINE& line : section->lines) {
        // VALUE lines are read from the scan as written, without macro expansion, unlike KEYNAME
        // above.
        if (!setup::text::EqualsNoCase(line.key, "VALUE")) continue;
        const setup::commands::REG_VALUE_LINE value = setup::commands::ParseRegValueLine(line.value);
        if (value.name.empty())
            run_.sink.Report(file, line.line, "SC308", "VALUE line without a value name: Setup writes nothing for it");
        else if (setup::commands::IsDwordType(value.type) && !IsNumberText(value.data))
            run_.sink.Report(file, line.line, "SC304", "REG_DWORD data \"" + value.data + "\" is not a number");
    }
}

void PageWalk::CopyLines(const std::string& name) {
    const std::string& file = run_.FileOf(SetKind::Command);
    const SCANNED_SECTION* section = run_.files.Scan(file).FindSection(name);
    for (const SCANNED_LINE& line : section->lines) {
        // Key and value are joined again so the whole line is expanded and parsed as one copy
        // line; lines of kind none or with no source are skipped.
        const std::string text = run_.environment.ExpandMacros(line.key + " = " + line.value, 0, {}, {});
        const setup::commands::COPY_LINE copy = setup::commands::ParseCopyLine(text);
        if (copy.kind != setup::commands::FileLineKind::kNone && !copy.source.empty())
            MediumFile(copy.source, WHERE{file, line.line},
                       copy.kind == setup::commands::FileLineKind::kFile ? "file" : "folder");
    }
}

void PageWalk::CommandSection(const std::string& name, const WHERE& where) {
    const std::string folded = FoldName(name);
    // A name already on the running_ stack is a cycle. This test runs before the walked-once test,
    // so a section that calls itself is reported even though it is already recorded.
    if (std::find(running_.begin(), running_.end(), folded) != running_.end()) {
        run_.sink.Report(where.file, where.line, "SC211", "command section [" + name + "] runs itself");
        return;
    }
    // The configure set is searched first, so a name present in both files is walked from the
    // configure file.
    SetKind kind = SetKind::Configure;
    if (!run_.SectionExists(SetKind::Configure, name)) {
        kind = SetKind::Command;
        if (run_.FileOf(kind).empty() || !run_.SectionExists(kind, name)) {
            run_.sink.Report(where.file, where.line, "SC205", "command section [" + name + "] does not exist");
            return;
        }
    }
    // The section is marked reached on every call, even when it was walked before.
    run_.Reach(kind, name);
    if (!commandSections_.insert(folded).second) return;
    running_.push_back(folded);
    const std::string& file = run_.FileOf(kind);
    const ScannedFile& scanned = run_.files.Scan(file);
    if (const SCANNED_SECTION* section = scanned.FindSection(name)) {
        for (const SCANNED_LINE& line : section->lines) {
            // A line with no value is a bare command. The page is passed empty, so the
            // self-opening check never applies inside a command section.
            const std::string text = line.hasValue ? line.key + " = " + line.value : line.key;
            const std::string expanded = run_.environment.ExpandMacros(text, 0, {}, {});
            Command(setup::commands::ParseCommandLine(expanded), WHERE{file, line.line},
                    static_cast<int>(setup::commands::CountLineParameters(expanded)), {});
        }
    }
    // The name is popped only after all lines are walked, so a later sibling call to the same
    // section is not taken for a cycle; the walked-once set then stops that call.
    running_.pop_back();
    // Walked once per walk; a later call from inside the same section is still a cycle.
    commandSections_.insert(folded);
}

}  // namespace setup_check
