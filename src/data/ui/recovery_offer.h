#pragma once

#include <QString>
#include <string>

namespace semitest {

class TForm2;
class UiDialogs;

// At program start: offers, newest first, each listing that a program which
// ended without saving left in `folder`. Yes restores it into the data window
// (not saved, marked modified) and deletes the old copy once the data
// window's own recovery file holds it; No deletes it;
// Cancel keeps it for a later start. Nothing is offered while the data
// window holds an unsaved listing, and at most one listing is restored. A
// listing too large to restore is only offered for deletion. A state folder
// other users can write to is refused with a message.
void OfferAbandonedListings(TForm2& dataWindow, UiDialogs& dialogs, const std::string& folder);

// For a start nobody attends: offers nothing and removes nothing. Returns a
// line for the status line that says which listings wait for the next
// interactive start, or why the folder is refused; empty when there is
// nothing to say.
QString AbandonedListingsNote(const std::string& folder);

}  // namespace semitest
