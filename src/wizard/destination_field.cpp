/*
 * Holds the application's destination-field factory in a function-local static;
 * MakeDestinationField calls it and yields null while the factory is empty.
 */
#include "wizard/destination_field.h"

#include <utility>

namespace setup::wizard {
namespace {

DestinationFieldFactory& Factory() {
    static DestinationFieldFactory factory;
    return factory;
}

}  // namespace

void SetDestinationFieldFactory(DestinationFieldFactory factory) { Factory() = std::move(factory); }

std::unique_ptr<DestinationField> MakeDestinationField(PageContext& context) {
    if (!Factory()) return nullptr;
    return Factory()(context);
}

}  // namespace setup::wizard
