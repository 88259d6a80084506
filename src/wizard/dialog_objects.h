#pragma once
// The objects of one page description: the control objects (one list per kind, each created
// in OBJ_%d order), the destination field and the shapes painted on the page background.
// The page adds each OBJ_%d section, creates the controls when its window exists, paints the
// shapes after its background picture and clears everything before re-reading (language
// change).
#include "wizard/dialog_object.h"
#include "wizard/object_kind.h"

#include <windows.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

struct PageContext;

namespace setup::wizard {

class ObjectControl;
class DestinationField;
struct DRAWN_SHAPE;

// Control ids of the objects: kObjectFirstId + running number, below the dialog manager's
// fixed ids and clear of the page templates' own controls.
inline constexpr int kObjectFirstId = 3000;

class CDialogObjects {
public:
    explicit CDialogObjects(PageContext& context);
    ~CDialogObjects();
    CDialogObjects(const CDialogObjects&) = delete;
    CDialogObjects& operator=(const CDialogObjects&) = delete;

    // Classifies the section by its name and reads it. Controls are made at CreateControls (at
    // once when the page window already exists). False when the name has no kind, the section
    // is missing or the object is invalid (it is then kept but not shown as usable).
    bool Add(const std::string& section);

    // Creates every control object on `page`, kind by kind, and the destination field; the
    // page's WM_COMMAND from the objects is handled here (the page window is subclassed).
    void CreateControls(HWND page);
    // Destroys the controls and the destination field; the records stay.
    void DestroyControls();
    // Destroys the controls and forgets every object and shape.
    void Clear();

    // The drawn shapes in OBJ_%d order; call after the background picture is painted.
    void PaintShapes(HDC dc) const;

    // Flips the shown state of the control objects whose section is `name` (any case). False
    // when no object has that name.
    bool ToggleObject(const std::string& name);

    // Sends message 2056 to the page's children: result lists refill themselves.
    void RefillResultLists();

    // The button object marked DEFAULT_BUTTON (the last one marked), or null.
    HWND DefaultButton() const;
    // The control to focus when the page is shown: the default button, else the first control
    // (in creation order) that takes the focus, links last; null when there is none.
    HWND FirstFocusControl() const;

    std::size_t ControlCount() const;
    std::size_t ShapeCount() const { return shapes_.size(); }
    DestinationField* Destination() const { return destination_.get(); }
    HWND Page() const { return page_; }

private:
    static LRESULT CALLBACK PageSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                        UINT_PTR id, DWORD_PTR self);
    bool OnPageCommand(WPARAM wParam, LPARAM lParam);
    void CreateDestination();
    void Unsubclass();
    void ForgetPage();

    PageContext& context_;
    HWND page_ = nullptr;
    bool subclassed_ = false;
    int nextId_ = kObjectFirstId;
    // One list per control kind, indexed by ObjectKind.
    std::array<std::vector<std::unique_ptr<ObjectControl>>, 16> lists_;
    std::vector<OBJECT_DATA> destinationObjects_;
    std::unique_ptr<DestinationField> destination_;
    std::vector<std::unique_ptr<DRAWN_SHAPE>> shapes_;
};

}  // namespace setup::wizard
