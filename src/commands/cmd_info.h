#pragma once
// The command record: a command type ("CT_...", compared without regard to case) and five
// text parameters; an unset parameter is the empty text. Records are copied whole, so a
// handler may run or post further commands without disturbing the record it was given.
// Platform-free.
#include <array>
#include <string>

struct CMD_INFO {
    // The fields hold any length; configuration values are at most 16383 characters.
    static constexpr std::size_t kFieldChars = 16383;
    static constexpr int kParamCount = 5;

    std::string type;
    std::array<std::string, kParamCount> params;

    // Param(1) .. Param(5); any other number gives an empty text.
    const std::string& Param(int number) const;
    void SetParam(int number, std::string text);
    bool Empty() const { return type.empty(); }
};

CMD_INFO MakeCommand(std::string type, std::string p1 = {}, std::string p2 = {}, std::string p3 = {},
                     std::string p4 = {}, std::string p5 = {});
