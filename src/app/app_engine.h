#pragma once
// What the application builds once the run-time environment stands: the printer list, the
// item list, the system function table and the command interpreter, in the order they depend
// on each other (and are destroyed in reverse).
#include "app/setup_app.h"
#include "commands/cmd_operator.h"
#include "items/item.h"
#include "common/api_function.h"
#include "printers/my_printer.h"

#include <functional>

struct CSetupApp::Engine {
    Engine(CGlobal& global, std::function<void(bool)> hardwareWatcher)
        : printers(global),
          items(global, &printers),
          commands(CommandContext{global, items, printers, api, nullptr, {}, std::move(hardwareWatcher)}) {
        api.Bind();
    }

    CMyPrinter printers;
    CItem items;
    CAPIFunction api;
    CCmdOperator commands;
};
