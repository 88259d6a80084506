// The item model's text rules over arbitrary bytes: the INF class reader (ANSI, UTF-16, any
// mark), parameter gathering and the option rewriting. Nothing may crash or overrun, and the
// results keep their stated limits.
#include "common/ansi_text.h"
#include "items/inf_class.h"
#include "items/item_text.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

// Both the UTF-16 and ANSI paths of the class reader get inputs, because odd sizes run under code
// page 932 and even sizes under code page 0.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace setup::items;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    setup::text::UseCodePage(size % 2 ? 932 : 0);

    std::string infClass;
    // The raw bytes, which need no terminating NUL, are the whole INF text, and the class found
    // must stay within kInfClassLimit.
    ParseInfClass(input.data(), input.size(), infClass);
    if (infClass.size() > kInfClassLimit) std::abort();

    std::vector<std::string> lines;
    std::size_t start = 0;
    // Because the loop runs while start is at most the input size, a trailing newline adds one
    // last empty line and empty input gives one empty line; "a\nb\n" yields "a", "b" and "".
    while (start <= input.size()) {
        std::size_t end = input.find('\n', start);
        if (end == std::string_view::npos) end = input.size();
        lines.push_back(RestoreEscapedBreaks(input.substr(start, end - start)));
        start = end + 1;
    }
    ITEM_DATA item;
    GatherParameters(lines, item);
    if (item.installParams.size() > kItemTextLimit) std::abort();

    const std::string_view head = input.substr(0, input.size() / 2);
    const std::string_view tail = input.substr(input.size() / 2);
    // The value size % 3 - 1 gives -1, 0 or 1 as the second argument, and the option text built
    // must fit in 64 bytes.
    std::string printer = AppendPrinterOption(head, static_cast<long>(size % 3) - 1, tail, 64);
    if (printer.size() > 64) std::abort();
    ReplacePortOption(head, tail, 128);
    RemoveOption(input, tail.substr(0, 2));
    ReplaceAll(head, tail.substr(0, 3), "$DEST_INF$");
    SubstituteInfTemplate(input, head, tail);
    DefaultStartIn(input);
    DeviceIdMatches(input, head, tail, "PCL");
    ListsPlatform(input, "0X00020601");
    DecodeCheckWord(input, nullptr);
    // The input is cut to a limit of 7 and must come back no longer than that.
    if (CutToLimit(std::string(input), 7).size() > 7) std::abort();
    return 0;
}
