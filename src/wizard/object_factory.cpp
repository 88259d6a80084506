/*
 * Chooses the control class from the kind that ClassifyObject reads in the record's section name
 * and moves the record into the new object. Every kind but Static also receives the page context.
 */
#include "wizard/object_animation.h"
#include "wizard/object_button.h"
#include "wizard/object_control.h"
#include "wizard/object_edit.h"
#include "wizard/object_kind.h"
#include "wizard/object_language_list.h"
#include "wizard/object_link.h"
#include "wizard/object_picture.h"
#include "wizard/object_result_list.h"
#include "wizard/object_static.h"

namespace setup::wizard {

std::unique_ptr<ObjectControl> MakeObjectControl(OBJECT_DATA data, PageContext& context) {
    switch (ClassifyObject(data.section)) {
        case ObjectKind::Link: return std::make_unique<CMyLink>(std::move(data), context);
        case ObjectKind::Static: return std::make_unique<CObjectStatic>(std::move(data));
        case ObjectKind::Bitmap: return std::make_unique<CObjectPicture>(std::move(data), context);
        case ObjectKind::Button: return std::make_unique<CObjectButton>(std::move(data), context);
        case ObjectKind::Lang: return std::make_unique<CObjectLanguageList>(std::move(data), context);
        case ObjectKind::Edit: return std::make_unique<CObjectEdit>(std::move(data), context);
        case ObjectKind::Avi: return std::make_unique<CObjectAnimation>(std::move(data), context);
        case ObjectKind::ResultList: return std::make_unique<CObjectResultList>(std::move(data), context);
        // Any other kind yields null, so the caller makes no window for that record.
        default: return nullptr;
    }
}

}  // namespace setup::wizard
