// Arbitrary bytes as a configure file: every page description read from it keeps its
// promises (a usable rectangle or none, objects only as numbered keys list them, the own mark
// only with a rectangle), whatever the counts, rectangles and bases say.
#include "environment/profile_set.h"
#include "wizard/dialog_description.h"
#include "wizard/fixed_control.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

void Check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "description check failed: %s\n", what);
    std::abort();
}

const std::string& ScratchFile() {
    static const std::string path = "/tmp/dialog_description_fuzz-" + std::to_string(getpid()) + ".kxi";
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& path = ScratchFile();
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    CProfileSet set;
    set.Open(path.c_str(), path.c_str(), path.c_str(), false);
    std::vector<std::string> sections{"P", "NORMAL.P", "DLG_COMMON", "B", ""};
    for (const std::string& section : sections) {
        setup::wizard::DIALOG_DESCRIPTION description;
        std::vector<std::string> problems;
        setup::wizard::ReadDialogDescription(set, section, "Program", description, problems);
        const PROFILE_RECT& r = description.rect;
        const bool none = r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0;
        Check(none || (r.right > r.left && r.bottom > r.top), "rectangle usable or none");
        Check(!description.ownRect || !none, "own mark only with a rectangle");
        Check(description.objectCountFound || description.objects.empty(), "objects only with a count");
        for (const std::string& object : description.objects) Check(!object.empty(), "no empty object names");
        for (const char* key : {"FIXED_NEXT", "NORMAL_DESC"}) {
            const setup::wizard::FIXED_CONTROL control = setup::wizard::ReadFixedControl(set, description, key);
            (void)setup::wizard::AlternativeCommand(control.command);
        }
    }
    return 0;
}
