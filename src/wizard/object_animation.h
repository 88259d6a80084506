#pragma once
// An animation object (AVI.): a transparent animation control playing its AVI_FILE from the
// first to the last frame, over and over. 100 by 100 pixels when the object has no SIZE. An
// empty AVI_FILE, or a clip that cannot be found or opened, gives no control (logged).
#include "wizard/object_control.h"

struct PageContext;

namespace setup::wizard {

inline constexpr int kAnimationDefaultSize = 100;

class CObjectAnimation : public ObjectControl {
public:
    CObjectAnimation(OBJECT_DATA data, PageContext& context);
    ~CObjectAnimation() override;

    bool Create(HWND page, int id) override;
    void Destroy() override;

private:
    PageContext& context_;
};

}  // namespace setup::wizard
