#pragma once
// What the network printer object asks of the running program, answered by the command
// interpreter and, when there is one, the wizard window (a silent run has none: messages are
// logged and questions get their default answer).
#include "network/net_printer.h"

class CCmdOperator;

class AppNetPrinterHost : public NetPrinterHost {
public:
    explicit AppNetPrinterHost(CCmdOperator& commands) : commands_(commands) {}
    int ShowSystemMessage(const std::string& text, const std::string& caption, unsigned long style) override;
    void RunCopySection(const std::string& section) override;
    HWND OwnerWindow() const override;

private:
    CCmdOperator& commands_;
};
