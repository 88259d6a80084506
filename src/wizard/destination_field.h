#pragma once
// The destination folder field of a page (a DEST_DIR. object): built by the item pages'
// folder (the field from dialog template 147 with its folder picker), which sits above the
// wizard. The wizard knows it only through this interface; the application sets the factory.
// Without a factory a DEST_DIR. object is logged and skipped.
#include "wizard/dialog_object.h"

#include <windows.h>

#include <functional>
#include <memory>

struct PageContext;

namespace setup::wizard {

class DestinationField {
public:
    virtual ~DestinationField() = default;
    // Creates the field as a child of `page` from the object's position, size, texts and
    // command. False: nothing is shown (the reason is logged).
    virtual bool Create(HWND page, const OBJECT_DATA& object) = 0;
    // Destroys the field's window; Create may be called again afterwards.
    virtual void Destroy() = 0;
    // The field's window, or null while it is not created.
    virtual HWND Window() const = 0;
};

using DestinationFieldFactory = std::function<std::unique_ptr<DestinationField>(PageContext&)>;

// Set once by the application before pages are created; an empty function removes it.
void SetDestinationFieldFactory(DestinationFieldFactory factory);
// A new field, or null when no factory is set (or it made none).
std::unique_ptr<DestinationField> MakeDestinationField(PageContext& context);

}  // namespace setup::wizard
