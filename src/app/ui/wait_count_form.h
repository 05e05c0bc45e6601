#pragma once

#include <QDialog>

class QComboBox;

namespace semitest {

// The wait-time dialog: one editable combo box with the RS-232C wait counter.
class TWaitCountForm : public QDialog {
  Q_OBJECT

 public:
  explicit TWaitCountForm(QWidget* parent = nullptr);

  QString Text() const;
  void SetText(const QString& text);

 private:
  QComboBox* combo_ = nullptr;
};

}  // namespace semitest
