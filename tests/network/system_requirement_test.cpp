// The system requirement check against a scratch medium: which section counts, which systems
// are refused, and that a failed check shows exactly one message through the caller's sink.
#include "environment/medium_fixture.h"
#include "network/system_requirement.h"
#include "support/wait_until.h"

namespace {

// Each call of Check writes the medium and builds a CGlobal and a CSystemRequirement of its own,
// so the rows of a table share no state.
class SystemRequirementTest : public MediumTest {
protected:
    // A Windows 7 machine: platform key 0X00020601, OS define W7.
    bool Check(const std::string& section, std::vector<std::string>& messages) {
        // The OS_DEFINE mapping always comes first and the case's section follows it; an empty
        // section leaves only the mapping.
        WriteMedium("[OS_DEFINE]\n0X00020601 = W7\n" + section);
        CGlobal global(FactsFor(2, 6, 1, 1, false));
        // If Initialise fails, Check returns false and records no message, so a row that expects a
        // pass fails.
        if (!global.Initialise(ProgramPath())) return false;
        // The sink joins caption and text as "caption: text", which is why every expected message
        // begins with the program name, as in "EnvTest Program: No W7 here".
        CSystemRequirement requirement(global, [&](const std::string& text, const std::string& caption) {
            messages.push_back(caption + ": " + text);
        });
        return requirement.CheckSystem(true);
    }
};

// One table row: the trace name, the text appended after OS_DEFINE, the expected result of
// CheckSystem, and the single message expected.
struct Case {
    const char* name;
    const char* section;
    bool passes;
    const char* message;  // null: none shown
};

TEST_F(SystemRequirementTest, SystemsAndMessages) {
    const Case cases[] = {
        {"no section: everything passes", "", true, nullptr},
        {"a section whose name only contains the word counts, but its keys are not read",
         "[MY_SYSTEM_REQUIREMENT_X]\nUNSUPPORTED_OS = W7\n", true, nullptr},
        {"the running system listed (trimmed, any case)", "[SYSTEM_REQUIREMENT]\nUNSUPPORTED_OS = \" ME, w7\"\n"
         "MSG_NOT_SUPPORTED_OS = No W7 here\n", false, "EnvTest Program: No W7 here"},
        {"blanks separate too; the default text", "[SYSTEM_REQUIREMENT]\nUNSUPPORTED_OS = XP W7\n", false,
         "EnvTest Program: This Windows Version is not supported.\r\nThe Setup program will be terminated."},
        {"other systems only", "[SYSTEM_REQUIREMENT]\nUNSUPPORTED_OS = ME, 98, W7_64\n", true, nullptr},
        // Without the utility module the free space is unknown, which counts as enough, and
        // USB counts as available.
        {"free space unknown", "[SYSTEM_REQUIREMENT]\nFREE_SPACE = 500\n", true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> messages;
        EXPECT_EQ(c.passes, Check(c.section, messages));
        // ASSERT_EQ returns from the whole test, so a wrong message count also skips the rows
        // after it.
        if (c.message) {
            ASSERT_EQ(1u, messages.size());
            EXPECT_EQ(c.message, messages[0]);
        } else {
            EXPECT_TRUE(messages.empty());
        }
    }
}

// Without a sink the message is the system's box: no owner, the program name as caption, OK
// only. A watcher answers it as a person would.
struct BOX_SEEN {
    // Each field starts at the value that fails the test's expectations, so a box that is never
    // found or never inspected cannot pass by default.
    std::string caption;
    bool found = false;
    bool owned = true;
    bool hasOk = false;
    bool hasCancel = true;
    std::string text;
};

// EnumWindows callback: it passes over windows of other processes, hidden windows and windows with
// any other caption. On the first match it records the owner, the buttons and the text, presses
// OK, and returns FALSE to end the enumeration.
BOOL CALLBACK FindBox(HWND window, LPARAM lParam) {
    auto* seen = reinterpret_cast<BOX_SEEN*>(lParam);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    char caption[256] = {};
    GetWindowTextA(window, caption, sizeof(caption));
    if (process != GetCurrentProcessId() || !IsWindowVisible(window) || seen->caption != caption) return TRUE;
    seen->found = true;
    seen->owned = GetWindow(window, GW_OWNER) != nullptr;
    seen->hasOk = GetDlgItem(window, IDOK) != nullptr;
    // Cancel counts only if the control both exists and is visible.
    seen->hasCancel = GetDlgItem(window, IDCANCEL) != nullptr && IsWindowVisible(GetDlgItem(window, IDCANCEL));
    char text[512] = {};
    GetDlgItemTextA(window, 0xFFFF, text, sizeof(text));
    seen->text = text;
    // Posting queues the OK press for the box's own thread and returns at once, so the watcher
    // does not wait on the box.
    PostMessageA(window, WM_COMMAND, IDOK, 0);
    return FALSE;
}

// Watcher thread: it repeats the window search through WaitUntil until FindBox reports a match or
// WaitUntil gives up.
DWORD WINAPI AnswerBox(void* argument) {
    auto* seen = static_cast<BOX_SEEN*>(argument);
    test_support::WaitUntil(
        [&] {
            EnumWindows(&FindBox, reinterpret_cast<LPARAM>(seen));
            return static_cast<bool>(seen->found);
        },
        test_support::kPatientMs, 100);
    return 0;
}

TEST_F(SystemRequirementTest, WithoutASinkTheSystemBoxWithoutOwnerShowsIt) {
    WriteMedium("[OS_DEFINE]\n0X00020601 = W7\n[SYSTEM_REQUIREMENT]\nUNSUPPORTED_OS = W7\n"
                "MSG_NOT_SUPPORTED_OS = No W7 here\n");
    CGlobal global(FactsFor(2, 6, 1, 1, false));
    ASSERT_TRUE(global.Initialise(ProgramPath()));
    BOX_SEEN seen;
    seen.caption = global.ProgramName();
    // The watcher starts before CheckSystem because CheckSystem shows the box on this thread, and
    // the watcher is what closes it.
    HANDLE watcher = CreateThread(nullptr, 0, &AnswerBox, &seen, 0, nullptr);
    ASSERT_NE(watcher, nullptr);
    CSystemRequirement requirement(global);
    EXPECT_FALSE(requirement.CheckSystem(false));
    // The wait gives the watcher time to finish writing `seen` before the checks read it.
    WaitForSingleObject(watcher, 15000);
    CloseHandle(watcher);
    ASSERT_TRUE(seen.found);
    EXPECT_FALSE(seen.owned);
    EXPECT_TRUE(seen.hasOk);
    EXPECT_FALSE(seen.hasCancel);
    EXPECT_EQ(seen.text, "No W7 here");
}

TEST_F(SystemRequirementTest, SectionValues) {
    // FREE_SPACE in hex form reads as 32. $OS_DIR$ yields Win7, the value [OS_DIR] holds under W7,
    // which is the define mapped from the platform key.
    WriteMedium("[SYSTEM_REQUIREMENT]\nFREE_SPACE = 0x20\nUNSUPPORTED_OS = $OS_DIR$\n[OS_DIR]\nW7 = Win7\n"
                "[OS_DEFINE]\n0X00020601 = W7\n");
    CGlobal global(FactsFor(2, 6, 1, 1, false));
    ASSERT_TRUE(global.Initialise(ProgramPath()));
    // An empty sink, so that nothing is shown while only the values are read.
    CSystemRequirement requirement(global, [](const std::string&, const std::string&) {});
    EXPECT_TRUE(requirement.Present());
    EXPECT_EQ(32u, requirement.FreeSpaceMb());
    EXPECT_EQ("Win7", requirement.UnsupportedOs());  // read with macro expansion
}

}  // namespace
