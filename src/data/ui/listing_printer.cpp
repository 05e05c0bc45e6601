#include "data/ui/listing_printer.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

#include "data/core/listing_pagination.h"

namespace semitest {

QFont ListingPrintFont() {
  QFont font;
  font.setFamilies({QStringLiteral("ＭＳ ゴシック"), QStringLiteral("Noto Sans Mono CJK JP"),
                    QStringLiteral("Noto Sans Mono"), QStringLiteral("monospace")});
  font.setStyleHint(QFont::TypeWriter);
  font.setPointSize(9);
  return font;
}

bool PaintListing(QPainter& painter, const QStringList& lines, int pageHeight,
                  const std::function<bool()>& newPage) {
  const QFontMetrics metrics(painter.font(), painter.device());
  const int lineHeight = metrics.lineSpacing();
  const auto pages =
      PaginateListing(static_cast<std::size_t>(lines.size()), lineHeight, pageHeight);
  for (std::size_t page = 0; page < pages.size(); ++page) {
    if (page > 0 && !newPage()) return false;
    for (std::size_t row = 0; row < pages[page].lineCount; ++row) {
      const auto line = static_cast<qsizetype>(pages[page].firstLine + row);
      painter.drawText(QPoint(0, static_cast<int>(row) * lineHeight + metrics.ascent()),
                       lines[line]);
    }
  }
  return true;
}

bool PrintListing(QPrinter& printer, const QStringList& lines, QString* error) {
  QPainter painter;
  if (!painter.begin(&printer)) {
    if (error) *error = QStringLiteral("The printer could not be started.");
    return false;
  }
  painter.setFont(ListingPrintFont());
  const int pageHeight = printer.pageRect(QPrinter::DevicePixel).toRect().height();
  const bool printed =
      PaintListing(painter, lines, pageHeight, [&printer] { return printer.newPage(); });
  const bool ended = painter.end();
  if (!(printed && ended) || printer.printerState() == QPrinter::Error) {
    if (error) *error = QStringLiteral("The listing could not be printed.");
    return false;
  }
  return true;
}

}  // namespace semitest
