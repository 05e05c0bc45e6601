#pragma once

#include <QDialog>

namespace semitest {

// Windows whose contents come with their measurements. They exist from
// program start with their names and captions, so the main window can create
// and show every window of the program. Those the operator opens with SET
// Parameter say that their measurement is not available yet.
class PlaceholderForm : public QDialog {
 public:
  PlaceholderForm(const char* className, const char* caption, QWidget* parent,
                  bool operatorOpens = true);
};

class TTRForm : public PlaceholderForm {
 public:
  explicit TTRForm(QWidget* parent = nullptr)
      : PlaceholderForm("TTRForm", "Transistor parameters", parent) {}
};

class TFETForm : public PlaceholderForm {
 public:
  explicit TFETForm(QWidget* parent = nullptr)
      : PlaceholderForm("TFETForm", "Large Signal FET parameters", parent) {}
};

class TSFETForm : public PlaceholderForm {
 public:
  explicit TSFETForm(QWidget* parent = nullptr)
      : PlaceholderForm("TSFETForm", "Small Idss FET parameters", parent) {}
};

}  // namespace semitest
