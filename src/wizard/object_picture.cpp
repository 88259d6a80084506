/*
 * Wraps controls::CPictureCtrl for a BITMAP. object. Create copies the name, position, size (zero
 * when none is given), transparency and shown state into a PICTURE_OBJECT; on success it takes the
 * control's window and applies the enabled state. An empty name or a failed create is logged, the
 * control dropped and false returned.
 */
#include "wizard/object_picture.h"

#include "common/log.h"
#include "environment/global.h"
#include "wizard/page_context.h"

#include <windows.h>

namespace setup::wizard {

CObjectPicture::CObjectPicture(OBJECT_DATA data, PageContext& context)
    : ObjectControl(std::move(data)), context_(context) {}

CObjectPicture::~CObjectPicture() { Destroy(); }

bool CObjectPicture::Create(HWND page, int id) {
    Destroy();
    controls::PICTURE_OBJECT object;
    object.name = data_.name;
    object.position = data_.position;
    object.size = data_.sizeGiven ? data_.size : SIZE{0, 0};
    object.transparent = data_.transGiven;
    object.transparentColor = data_.transColor;
    object.shown = data_.shown;
    picture_ = std::make_unique<controls::CPictureCtrl>();
    if (data_.name.empty() || !picture_->Create(page, object, context_.global.Modules().ResourceModule(), id)) {
        LogWrite("Object %s: picture \"%s\" not found; nothing is shown", data_.section.c_str(), data_.name.c_str());
        picture_.reset();
        return false;
    }
    window_ = picture_->Window();
    EnableWindow(window_, data_.enabled ? TRUE : FALSE);
    return true;
}

void CObjectPicture::Destroy() {
    picture_.reset();  // destroys its window
    window_ = nullptr;
}

}  // namespace setup::wizard
