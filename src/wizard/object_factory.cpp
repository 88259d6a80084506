#include "wizard/object_control.h"

#include "wizard/object_kind.h"

namespace setup::wizard {

std::unique_ptr<ObjectControl> MakeObjectControl(OBJECT_DATA data, PageContext& context) {
    (void)context;
    switch (ClassifyObject(data.section)) {
        default:
            return nullptr;
    }
}

}  // namespace setup::wizard
