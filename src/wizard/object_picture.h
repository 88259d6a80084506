#pragma once
// A picture object (BITMAP.): the picture control of the controls folder with the bitmap named
// by NAME from the resource module (else the program). A missing bitmap without a SIZE shows
// nothing (logged).
#include "controls/picture_control.h"
#include "wizard/object_control.h"

#include <memory>

struct PageContext;

namespace setup::wizard {

class CObjectPicture : public ObjectControl {
public:
    CObjectPicture(OBJECT_DATA data, PageContext& context);
    ~CObjectPicture() override;

    bool Create(HWND page, int id) override;
    void Destroy() override;

private:
    PageContext& context_;
    std::unique_ptr<controls::CPictureCtrl> picture_;
};

}  // namespace setup::wizard
