// Arbitrary bytes as a resource module: the reader must end with resources or an error, and
// every resource it lists must be found again by its number or name.
#include "fuzz_check.h"
#include "pe_resources.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>


extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto resources = setup_check::ParsePeResources({data, size}, &error);
    if (!resources) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    for (const setup_check::ResourceEntry& e : resources->Entries()) {
        if (!e.type.isNumber) continue;
        if (e.name.isNumber) {
            FUZZ_CHECK(e.name.number <= 0xFFFF);
            FUZZ_CHECK(resources->Has(e.type.number, e.name.number));
            FUZZ_CHECK(resources->Has(e.type.number, setup_check::DescribeResourceKey(e.name)));
        } else if (e.name.name.empty() || e.name.name.front() != '#') {
            // A name that starts with "#" is looked up as a number, as FindResource does.
            FUZZ_CHECK(resources->Has(e.type.number, e.name.name));
        }
    }
    resources->HasBitmap("LOGO_BMP");
    resources->HasBitmap(142u);
    return 0;
}
