#include "data/ui/recovery_offer.h"

#include <QStringList>
#include <vector>

#include "data/core/recovery_file.h"
#include "data/ui/measured_data_window.h"
#include "widgets/ui/ui_dialogs.h"

namespace semitest {
namespace {

QString Question(const AbandonedListing& listing) {
  return QStringLiteral(
             "A measured listing of %1 lines was not saved when semitest last ended "
             "unexpectedly.\nIt ends with:\n%2\n\nRestore it into the data window?\n"
             "Yes: restore it.  No: delete it.  Cancel: keep it for the next start.")
      .arg(listing.Lines().size())
      .arg(QString::fromStdString(listing.Lines().back()));
}

}  // namespace

void OfferAbandonedListings(TForm2& dataWindow, UiDialogs& dialogs, const std::string& folder) {
  if (folder.empty()) return;
  std::vector<AbandonedListing> listings = ClaimAbandonedListings(folder);
  for (AbandonedListing& listing : listings) {
    // Nothing was measured yet when it ended: nothing to lose.
    if (listing.Lines().empty()) {
      listing.Remove();
      continue;
    }
    if (dataWindow.IsModified()) return;  // never over the operator's unsaved listing
    switch (dialogs.AskYesNoCancel(&dataWindow, Question(listing))) {
      case UiDialogs::Answer::Yes: {
        QStringList lines;
        for (const std::string& line : listing.Lines()) lines << QString::fromStdString(line);
        // The old copy goes only once the new one holds the listing.
        if (dataWindow.RestoreListing(lines)) listing.Remove();
        dataWindow.ShowListing();
        break;
      }
      case UiDialogs::Answer::No:
        listing.Remove();
        break;
      case UiDialogs::Answer::Cancel:
        break;
    }
  }
}

}  // namespace semitest
