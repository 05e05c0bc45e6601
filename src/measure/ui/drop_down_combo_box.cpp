#include "measure/ui/drop_down_combo_box.h"

namespace semitest {

DropDownComboBox::DropDownComboBox(QWidget* parent) : QComboBox(parent) {
  setEditable(true);
  // Typed texts are the dialog's values; they are never added to the list.
  setInsertPolicy(QComboBox::NoInsert);
  // No inline completion: typing "0.9" must stay "0.9", not become "0.90".
  setCompleter(nullptr);
}

void DropDownComboBox::showPopup() {
  if (onDropDown_) onDropDown_();
  QComboBox::showPopup();
}

}  // namespace semitest
