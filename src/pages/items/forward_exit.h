#pragma once
// How the item pages leave forward, at most once per visit: forced (or without a FIXED_NEXT
// command) to the next page of the list, otherwise by the page's FIXED_NEXT command.
class CMyDialog;
class WizardServices;

namespace setup::items {

class CForwardExit {
public:
    // A new visit of the page: one exit allowed again.
    void Arm() { armed_ = true; }
    void Disarm() { armed_ = false; }
    bool Armed() const { return armed_; }
    // False when this visit has left already (nothing posted).
    bool Leave(CMyDialog& page, WizardServices& wizard, bool forceNextPage);

private:
    bool armed_ = false;
};

}  // namespace setup::items
