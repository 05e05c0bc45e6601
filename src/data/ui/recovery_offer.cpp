#include "data/ui/recovery_offer.h"

#include <QStringList>
#include <vector>

#include "data/core/recovery_file.h"
#include "data/ui/measured_data_window.h"
#include "widgets/ui/ui_dialogs.h"

namespace semitest {
namespace {

constexpr int kBytesPerMiB = 1 << 20;

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString RestoreQuestion(const QStringList& lines) {
  return QStringLiteral(
             "A measured listing of %1 lines was not saved when semitest last ended "
             "unexpectedly.\nIt ends with:\n%2\n\nRestore it into the data window?\n"
             "Yes: restore it.  No: delete it.  Cancel: keep it for the next start.")
      .arg(lines.size())
      .arg(lines.back());
}

QString DeleteQuestion(const AbandonedListing& listing) {
  return QStringLiteral(
             "A measured listing of %1 MB was not saved when semitest last ended "
             "unexpectedly.\nIt ends with:\n%2\n\nIt is larger than the data window restores "
             "(%3 MB) and stays as\n%4\nDelete it?\n"
             "Yes: delete it.  No or Cancel: keep it for the next start.")
      .arg(listing.Size() / kBytesPerMiB)
      .arg(FromUtf8(listing.LastLine()))
      .arg(kMaxRestorableListingBytes / kBytesPerMiB)
      .arg(QString::fromStdString(listing.Path()));
}

void OfferForDeletion(AbandonedListing& listing, TForm2& dataWindow, UiDialogs& dialogs) {
  if (dialogs.AskYesNoCancel(&dataWindow, DeleteQuestion(listing)) == UiDialogs::Answer::Yes)
    listing.Remove();
}

// Read in pieces straight into the lines the data window takes.
bool ReadForRestoring(const AbandonedListing& listing, QStringList* lines) {
  return listing.ReadLines([lines](std::string_view line) { *lines << FromUtf8(line); });
}

}  // namespace

void OfferAbandonedListings(TForm2& dataWindow, UiDialogs& dialogs, const std::string& folder) {
  if (folder.empty()) return;
  std::string refusal;
  std::vector<AbandonedListing> listings = ClaimAbandonedListings(folder, &refusal);
  if (!refusal.empty()) {
    dialogs.Information(&dataWindow, QString::fromStdString(refusal));
    return;
  }
  for (AbandonedListing& listing : listings) {
    // Nothing was measured yet when it ended: nothing to lose.
    if (!listing.HasLines()) {
      listing.Remove();
      continue;
    }
    if (dataWindow.IsModified()) return;  // never over the operator's unsaved listing
    if (!listing.Restorable()) {
      OfferForDeletion(listing, dataWindow, dialogs);
      continue;
    }
    QStringList lines;
    if (!ReadForRestoring(listing, &lines) || lines.isEmpty()) continue;
    switch (dialogs.AskYesNoCancel(&dataWindow, RestoreQuestion(lines))) {
      case UiDialogs::Answer::Yes:
        // The old copy goes only once the new one holds the listing.
        if (dataWindow.RestoreListing(lines)) listing.Remove();
        dataWindow.ShowListing();
        break;
      case UiDialogs::Answer::No:
        listing.Remove();
        break;
      case UiDialogs::Answer::Cancel:
        break;
    }
  }
}

QString AbandonedListingsNote(const std::string& folder) {
  if (folder.empty()) return {};
  std::string refusal;
  const std::vector<AbandonedListing> listings = ClaimAbandonedListings(folder, &refusal);
  if (!refusal.empty()) return QString::fromStdString(refusal);
  qsizetype waiting = 0;
  for (const AbandonedListing& listing : listings) waiting += listing.HasLines() ? 1 : 0;
  if (waiting == 0) return {};
  return QStringLiteral(
             "%1 unsaved listing(s) of an earlier run kept in %2: offered at the next "
             "start without --start-measure")
      .arg(waiting)
      .arg(QString::fromStdString(folder));
}

}  // namespace semitest
