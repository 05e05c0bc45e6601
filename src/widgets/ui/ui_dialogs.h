#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QDialog;
class QPrinter;
class QWidget;

namespace semitest {

// Every message box, question and system dialog the windows open goes through
// this interface, so tests answer them.
class UiDialogs {
 public:
  enum class Answer { Yes, No, Cancel };

  virtual ~UiDialogs() = default;

  // Plain information box with OK.
  virtual void Information(QWidget* parent, const QString& text) = 0;
  // The application's error box (a text that is not a number, file errors).
  virtual void Error(QWidget* parent, const QString& text) = 0;
  // Confirmation box with Yes, No and Cancel.
  virtual Answer AskYesNoCancel(QWidget* parent, const QString& text) = 0;
  // Confirmation box with Yes and Cancel. Scripted dialogs may leave it to
  // AskYesNoCancel, where No counts as Cancel.
  virtual Answer AskYesCancel(QWidget* parent, const QString& text) {
    return AskYesNoCancel(parent, text) == Answer::Yes ? Answer::Yes : Answer::Cancel;
  }

  struct SaveRequest {
    QString proposedName;
    QStringList filters;  // "all *.*  (*.*)", ...
    QString defaultSuffix;
  };
  // The save-file dialog; nullopt when cancelled.
  virtual std::optional<QString> SaveFileName(QWidget* parent, const SaveRequest& request) = 0;
  // The open-file dialog; nullopt when cancelled. A service that never opens
  // files may keep this one, which cancels.
  virtual std::optional<QString> OpenFileName(QWidget* /*parent*/, const QStringList& /*filters*/) {
    return std::nullopt;
  }
  // The print dialog on `printer`; false when cancelled.
  virtual bool PrintDialog(QWidget* parent, QPrinter& printer) = 0;
  // The printer setup dialog; its result is not used.
  virtual void PrinterSetup(QWidget* parent, QPrinter& printer) = 0;
  // The font dialog; nullopt when cancelled.
  virtual std::optional<QFont> ChooseFont(QWidget* parent, const QFont& initial) = 0;
  // Shows a dialog modally and returns when it is closed.
  virtual void RunModal(QDialog& dialog) = 0;
};

// The real dialogs of the platform.
class QtUiDialogs : public UiDialogs {
 public:
  void Information(QWidget* parent, const QString& text) override;
  void Error(QWidget* parent, const QString& text) override;
  Answer AskYesNoCancel(QWidget* parent, const QString& text) override;
  Answer AskYesCancel(QWidget* parent, const QString& text) override;
  std::optional<QString> SaveFileName(QWidget* parent, const SaveRequest& request) override;
  std::optional<QString> OpenFileName(QWidget* parent, const QStringList& filters) override;
  bool PrintDialog(QWidget* parent, QPrinter& printer) override;
  void PrinterSetup(QWidget* parent, QPrinter& printer) override;
  std::optional<QFont> ChooseFont(QWidget* parent, const QFont& initial) override;
  void RunModal(QDialog& dialog) override;
};

// Runs an event handler; a ConversionError (a text that is not a number) or
// any other exception ends the handler and is shown in the application's
// error box, so no exception ever leaves a Qt event handler.
void RunGuarded(UiDialogs& dialogs, QWidget* parent, const std::function<void()>& handler);

}  // namespace semitest
