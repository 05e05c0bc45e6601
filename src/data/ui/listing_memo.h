#pragma once

#include <QString>
#include <QStringList>

class QTextDocument;

namespace semitest {

// The memo's text is a list of lines, each ended by a line break: a break at
// the very end does not start another line, and text after the last break
// (typed by the operator) is a line of its own. A line separator inside a
// paragraph (Shift+Enter) ends a line as well.
QStringList MemoLines(const QTextDocument& document);

// Adds `line` as the last line, after whatever the text ends with, without
// touching any other cursor or selection in the document.
void AppendMemoLine(QTextDocument& document, const QString& line);

// The same for several lines at once, in one edit of the document.
void AppendMemoLines(QTextDocument& document, const QStringList& lines);

}  // namespace semitest
