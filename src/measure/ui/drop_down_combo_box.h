#pragma once

#include <QComboBox>
#include <functional>

namespace semitest {

// An editable combo box that reports the opening of its list before the list
// is shown, so the list can be brought up to date first.
class DropDownComboBox : public QComboBox {
 public:
  explicit DropDownComboBox(QWidget* parent = nullptr);

  void SetDropDownHandler(std::function<void()> handler) { onDropDown_ = std::move(handler); }
  void showPopup() override;

 private:
  std::function<void()> onDropDown_;
};

}  // namespace semitest
