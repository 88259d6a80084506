// The dispatcher, command lines and command sections, and the helpers the handlers share.
#include "commands/cmd_operator.h"

#include "commands/command_line.h"
#include "commands/command_number.h"
#include "commands/section_filter.h"
#include "commands/wizard_host.h"
#include "common/ansi_text.h"
#include "common/log.h"
#include "environment/global.h"
#include "environment/wait_cursor.h"

#include <windows.h>

#include <memory>

using setup::commands::ParseCommandLine;

CCmdOperator::CCmdOperator(const CommandContext& context) : context_(context) {}

// The wait cursor lasts for the whole call, handler included, so a section run through CT_COMMAND
// keeps it until its last line ends.
bool CCmdOperator::RunCommand(const CMD_INFO* record) {
    WaitCursor busy;
    if (record == nullptr) {
        LogWrite("Command Structure is invalid");
        return false;
    }
    // The handler works on its own copy: it may run or post commands that reuse the caller's.
    const CMD_INFO command = *record;
    // Logged before the table lookup, so a type that turns out unknown still leaves its five
    // parameters in the log.
    LogWrite("Call Command : Type = %s, Param1=%s,Param2=%s,Param3=%s,Param4=%s,Param5=%s", command.type.c_str(),
             command.Param(1).c_str(), command.Param(2).c_str(), command.Param(3).c_str(), command.Param(4).c_str(),
             command.Param(5).c_str());
    const CommandEntry* entry = FindCommand(command.type);
    if (entry == nullptr) {
        // Not an error, but a misspelt type in a configuration must not pass unseen.
        LogWrite("Unknown command type [%s]: nothing run", command.type.c_str());
        return true;
    }
    // Parameter problems are only logged: the handler runs even with a required parameter empty,
    // and must cope with that itself.
    CheckParameters(*entry, command);
    return (this->*entry->handler)(command);
}

// Two passes over the record: first the required parameters that are empty, then the set
// parameters past usedParams. For CT_CHECK_ITEM (2 required, 2 used) with Param1 "a", Param2 empty
// and Param3 "x", it logs one line for Param2 and one for Param3 [x].
void CCmdOperator::CheckParameters(const CommandEntry& entry, const CMD_INFO& command) {
    for (int n = 1; n <= entry.requiredParams; ++n) {
        if (command.Param(n).empty())
            LogWrite("Command %s needs %d parameter(s): Param%d is empty", entry.name, entry.requiredParams, n);
    }
    for (int n = entry.usedParams + 1; n <= CMD_INFO::kParamCount; ++n) {
        if (!command.Param(n).empty())
            LogWrite("Command %s takes %d parameter(s): Param%d [%s] is not used", entry.name, entry.usedParams, n,
                     command.Param(n).c_str());
    }
}

// A linear, case-insensitive scan, so "ct_open_dlg" finds CT_OPEN_DLG. The pointer returned points
// into the static table and stays valid for the life of the program.
const CCmdOperator::CommandEntry* CCmdOperator::FindCommand(const std::string& type) const {
    if (type.empty()) return nullptr;
    for (const CommandEntry& entry : Table()) {
        if (setup::text::EqualsNoCase(type, entry.name)) return &entry;
    }
    return nullptr;
}

// The count is used only for the warning: the record parsed above runs whatever the count, through
// RunCommand and its checks.
bool CCmdOperator::RunCommandLine(const std::string& line) {
    CMD_INFO record = ParseCommandLine(line);
    std::size_t pieces = setup::commands::CountLineParameters(line);
    if (pieces > setup::commands::kLineParamCount)
        LogWrite("Command line [%s] has %u parameters: only the first %u are used", line.c_str(),
                 static_cast<unsigned>(pieces), static_cast<unsigned>(setup::commands::kLineParamCount));
    return RunCommand(record);
}

// The configure set is read when configureFirst is set and that set has the section; otherwise the
// command set is read. Returns false, with lines empty, for a null or empty name, a section the
// chosen set lacks, or a list that no buffer size holds.
bool CCmdOperator::ReadSectionLines(const char* section, bool configureFirst, std::vector<std::string>& lines) const {
    lines.clear();
    if (section == nullptr || *section == '\0') return false;
    CProfileSet* set = &context_.global.CommandSet();
    if (configureFirst && context_.global.ConfigureSet().SectionExists(section)) set = &context_.global.ConfigureSet();
    if (!set->SectionExists(section)) return false;
    // Expanded values may outgrow the raw section; grow until the whole list fits.
    for (unsigned long size = 64 * 1024; size <= 16ul * 1024 * 1024; size *= 4) {
        std::unique_ptr<char[]> buffer(new char[size]);
        buffer[0] = buffer[1] = '\0';
        if (set->GetAllKey(section, buffer.get(), size)) {
            lines = setup::commands::SplitNulList(buffer.get(), size);
            for (std::string& line : lines) setup::commands::RestoreBackslashPairs(line);
            return true;
        }
    }
    return false;
}

// Refused (false) for an empty name, for a name already running (compared without case), at 16
// nested sections, or for an unreadable section. With A running CT_COMMAND B and B running
// CT_COMMAND A, the inner call finds A in [A, B] and stops.
bool CCmdOperator::CommandSection(const CMD_INFO& record) {
    const std::string& section = record.Param(1);
    if (section.empty()) return false;
    for (const std::string& running : activeSections_) {
        if (setup::text::EqualsNoCase(running, section)) {
            LogWrite("Command section [%s] runs itself (through [%s]): not run again", section.c_str(),
                     activeSections_.front().c_str());
            return false;
        }
    }
    if (static_cast<int>(activeSections_.size()) >= kMaxSectionDepth) {
        LogWrite("Command section [%s] nested more than %d deep: not run", section.c_str(), kMaxSectionDepth);
        return false;
    }
    std::vector<std::string> lines;
    if (!ReadSectionLines(section.c_str(), true, lines)) return false;
    // Pushed only after the read succeeds, so every refusal above returns with nothing to pop.
    // Nested CT_COMMAND lines see this name while its lines run.
    activeSections_.push_back(section);
    // A failing line does not stop the section.
    for (const std::string& line : lines) RunCommandLine(line);
    activeSections_.pop_back();
    return true;
}

// Text that IsCommandTarget accepts runs as a command line; anything else is taken as a page name
// and opened through CT_OPEN_DLG.
bool CCmdOperator::RunTarget(const std::string& target) {
    if (setup::commands::IsCommandTarget(target)) return RunCommandLine(target);
    return OpenDialog(MakeCommand("CT_OPEN_DLG", target));
}

// A key missing from the command set becomes nullopt rather than an empty string, so
// SectionApplies can tell an absent filter from an empty one. It judges the filter against the OS
// define and language abbreviation texts.
bool CCmdOperator::IsSectionSupported(const std::string& section) const {
    const CProfileSet& set = context_.global.CommandSet();
    auto read = [&](const char* key) -> std::optional<std::string> {
        std::string value;
        if (!set.GetString(section.c_str(), key, value)) return std::nullopt;
        return value;
    };
    setup::commands::SECTION_FILTER filter{read("SUPPORTED_OS"), read("UNSUPPORTED_OS"), read("SUPPORTED_LANG"),
                                           read("UNSUPPORTED_LANG")};
    return setup::commands::SectionApplies(filter, context_.global.OsDefineText(),
                                           context_.global.LanguageAbbrText());
}

// Resets to kCancelResumeExit first, so a missing key undoes an earlier SetCancelType. A present
// value is trimmed and mapped by CancelTypeOfWord.
void CCmdOperator::ReadCancelType() {
    std::string value;
    cancelType_ = kCancelResumeExit;
    if (context_.global.ConfigureSet().GetString("DLG_COMMON", "CANCEL_TYPE", value)) {
        cancelType_ = setup::commands::CancelTypeOfWord(setup::commands::Trim(value));
    }
}

HWND CCmdOperator::ShellOwner() const {
    return context_.wizard ? context_.wizard->MainWindow() : nullptr;
}

// With a wizard, the box's answer is returned and silentAnswer is ignored.
int CCmdOperator::AskUser(const std::string& text, unsigned long style, int silentAnswer) {
    if (context_.wizard) return context_.wizard->AskMessage(text, {}, style);
    LogWrite("Message (no window to ask, answered %d): %s", silentAnswer, text.c_str());
    return silentAnswer;
}

void CCmdOperator::NoteWithoutWizard(const CMD_INFO& record) const {
    LogWrite("No wizard window: %s [%s] dropped", record.type.c_str(), record.Param(1).c_str());
}

// Each window is changed only when the wizard reports one.
void CCmdOperator::EnableWizard(bool enable) const {
    if (context_.wizard == nullptr) return;
    if (HWND main = context_.wizard->MainWindow()) EnableWindow(main, enable);
    if (HWND second = context_.wizard->SecondWindow()) EnableWindow(second, enable);
}

std::string CCmdOperator::ManufacturerAndModel() const {
    return context_.global.Manufacturer() + context_.global.Model();
}

// Connected means at least one connected device port.
bool CCmdOperator::DeviceConnected() const { return context_.global.ConnectedDevicePorts() > 0; }
