#include "measure/ui/dialog_parameter_view.h"

#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <stdexcept>

#include "measure/ui/parameter_dialog.h"

namespace semitest {

std::string DialogParameterView::Text(std::string_view box) const {
  if (dialog_.Box(box) == nullptr) {
    throw std::logic_error("the parameter dialog has no box " + std::string(box));
  }
  return dialog_.Text(box).toStdString();
}

void DialogParameterView::SetText(std::string_view box, const std::string& text) {
  if (dialog_.Box(box) == nullptr) {
    // A box the sweep only writes, such as the auto-range dialog's range
    // voltages.
    auto* edit = dialog_.findChild<QLineEdit*>(QString::fromUtf8(box.data(), box.size()));
    if (edit != nullptr) {
      edit->setText(QString::fromStdString(text));
      return;
    }
  }
  dialog_.SetText(box, QString::fromStdString(text));
}

void DialogParameterView::SetLabelColour(std::string_view label, LabelColour colour) {
  auto* widget = dialog_.findChild<QLabel*>(QString::fromUtf8(label.data(), label.size()));
  if (widget == nullptr) {
    throw std::logic_error("the parameter dialog has no label " + std::string(label));
  }
  QPalette palette = dialog_.palette();
  if (colour == LabelColour::Yellow) palette.setColor(QPalette::WindowText, Qt::yellow);
  if (colour == LabelColour::Blue) palette.setColor(QPalette::WindowText, Qt::blue);
  widget->setPalette(palette);
}

}  // namespace semitest
