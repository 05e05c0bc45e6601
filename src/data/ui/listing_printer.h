#pragma once

#include <QFont>
#include <QStringList>
#include <functional>

class QPainter;
class QPrinter;

namespace semitest {

// The font listings are printed in: fixed pitch, so the blank-padded columns
// line up, and able to show the Japanese texts.
QFont ListingPrintFont();

// Paints `lines` one per row, top to bottom, from the painter's origin; when the
// next line no longer fits in `pageHeight` device pixels, `newPage` is called
// (false ends the printing). Returns false when a new page failed.
bool PaintListing(QPainter& painter, const QStringList& lines, int pageHeight,
                  const std::function<bool()>& newPage);

// Prints `lines` on `printer` as one job. false with a reason when the printer
// cannot be started or fails on the way.
bool PrintListing(QPrinter& printer, const QStringList& lines, QString* error);

}  // namespace semitest
