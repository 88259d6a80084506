#pragma once
// The walk over what Setup can reach for one system and language: the start sections, the
// pages they list and open, the objects and fixed controls of each page, and every command
// those carry, command sections included. Each thing reached is checked once per walk.
#include "check_run.h"
#include "commands/cmd_info.h"

#include <deque>
#include <set>
#include <string>
#include <vector>

namespace setup_check {

struct WHERE {
    std::string file;
    int line = 0;
};

struct CONTROL_BOX {
    std::string section;
    WHERE where;
    int x = 0, y = 0, cx = 0, cy = 0;
};

class PageWalk {
public:
    explicit PageWalk(CheckRun& run) : run_(run) {}
    void Run();

    // Commands (command_checks.cpp). `lineParams` is the number of pieces a command-section
    // line carries (-1 for a record read from keys).
    void Command(const CMD_INFO& command, const WHERE& where, int lineParams, const std::string& page);
    void CommandSection(const std::string& name, const WHERE& where);
    void RegistrySection(const std::string& name);
    void CopyLines(const std::string& name);
    // A page request (CT_OPEN_DLG's text): false when no page section answers it.
    bool Page(const std::string& request, const WHERE& where, const char* code);

    WHERE At(SetKind kind, const std::string& section, const std::string& key = {}) const;

private:
    void StartSection(const std::string& name);
    void CheckPage(const std::string& section);
    // A window description: base, rectangle, picture, objects, fixed controls, page keys.
    void Description(const std::string& section, const std::string& page);
    bool BaseChain(const std::string& section, std::vector<std::string>& chain);
    void Objects(const std::string& section, const std::string& base, const std::string& page, bool hasRect, int width,
                 int height);

    // Objects and fixed controls (object_checks.cpp).
    void Object(const std::string& name, const WHERE& where, const std::string& page, std::vector<CONTROL_BOX>& boxes);
    // `key` is the description key that names the control (FIXED_NEXT, FIXED_RADIO_0 ...).
    void FixedControl(const std::string& key, const std::string& name, const WHERE& where, const std::string& page);
    void Tuple(SetKind kind, const std::string& section, const std::string& key, const std::string& raw, int count);
    void Colour(SetKind kind, const std::string& section, const std::string& key, const std::string& raw);
    void Font(const std::string& name, const WHERE& where);
    void Bitmap(const std::string& name, const WHERE& where);
    void MediumFile(const std::string& value, const WHERE& where, const std::string& what);
    void OsFilter(const std::string& list, const WHERE& where);
    void TextFit(const std::string& object, const std::string& text, const std::string& font, int cx, int cy,
                 bool wraps, const WHERE& where);

    CheckRun& run_;
    std::deque<std::string> pending_;
    std::set<std::string> pages_;      // folded page sections queued
    std::set<std::string> described_;  // folded descriptions checked
    std::set<std::string> objects_;    // folded objects checked
    std::set<std::string> commandSections_;
    std::vector<std::string> running_;  // command sections being walked (folded)
};

}  // namespace setup_check
