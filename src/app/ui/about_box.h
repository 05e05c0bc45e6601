#pragma once

#include <QDialog>

namespace semitest {

// The About box: product, edition, version and author credit.
class TAboutBox : public QDialog {
  Q_OBJECT

 public:
  explicit TAboutBox(QWidget* parent = nullptr);
};

}  // namespace semitest
