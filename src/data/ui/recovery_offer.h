#pragma once

#include <string>

namespace semitest {

class TForm2;
class UiDialogs;

// At program start: offers, newest first, each listing that a program which
// ended without saving left in `folder`. Yes restores it into the data window
// (not saved, marked modified) and deletes the old copy once the data
// window's own recovery file holds it; No deletes it;
// Cancel keeps it for a later start. Nothing is offered while the data
// window holds an unsaved listing, and at most one listing is restored.
void OfferAbandonedListings(TForm2& dataWindow, UiDialogs& dialogs, const std::string& folder);

}  // namespace semitest
