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

class TSDAutoForm : public PlaceholderForm {
 public:
  explicit TSDAutoForm(QWidget* parent = nullptr)
      : PlaceholderForm("TSDAutoForm", "SDAutoForm", parent) {}
};

class TWaitMsgForm : public PlaceholderForm {
 public:
  explicit TWaitMsgForm(QWidget* parent = nullptr)
      : PlaceholderForm("TWaitMsgForm", "Message", parent, false) {}
};

}  // namespace semitest
