#pragma once
// What the application builds once the run-time environment stands: the network printer
// object, the printer list, the item list, the system function table and the command
// interpreter, in the order they depend on each other (and are destroyed in reverse).
#include "app/net_printer_host.h"
#include "app/setup_app.h"
#include "commands/cmd_operator.h"
#include "items/item.h"
#include "network/net_printer.h"
#include "common/api_function.h"
#include "printers/my_printer.h"

#include <functional>

struct CSetupApp::Engine {
    Engine(CGlobal& global, std::function<void(bool)> hardwareWatcher)
        : global_(global),
          network(global),
          printers(global),
          items(global, &printers),
          commands(CommandContext{global, items, printers, api, nullptr, {}, std::move(hardwareWatcher), &network}),
          networkHost(commands) {
        api.Bind();
        network.SetHost(&networkHost);
        // The language is chosen before the engine exists; later choices reload through the hook.
        network.LoadNetworkMessages();
        global.SetLanguageTextsReader(&network);
    }
    ~Engine() { global_.SetLanguageTextsReader(nullptr); }
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    CGlobal& global_;
    CMyNetPrinter network;
    CMyPrinter printers;
    CItem items;
    CAPIFunction api;
    CCmdOperator commands;
    AppNetPrinterHost networkHost;
};
