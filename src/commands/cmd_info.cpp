/*
 * Parameters are addressed from 1 to kParamCount but stored from 0. A read out of that range gives
 * a shared empty text, and a write out of that range does nothing.
 */
#include "commands/cmd_info.h"

#include <utility>

namespace {
const std::string kNoParam;
}

const std::string& CMD_INFO::Param(int number) const {
    if (number < 1 || number > kParamCount) return kNoParam;
    return params[static_cast<std::size_t>(number - 1)];
}

void CMD_INFO::SetParam(int number, std::string text) {
    if (number < 1 || number > kParamCount) return;
    params[static_cast<std::size_t>(number - 1)] = std::move(text);
}

CMD_INFO MakeCommand(std::string type, std::string p1, std::string p2, std::string p3, std::string p4,
                     std::string p5) {
    CMD_INFO record;
    record.type = std::move(type);
    record.params = {std::move(p1), std::move(p2), std::move(p3), std::move(p4), std::move(p5)};
    return record;
}
