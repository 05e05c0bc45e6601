#pragma once

#include <QString>
#include <cstdio>
#include <optional>

#include "widgets/ui/ui_dialogs.h"

namespace semitest::bench {

// Dialogs for an unattended run: nothing is shown or asked, every question
// gets `answer`, and an error message goes to standard error.
class QuietDialogs : public UiDialogs {
 public:
  explicit QuietDialogs(Answer answer) : answer_(answer) {}

  void Information(QWidget*, const QString&) override {}
  void Error(QWidget*, const QString& text) override {
    std::fprintf(stderr, "error: %s\n", qPrintable(text));
  }
  Answer AskYesNoCancel(QWidget*, const QString&) override { return answer_; }
  std::optional<QString> SaveFileName(QWidget*, const SaveRequest&) override {
    return std::nullopt;
  }
  bool PrintDialog(QWidget*, QPrinter&) override { return false; }
  void PrinterSetup(QWidget*, QPrinter&) override {}
  std::optional<QFont> ChooseFont(QWidget*, const QFont&) override { return std::nullopt; }
  void RunModal(QDialog&) override {}

 private:
  Answer answer_;
};

}  // namespace semitest::bench
