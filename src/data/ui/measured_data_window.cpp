#include "data/ui/measured_data_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <algorithm>
#include <string>
#include <vector>

#include "data/core/listing_file.h"
#include "data/core/recovery_file.h"
#include "data/ui/listing_memo.h"
#include "data/ui/listing_printer.h"

namespace semitest {
namespace {

const QString kUntitled = QStringLiteral("Untitled");
constexpr QSize kOuterSize(548, 690);
// Lines may arrive far faster than a screen can show them; painting after
// each would cost more than the measurement. They are added at most this often.
constexpr int kFlushIntervalMs = 40;

QFont MemoFont() {
  QFont font;
  font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("Noto Sans CJK JP"),
                    QStringLiteral("sans-serif")});
  font.setPixelSize(15);
  return font;
}

QStringList SaveFilters() {
  return {QStringLiteral("all *.*  (*.*)"), QStringLiteral("text *.txt  (*.txt)"),
          QStringLiteral("citi *.cit (*.cit)"), QStringLiteral("citi *.citi (*.citi)")};
}

// The default extension for a name typed without one; the platform's dialog
// may already have added it.
QString WithDefaultSuffix(const QString& path) {
  if (QFileInfo(path).fileName().contains(QLatin1Char('.'))) return path;
  return path + QStringLiteral(".txt");
}

std::vector<std::string> ToUtf8(const QStringList& lines) {
  std::vector<std::string> utf8;
  utf8.reserve(static_cast<std::size_t>(lines.size()));
  for (const QString& line : lines) utf8.push_back(line.toStdString());
  return utf8;
}

QString UnencodableQuestion(const std::vector<std::string>& characters) {
  QStringList shown;
  for (const std::string& character : characters) {
    const QString text = QString::fromStdString(character);
    const char32_t code = text.isEmpty() ? 0 : text.toUcs4().value(0);
    shown << QStringLiteral("\"%1\" (U+%2)")
                 .arg(text,
                      QString::number(code, 16).rightJustified(4, QLatin1Char('0')).toUpper());
  }
  return QStringLiteral(
             "The listing contains characters that the Japanese code page (Shift-JIS) cannot "
             "hold: %1.\n\nSave the file in UTF-8 instead?\n"
             "Yes: save in UTF-8.  No or Cancel: do not save.")
      .arg(shown.join(QStringLiteral(", ")));
}

}  // namespace

TForm2::TForm2(UiDialogs& dialogs, QWidget* parent)
    : QMainWindow(parent),
      dialogs_(dialogs),
      memo_(new QPlainTextEdit(this)),
      flushTimer_(new QTimer(this)) {
  setObjectName(QStringLiteral("TForm2"));
  memo_->setObjectName(QStringLiteral("TEdit1"));
  memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
  memo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo_->setFont(MemoFont());
  setCentralWidget(memo_);
  flushTimer_->setSingleShot(true);
  flushTimer_->setInterval(kFlushIntervalMs);
  connect(flushTimer_, &QTimer::timeout, this, [this] { FlushPending(); });
  // The operator edits the whole listing, never a text missing its last lines.
  memo_->installEventFilter(this);
  memo_->viewport()->installEventFilter(this);
  CreateMenus();
  SetDataFileName(kUntitled);
  // Every menu stays on the bar, and the memo shows a few lines of the listing.
  const QFontMetrics memoFont(memo_->font());
  setMinimumSize(std::max(menuBar()->sizeHint().width(), 30 * memoFont.averageCharWidth()),
                 menuBar()->sizeHint().height() + 8 * memoFont.lineSpacing());
  resize(kOuterSize);
}

TForm2::~TForm2() = default;

void TForm2::CreateMenus() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("File (&F)"));
  file->setObjectName(QStringLiteral("File1"));
  AddAction(file, QStringLiteral("Save1"), QStringLiteral("Save (&S)"), QKeySequence("Ctrl+S"),
            [this] { Save1Click(); });
  AddAction(file, QStringLiteral("SaveAs1"), QStringLiteral("Save as (&A)"),
            QKeySequence("Ctrl+Shift+S"), [this] { SaveAs1Click(); });
  AddAction(file, QStringLiteral("Print1"), QStringLiteral("Print (&P)"), QKeySequence("Ctrl+P"),
            [this] { Print1Click(); });
  AddAction(file, QStringLiteral("PrinterSetup1"), QStringLiteral("Printer setup"),
            QKeySequence("Ctrl+Shift+P"), [this] { PrinterSetup1Click(); });
  AddAction(file, QStringLiteral("Exit1"), QStringLiteral("Exit (&E)"), {},
            [this] { Exit1Click(); });

  QMenu* edit = menuBar()->addMenu(QStringLiteral("Eit (&D)"));
  edit->setObjectName(QStringLiteral("Edit1"));
  AddAction(edit, QStringLiteral("Cut1"), QStringLiteral("Cu&t"), QKeySequence("Ctrl+X"),
            [this] { memo_->cut(); });
  AddAction(edit, QStringLiteral("Copy1"), QStringLiteral("&Copy"), QKeySequence("Ctrl+C"),
            [this] { memo_->copy(); });
  AddAction(edit, QStringLiteral("Paste1"), QStringLiteral("&Paste"), QKeySequence("Ctrl+V"),
            [this] { memo_->paste(); });
  AddAction(edit, QStringLiteral("Delete1"), QStringLiteral("De&lete"), QKeySequence("Ctrl+D"),
            [this] { Delete1Click(); });
  AddAction(edit, QStringLiteral("SelectAll1"), QStringLiteral("Select &all"),
            QKeySequence("Ctrl+A"), [this] { memo_->selectAll(); });

  QMenu* display = menuBar()->addMenu(QStringLiteral("Display (&D)"));
  display->setObjectName(QStringLiteral("Display1"));
  AddAction(display, QStringLiteral("Font1"), QStringLiteral("Font(&F)"), QKeySequence("Ctrl+F"),
            [this] { Font1Click(); });

  QMenu* other = menuBar()->addMenu(QStringLiteral("Other (&O)"));
  other->setObjectName(QStringLiteral("Other1"));
  AddAction(other, QStringLiteral("Help1"), QStringLiteral("Help"), {}, [this] { Help1Click(); });
  AddAction(other, QStringLiteral("About1"), QStringLiteral("About"), {},
            [this] { About1Click(); });
}

QAction* TForm2::AddAction(QMenu* menu, const QString& objectName, const QString& text,
                           const QKeySequence& shortcut, std::function<void()> handler) {
  QAction* action = menu->addAction(text);
  action->setObjectName(objectName);
  action->setShortcut(shortcut);
  // Every command (save, print, the edit commands) works on the whole listing.
  connect(action, &QAction::triggered, this, [this, handler = std::move(handler)] {
    FlushPending();
    RunGuarded(dialogs_, this, handler);
  });
  return action;
}

void TForm2::ShowListing() {
  setWindowState(windowState() & ~Qt::WindowMinimized);
  show();
  raise();
  activateWindow();
}

void TForm2::ClearListing() {
  flushTimer_->stop();
  pending_.clear();
  memo_->clear();
  memo_->document()->setModified(false);
  if (recoveryFile_) recoveryFile_->Discard();
  if (auto* bar = findChild<QStatusBar*>()) bar->clearMessage();
}

void TForm2::StartNewListing() {
  ClearListing();
  SetDataFileName(kUntitled);
}

bool TForm2::RestoreListing(const QStringList& lines) {
  flushTimer_->stop();
  pending_.clear();
  memo_->setPlainText(lines.join(QLatin1Char('\n')));
  memo_->document()->setModified(true);
  emit listingRestored();
  if (!recoveryFile_) return false;
  if (recoveryFile_->Start(ToUtf8(lines))) return true;
  ReportRecoveryFailure();
  return false;
}

// The recovery copy matters less than the run: a copy that cannot be written
// is reported once, out of the run's way, and the run goes on.
void TForm2::KeepInRecoveryFile(const QString& line) {
  if (!recoveryFile_ || recoveryFile_->Failed()) return;
  // The first line after a Save or a restore brings the file up to date.
  if (!recoveryFile_->IsOpen() && !recoveryFile_->Start(ToUtf8(Lines()))) {
    ReportRecoveryFailure();
    return;
  }
  if (!recoveryFile_->Append(line.toStdString())) ReportRecoveryFailure();
}

void TForm2::ReportRecoveryFailure() {
  statusBar()->showMessage(QStringLiteral("No recovery copy of this listing: ") +
                           QString::fromStdString(recoveryFile_->Error()));
}

void TForm2::AppendLine(const QString& line) {
  KeepInRecoveryFile(line);  // on disk at once, whenever the memo shows it
  pending_.append(line);
  if (!flushTimer_->isActive()) flushTimer_->start();
}

bool TForm2::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::InputMethod:
      FlushPending();
      break;
    default:
      break;
  }
  return QMainWindow::eventFilter(watched, event);
}

void TForm2::FlushListing() {
  FlushPending();
}

void TForm2::FlushPending() const {
  flushTimer_->stop();
  if (pending_.isEmpty()) return;
  // A view showing the end keeps showing it; one the operator scrolled away
  // stays where it is.
  QScrollBar* scroll = memo_->verticalScrollBar();
  const bool followEnd = scroll->value() == scroll->maximum();
  // Appended lines are not the operator's edits: Ctrl+Z does not take them
  // back, and a long listing does not fill the undo history.
  QTextDocument* document = memo_->document();
  document->setUndoRedoEnabled(false);
  AppendMemoLines(*document, pending_);
  document->setUndoRedoEnabled(true);
  document->setModified(true);
  pending_.clear();
  if (followEnd) scroll->setValue(scroll->maximum());
}

bool TForm2::IsModified() const {
  return !pending_.isEmpty() || memo_->document()->isModified();
}

QString TForm2::DataFileName() const {
  return dataFileName_;
}

QStringList TForm2::Lines() const {
  FlushPending();
  return MemoLines(*memo_->document());
}

void TForm2::SetHelpHandler(std::function<void()> handler) {
  helpHandler_ = std::move(handler);
}

void TForm2::SetAboutHandler(std::function<void()> handler) {
  aboutHandler_ = std::move(handler);
}

void TForm2::SetDataFileName(const QString& path) {
  dataFileName_ = path;
  setWindowTitle(QFileInfo(path).fileName());
}

bool TForm2::Save1Click() {
  if (dataFileName_ == kUntitled) return SaveAs1Click();
  return SaveToDataFileName();
}

bool TForm2::SaveAs1Click() {
  const UiDialogs::SaveRequest request{dataFileName_, SaveFilters(), QStringLiteral("txt")};
  const std::optional<QString> chosen = dialogs_.SaveFileName(this, request);
  if (!chosen || chosen->isEmpty()) return false;
  SetDataFileName(WithDefaultSuffix(*chosen));
  return SaveToDataFileName();
}

bool TForm2::SaveToDataFileName() {
  if (QFileInfo::exists(dataFileName_)) {
    const QString question =
        QStringLiteral("The file %1 is already existing. Replace it?").arg(dataFileName_);
    if (dialogs_.AskYesNoCancel(this, question) != UiDialogs::Answer::Yes) return false;
  }
  return WriteListing();
}

bool TForm2::WriteListing() {
  const std::vector<std::string> lines = ToUtf8(Lines());
  EncodedListing encoded = EncodeListing(lines, ListingEncoding::Cp932);
  if (!encoded.unencodable.empty()) {
    if (dialogs_.AskYesNoCancel(this, UnencodableQuestion(encoded.unencodable)) !=
        UiDialogs::Answer::Yes) {
      return false;
    }
    encoded = EncodeListing(lines, ListingEncoding::Utf8);
  }
  std::string error;
  if (!WriteFileAtomically(dataFileName_.toStdString(), encoded.bytes, &error)) {
    dialogs_.Error(this, QString::fromStdString(error));
    return false;
  }
  memo_->document()->setModified(false);
  if (recoveryFile_) recoveryFile_->Discard();
  return true;
}

void TForm2::Print1Click() {
  if (!printer_) {
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer_->setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
  }
  printer_->setDocName(windowTitle());
  if (!dialogs_.PrintDialog(this, *printer_)) return;
  QString error;
  if (!PrintListing(*printer_, Lines(), &error)) dialogs_.Error(this, error);
}

void TForm2::PrinterSetup1Click() {
  QPrinter printer(QPrinter::HighResolution);
  dialogs_.PrinterSetup(this, printer);
}

void TForm2::Exit1Click() {
  ClearListing();
  close();
}

void TForm2::Delete1Click() {
  QTextCursor cursor = memo_->textCursor();
  cursor.removeSelectedText();
  memo_->setTextCursor(cursor);
}

void TForm2::Font1Click() {
  if (const std::optional<QFont> font = dialogs_.ChooseFont(this, memo_->font())) {
    memo_->setFont(*font);
  }
}

void TForm2::Help1Click() {
  if (helpHandler_) helpHandler_();
}

void TForm2::About1Click() {
  if (aboutHandler_) aboutHandler_();
}

void TForm2::closeEvent(QCloseEvent* event) {
  // The main window's query has asked about this listing already; the program
  // closes every window on its way out and must not ask again.
  if (!IsModified() || programEnding_ || runInProgress_) {
    event->accept();
    return;
  }
  const QString question = QStringLiteral("Save changes to %1 ?").arg(dataFileName_);
  switch (dialogs_.AskYesNoCancel(this, question)) {
    case UiDialogs::Answer::Cancel:
      event->ignore();
      return;
    case UiDialogs::Answer::Yes:
      RunGuarded(dialogs_, this, [this] { Save1Click(); });
      break;
    case UiDialogs::Answer::No:
      break;
  }
  // Closing only hides the window: the text stays, even when Save wrote nothing.
  event->accept();
}

bool TForm2::MainWindowCloseQuery() {
  programEnding_ = AskBeforeProgramEnds();
  return programEnding_;
}

bool TForm2::AskBeforeProgramEnds() {
  if (!IsModified()) return true;
  const QString question = QStringLiteral("Save changes to %1 ?").arg(dataFileName_);
  switch (dialogs_.AskYesNoCancel(this, question)) {
    case UiDialogs::Answer::Cancel:
      return false;
    case UiDialogs::Answer::No:
      return true;
    case UiDialogs::Answer::Yes:
      break;
  }
  bool saved = false;
  RunGuarded(dialogs_, this, [this, &saved] { saved = Save1Click(); });
  // Closing the main window ends the program: a listing the operator wanted
  // saved but that was not written (dialog cancelled, write failed) keeps it open.
  return saved;
}

void TForm2::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  programEnding_ = false;  // shown again: the program goes on
  if (outerSizeSet_) return;
  outerSizeSet_ = true;
  const QSize frame = frameGeometry().size() - geometry().size();
  if (frame.width() > 0 || frame.height() > 0) resize(kOuterSize - frame);
}

}  // namespace semitest
