#include "data/ui/listing_memo.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace semitest {

QStringList MemoLines(const QTextDocument& document) {
  QStringList lines;
  lines.reserve(document.blockCount());
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    // Shift+Enter breaks a line inside a paragraph: it is a line break too.
    lines << block.text().split(QChar::LineSeparator);
  }
  if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
  return lines;
}

void AppendMemoLine(QTextDocument& document, const QString& line) {
  AppendMemoLines(document, QStringList{line});
}

void AppendMemoLines(QTextDocument& document, const QStringList& lines) {
  if (lines.isEmpty()) return;
  QTextCursor end(&document);
  end.movePosition(QTextCursor::End);
  end.beginEditBlock();
  if (!end.block().text().isEmpty()) end.insertBlock();
  // One insertion: each line break becomes a block, as insertBlock makes it.
  end.insertText(lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
  end.endEditBlock();
}

}  // namespace semitest
