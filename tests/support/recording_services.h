#pragma once
// A WizardServices fake for page and object tests: answers with the window the test gives and
// records everything a page asks of the wizard. Every page test's fake is this one, so a new
// WizardServices call gets its recording here.
#include "commands/cmd_info.h"
#include "wizard/page_context.h"

#include <windows.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace test_support {

class RecordingServices : public WizardServices {
public:
    HWND WizardWindow() const override { return wizard; }
    HWND BackgroundWindow() const override { return nullptr; }
    bool Silent() const override { return false; }
    bool RunCommand(const CMD_INFO& command) override {
        run.push_back(command);
        if (onRun) onRun(command);
        return true;
    }
    void PostCommand(const CMD_INFO& command) override { posted.push_back(command); }
    void PostWizardMessage(UINT message, WPARAM wParam) override { messages.push_back({message, wParam}); }
    void RunEndCommand() override { ++endCommands; }
    void SetCloseBlocked(bool blocked) override { closeBlocked.push_back(blocked); }
    CMyDialog* CurrentPage() override { return current; }
    void KeepHardwareWizardInFront() override { ++hardwareWizardInFront; }
    void CountItemResult(bool success) override { itemResults.push_back(success); }

    // The types of the commands run, in order.
    std::vector<std::string> RunTypes() const {
        std::vector<std::string> types;
        for (const CMD_INFO& c : run) types.push_back(c.type);
        return types;
    }

    HWND wizard = nullptr;
    CMyDialog* current = nullptr;
    std::vector<CMD_INFO> run;
    std::vector<CMD_INFO> posted;
    std::vector<std::pair<UINT, WPARAM>> messages;  // message, wParam
    std::vector<bool> closeBlocked;
    int endCommands = 0;
    int hardwareWizardInFront = 0;
    std::vector<bool> itemResults;
    std::function<void(const CMD_INFO&)> onRun;
};

}  // namespace test_support
