#pragma once

#include <QDialog>

class QProgressBar;

namespace semitest {

// Progress windows of the offset self-check, phase 1 (open outputs).
class TCal1Form : public QDialog {
  Q_OBJECT

 public:
  explicit TCal1Form(QWidget* parent = nullptr);
  QProgressBar* Progress() const { return progress_; }

 private:
  QProgressBar* progress_ = nullptr;
};

// Phase 2 (outputs shorted to GND).
class TCal2Form : public QDialog {
  Q_OBJECT

 public:
  explicit TCal2Form(QWidget* parent = nullptr);
  QProgressBar* Progress() const { return progress_; }

 private:
  QProgressBar* progress_ = nullptr;
};

}  // namespace semitest
