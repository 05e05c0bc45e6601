#pragma once

#include <QString>
#include <QStringList>
#include <string>
#include <string_view>
#include <vector>

class QComboBox;
class QFont;
class QLabel;
class QPushButton;
class QWidget;

// The small builders every window uses for its controls.
namespace semitest::widgets {

// UTF-8 text (the program's own texts, Japanese included) as a QString.
inline QString Q(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QStringList ToQStringList(const std::vector<std::string>& items);

// A label found by `name`.
QLabel* Label(const QString& name, const QString& text);

// A push button found by `name`, with its hint. It never becomes the default
// button by taking the focus: Enter keeps pressing the window's own default.
QPushButton* Button(const QString& name, const QString& caption, const QString& hint);

// An editable combo box that takes what is typed as typed: no inline
// completion (a typed "1" must not become the item "10.00") and nothing
// inserted into the list.
QComboBox* EditableCombo(const QString& name, const QString& text,
                         const std::vector<std::string>& items, const QString& hint);

// The width a label needs for the widest of `texts` in `font`: a label whose
// text changes with the range keeps its room, so nothing moves.
int WidestText(const QFont& font, const QStringList& texts);
// The same in `widget`'s font.
int WidestText(const QWidget* widget, const QStringList& texts);

}  // namespace semitest::widgets
