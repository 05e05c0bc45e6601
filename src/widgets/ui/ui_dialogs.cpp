#include "widgets/ui/ui_dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <exception>

#include "link/core/number_text.h"

namespace semitest {

void QtUiDialogs::Information(QWidget* parent, const QString& text) {
  QMessageBox::information(parent, QApplication::applicationDisplayName(), text);
}

void QtUiDialogs::Error(QWidget* parent, const QString& text) {
  QMessageBox::critical(parent, QApplication::applicationDisplayName(), text);
}

UiDialogs::Answer QtUiDialogs::AskYesNoCancel(QWidget* parent, const QString& text) {
  const auto button = QMessageBox::question(
      parent, QApplication::applicationDisplayName(), text,
      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
  if (button == QMessageBox::Yes) return Answer::Yes;
  if (button == QMessageBox::No) return Answer::No;
  return Answer::Cancel;
}

UiDialogs::Answer QtUiDialogs::AskYesCancel(QWidget* parent, const QString& text) {
  const auto button =
      QMessageBox::question(parent, QApplication::applicationDisplayName(), text,
                            QMessageBox::Yes | QMessageBox::Cancel, QMessageBox::Yes);
  return button == QMessageBox::Yes ? Answer::Yes : Answer::Cancel;
}

std::optional<QString> QtUiDialogs::SaveFileName(QWidget* parent, const SaveRequest& request) {
  QFileDialog dialog(parent);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters(request.filters);
  if (!request.filters.isEmpty()) dialog.selectNameFilter(request.filters.front());
  dialog.setDefaultSuffix(request.defaultSuffix);
  // The replace question is asked by Save itself.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  dialog.selectFile(request.proposedName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().front();
}

std::optional<QString> QtUiDialogs::OpenFileName(QWidget* parent, const QStringList& filters) {
  QFileDialog dialog(parent);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilters(filters);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().front();
}

bool QtUiDialogs::PrintDialog(QWidget* parent, QPrinter& printer) {
  QPrintDialog dialog(&printer, parent);
  return dialog.exec() == QDialog::Accepted;
}

void QtUiDialogs::PrinterSetup(QWidget* parent, QPrinter& printer) {
  QPageSetupDialog dialog(&printer, parent);
  dialog.exec();
}

std::optional<QFont> QtUiDialogs::ChooseFont(QWidget* parent, const QFont& initial) {
  bool ok = false;
  const QFont font = QFontDialog::getFont(&ok, initial, parent);
  if (!ok) return std::nullopt;
  return font;
}

void QtUiDialogs::RunModal(QDialog& dialog) {
  dialog.exec();
}

void RunGuarded(UiDialogs& dialogs, QWidget* parent, const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    dialogs.Error(parent, QString::fromUtf8(error.what()));
  }
}

}  // namespace semitest
