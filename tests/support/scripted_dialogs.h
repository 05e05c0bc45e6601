#pragma once

#include <QDialog>
#include <QFont>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>

#include "widgets/ui/ui_dialogs.h"

namespace semitest::testing {

// UiDialogs for window tests: records every message and question, answers
// from queues, and fails loudly (records "UNEXPECTED ...") when a question
// arrives with no scripted answer. The hooks let a test act while a message
// or a question is on screen.
class ScriptedDialogs : public UiDialogs {
 public:
  QStringList informations;
  QStringList errors;
  QStringList questions;
  QList<SaveRequest> saveRequests;
  int printDialogs = 0;
  int printerSetups = 0;
  int fontDialogs = 0;
  QStringList modalDialogs;  // objectName of each dialog run modally

  std::deque<Answer> answers;
  std::deque<std::optional<QString>> saveNames;
  std::deque<bool> printAnswers;
  std::deque<QString> openNames;  // answers of the open-file dialog; empty: cancelled
  int openDialogs = 0;
  std::optional<QFont> fontAnswer;
  // Called with the dialog instead of showing it modally.
  std::function<void(QDialog&)> onModal;
  // Called after an information box was recorded, and when a question is asked.
  std::function<void(const QString&)> onInformation;
  std::function<void(const QString&)> onQuestion;
  // Called after an error box was recorded.
  std::function<void(const QString&)> onError;

  void Information(QWidget*, const QString& text) override {
    informations << text;
    if (onInformation) onInformation(text);
  }
  void Error(QWidget*, const QString& text) override {
    errors << text;
    if (onError) onError(text);
  }
  Answer AskYesNoCancel(QWidget*, const QString& text) override {
    questions << text;
    if (onQuestion) onQuestion(text);
    if (answers.empty()) {
      errors << "UNEXPECTED question: " + text;
      return Answer::Cancel;
    }
    const Answer a = answers.front();
    answers.pop_front();
    return a;
  }
  std::optional<QString> SaveFileName(QWidget*, const SaveRequest& request) override {
    saveRequests << request;
    if (saveNames.empty()) return std::nullopt;
    const bool chosen = saveNames.front().has_value();
    const QString name = chosen ? *saveNames.front() : QString();
    saveNames.pop_front();
    if (!chosen) return std::nullopt;
    return name;
  }
  std::optional<QString> OpenFileName(QWidget*, const QStringList&) override {
    ++openDialogs;
    if (openNames.empty()) return std::nullopt;
    const QString name = openNames.front();
    openNames.pop_front();
    return name;
  }
  bool PrintDialog(QWidget*, QPrinter&) override {
    ++printDialogs;
    if (printAnswers.empty()) return false;
    const bool a = printAnswers.front();
    printAnswers.pop_front();
    return a;
  }
  void PrinterSetup(QWidget*, QPrinter&) override { ++printerSetups; }
  std::optional<QFont> ChooseFont(QWidget*, const QFont&) override {
    ++fontDialogs;
    return fontAnswer;
  }
  void RunModal(QDialog& dialog) override {
    modalDialogs << dialog.objectName();
    if (onModal) onModal(dialog);
  }
  // Every message shown, informations and errors, in one list.
  QStringList AllMessages() const { return informations + errors; }
};

}  // namespace semitest::testing
