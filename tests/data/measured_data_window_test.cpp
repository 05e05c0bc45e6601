#include <signal.h>
#include <sys/resource.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEngine>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "data/core/listing_pagination.h"
#include "data/ui/listing_memo.h"
#include "data/ui/listing_printer.h"
#include "data/ui/measured_data_window.h"
#include "support/scripted_dialogs.h"

using semitest::TForm2;
using Answer = semitest::UiDialogs::Answer;
Q_DECLARE_METATYPE(Answer)

namespace {

// Scripted dialogs whose print dialog picks Qt's print-to-PDF.
class PdfDialogs : public semitest::testing::ScriptedDialogs {
 public:
  QString pdfPath;
  QStringList docNames;
  bool PrintDialog(QWidget* parent, QPrinter& printer) override {
    docNames << printer.docName();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfPath);
    return ScriptedDialogs::PrintDialog(parent, printer);
  }
};

QByteArray ReadFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return "<missing>";
  return file.readAll();
}

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

int PdfPageCount(const QByteArray& pdf) {
  static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![s\\w])"));
  return static_cast<int>(QString::fromLatin1(pdf).count(page));
}

// Makes every file write beyond a few bytes fail, as a full disk does.
class FileSizeLimit {
 public:
  FileSizeLimit() {
    getrlimit(RLIMIT_FSIZE, &saved_);
    handler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved_;
    small.rlim_cur = 8;
    setrlimit(RLIMIT_FSIZE, &small);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, handler_);
  }

 private:
  rlimit saved_;
  sighandler_t handler_;
};

// A paint device that records where each text is drawn, page by page.
class TextRecorder : public QPaintDevice {
 public:
  struct Text {
    int page;
    QPointF baseline;
    QString text;
  };
  QList<Text> texts;
  int page = 0;

  QPaintEngine* paintEngine() const override { return &engine_; }

 protected:
  int metric(PaintDeviceMetric metric) const override {
    switch (metric) {
      case PdmWidth:
      case PdmHeight:
        return 2000;
      case PdmWidthMM:
      case PdmHeightMM:
        return 500;
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY:
        return 96;
      case PdmDepth:
        return 32;
      case PdmDevicePixelRatio:
        return 1;
      case PdmDevicePixelRatioScaled:
        return static_cast<int>(devicePixelRatioFScale());
      default:
        return 0;
    }
  }

 private:
  class Engine : public QPaintEngine {
   public:
    explicit Engine(TextRecorder& owner) : owner_(owner) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawTextItem(const QPointF& baseline, const QTextItem& item) override {
      owner_.texts << Text{owner_.page, baseline, item.text()};
    }
    Type type() const override { return User; }

   private:
    TextRecorder& owner_;
  };
  mutable Engine engine_{*this};
};

}  // namespace

class MeasuredDataWindowTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<QTemporaryDir> dir_;
  std::unique_ptr<PdfDialogs> dialogs_;
  std::unique_ptr<TForm2> form_;

  QString Path(const QString& name) const { return dir_->filePath(name); }
  void Trigger(const char* action) {
    auto* found = form_->findChild<QAction*>(QString::fromLatin1(action));
    QVERIFY2(found, action);
    found->trigger();
  }
  QPlainTextEdit* Memo() const {
    return form_->findChild<QPlainTextEdit*>(QStringLiteral("TEdit1"));
  }
  // A run's lines, on screen as at the end of the run.
  void AppendListing(const QStringList& lines) {
    for (const QString& line : lines) form_->AppendLine(line);
    form_->FlushListing();
  }
  // Saves the current listing under `name` through Save as, with no question.
  void SaveAs(const QString& name) {
    dialogs_->saveNames.push_back(Path(name));
    Trigger("SaveAs1");
    QVERIFY(!form_->IsModified());
  }

 private slots:
  void init() {
    dir_ = std::make_unique<QTemporaryDir>();
    dialogs_ = std::make_unique<PdfDialogs>();
    form_ = std::make_unique<TForm2>(*dialogs_);
  }
  void cleanup() {
    form_.reset();
    QVERIFY2(dialogs_->errors.isEmpty() || QTest::currentTestFailed(),
             qPrintable(dialogs_->errors.join(QLatin1Char('\n'))));
    dialogs_.reset();
    dir_.reset();
  }

  void startsEmptyAndUntitledWithTheMenusOfTheWindow() {
    QCOMPARE(form_->objectName(), QStringLiteral("TForm2"));
    QCOMPARE(form_->windowTitle(), QStringLiteral("Untitled"));
    QCOMPARE(form_->DataFileName(), QStringLiteral("Untitled"));
    QVERIFY(form_->isHidden());
    QVERIFY(form_->Lines().isEmpty());
    QVERIFY(!form_->IsModified());
    QPlainTextEdit* memo = Memo();
    QVERIFY(memo);
    QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::NoWrap);
    QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(memo->font().families().value(0), QStringLiteral("ＭＳ Ｐゴシック"));
    QCOMPARE(memo->font().pixelSize(), 15);

    struct Item {
      const char* name;
      QString menu;
      QString text;
      QString shortcut;
    };
    const QString file = QStringLiteral("File (&F)"), edit = QStringLiteral("Eit (&D)");
    const QList<Item> items = {
        {"Save1", file, QStringLiteral("Save (&S)"), QStringLiteral("Ctrl+S")},
        {"SaveAs1", file, QStringLiteral("Save as (&A)"), QStringLiteral("Ctrl+Shift+S")},
        {"Print1", file, QStringLiteral("Print (&P)"), QStringLiteral("Ctrl+P")},
        {"PrinterSetup1", file, QStringLiteral("Printer setup"), QStringLiteral("Ctrl+Shift+P")},
        {"Exit1", file, QStringLiteral("Exit (&E)"), QString()},
        {"Cut1", edit, QStringLiteral("Cu&t"), QStringLiteral("Ctrl+X")},
        {"Copy1", edit, QStringLiteral("&Copy"), QStringLiteral("Ctrl+C")},
        {"Paste1", edit, QStringLiteral("&Paste"), QStringLiteral("Ctrl+V")},
        {"Delete1", edit, QStringLiteral("De&lete"), QStringLiteral("Ctrl+D")},
        {"SelectAll1", edit, QStringLiteral("Select &all"), QStringLiteral("Ctrl+A")},
        {"Font1", QStringLiteral("Display (&D)"), QStringLiteral("Font(&F)"),
         QStringLiteral("Ctrl+F")},
        {"Help1", QStringLiteral("Other (&O)"), QStringLiteral("Help"), QString()},
        {"About1", QStringLiteral("Other (&O)"), QStringLiteral("About"), QString()},
    };
    QStringList menuOrder;
    for (QAction* menu : form_->menuBar()->actions()) menuOrder << menu->text();
    QCOMPARE(menuOrder, (QStringList{file, edit, QStringLiteral("Display (&D)"),
                                     QStringLiteral("Other (&O)")}));
    for (const Item& item : items) {
      auto* action = form_->findChild<QAction*>(QString::fromLatin1(item.name));
      QVERIFY2(action, item.name);
      QCOMPARE(action->text(), item.text);
      QCOMPARE(action->shortcut().toString(), item.shortcut);
      auto* menu = qobject_cast<QMenu*>(action->parent());
      QVERIFY2(menu && menu->actions().contains(action), item.name);
      QCOMPARE(menu->title(), item.menu);
    }
  }

  void helpAndAboutRunTheirHandlers() {
    QStringList calls;
    form_->SetHelpHandler([&] { calls << QStringLiteral("help"); });
    form_->SetAboutHandler([&] { calls << QStringLiteral("about"); });
    Trigger("Help1");
    Trigger("About1");
    QCOMPARE(calls, (QStringList{QStringLiteral("help"), QStringLiteral("about")}));
  }

  void showListingShowsTheWindowWithItsOuterSize() {
    form_->ShowListing();
    QVERIFY(form_->isVisible());
    QCOMPARE(form_->frameGeometry().size(), QSize(548, 690));
  }

  void appendedLinesGoToTheEndAndLeaveTheOperatorsSelection() {
    AppendListing({QStringLiteral("! first"), QString(), QStringLiteral("1.0 , 2.0")});
    QCOMPARE(form_->Lines(),
             (QStringList{QStringLiteral("! first"), QString(), QStringLiteral("1.0 , 2.0")}));
    QVERIFY(form_->IsModified());

    QTextCursor selection = Memo()->textCursor();
    selection.setPosition(2);
    selection.setPosition(5, QTextCursor::KeepAnchor);
    Memo()->setTextCursor(selection);
    form_->AppendLine(QStringLiteral("3.0 , 4.0"));
    QCOMPARE(Memo()->textCursor().selectedText(), QStringLiteral("fir"));
    QCOMPARE(form_->Lines().last(), QStringLiteral("3.0 , 4.0"));

    // Text typed after the last line stays a line of its own.
    QTextCursor end = Memo()->textCursor();
    end.movePosition(QTextCursor::End);
    end.insertText(QStringLiteral("typed"));
    form_->AppendLine(QStringLiteral("5.0 , 6.0"));
    QCOMPARE(form_->Lines().mid(3),
             (QStringList{QStringLiteral("3.0 , 4.0"), QStringLiteral("typed"),
                          QStringLiteral("5.0 , 6.0")}));

    form_->ClearListing();
    QVERIFY(form_->Lines().isEmpty());
    QVERIFY(!form_->IsModified());
  }

  void aViewAtTheEndFollowsNewLinesAndAScrolledViewStays() {
    form_->ShowListing();
    QScrollBar* scroll = Memo()->verticalScrollBar();
    for (int i = 0; i < 200; ++i) form_->AppendLine(QString::number(i));
    QTRY_VERIFY(scroll->maximum() > 0 && scroll->value() == scroll->maximum());

    // Scrolled away while lines are arriving: the view stays where the operator put it.
    form_->AppendLine(QStringLiteral("more"));
    scroll->setValue(10);
    for (int i = 0; i < 50; ++i) form_->AppendLine(QString::number(i));
    QTest::qWait(200);
    QCOMPARE(scroll->value(), 10);
  }

  // Lines reach the memo in batches; what the window shows after a batch, and
  // what it saves at any moment, is the listing line for line.
  void batchedLinesKeepTheListingLineForLine() {
    form_->ShowListing();
    QStringList lines;
    for (int i = 0; i < 600; ++i) lines << QStringLiteral("%1 ,  %2").arg(i).arg(i * 0.5);
    for (int i = 0; i < 300; ++i) form_->AppendLine(lines[i]);
    QTRY_COMPARE(semitest::MemoLines(*Memo()->document()), lines.mid(0, 300));

    for (int i = 300; i < 600; ++i) form_->AppendLine(lines[i]);
    QVERIFY(form_->IsModified());
    SaveAs(QStringLiteral("batched.txt"));
    QCOMPARE(ReadFile(Path(QStringLiteral("batched.txt"))),
             (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    QCOMPARE(semitest::MemoLines(*Memo()->document()), lines);

    // A line after the save marks the listing changed again and is read with it.
    form_->AppendLine(QStringLiteral("late"));
    QVERIFY(form_->IsModified());
    QCOMPARE(form_->Lines(), lines + QStringList{QStringLiteral("late")});
    form_->ClearListing();
    QTest::qWait(60);
    QVERIFY(semitest::MemoLines(*Memo()->document()).isEmpty());
  }

  void appendedLinesAreNotUndoneButTypingSetsTheFlag() {
    form_->AppendLine(QStringLiteral("! kept"));
    Memo()->undo();
    QCOMPARE(form_->Lines(), QStringList{QStringLiteral("! kept")});
    form_->ClearListing();
    Memo()->setFocus();
    QTest::keyClicks(Memo(), QStringLiteral("x"));
    QVERIFY(form_->IsModified());
  }

  void firstSaveOpensSaveAsWithUntitledAndWritesCp932WithCrLf() {
    form_->ShowListing();
    AppendListing({QStringLiteral("! －５　アイ"), QStringLiteral("1.000 , 2.000")});
    dialogs_->saveNames.push_back(Path(QStringLiteral("data")));
    Trigger("Save1");

    QCOMPARE(dialogs_->saveRequests.size(), 1);
    const auto& request = dialogs_->saveRequests.front();
    QCOMPARE(request.proposedName, QStringLiteral("Untitled"));
    QCOMPARE(request.filters,
             (QStringList{QStringLiteral("all *.*  (*.*)"), QStringLiteral("text *.txt  (*.txt)"),
                          QStringLiteral("citi *.cit (*.cit)"),
                          QStringLiteral("citi *.citi (*.citi)")}));
    QCOMPARE(request.defaultSuffix, QStringLiteral("txt"));
    QVERIFY(dialogs_->questions.isEmpty());

    const QString path = Path(QStringLiteral("data.txt"));
    QCOMPARE(ReadFile(path), QByteArray("! \x81\x7c\x82\x54\x81\x40\x83\x41\x83\x43\r\n"
                                        "1.000 , 2.000\r\n"));
    QCOMPARE(form_->DataFileName(), path);
    QCOMPARE(form_->windowTitle(), QStringLiteral("data.txt"));
    QVERIFY(!form_->IsModified());
  }

  void cancelledSaveAsChangesNothing() {
    form_->AppendLine(QStringLiteral("! listing"));
    dialogs_->saveNames.push_back(std::nullopt);
    Trigger("SaveAs1");
    QCOMPARE(form_->DataFileName(), QStringLiteral("Untitled"));
    QCOMPARE(form_->windowTitle(), QStringLiteral("Untitled"));
    QVERIFY(form_->IsModified());
  }

  void saveAsOntoAnExistingFileAsksAndNoLeavesItUntouched() {
    const QString path = Path(QStringLiteral("old.txt"));
    WriteFile(path, "old contents\r\n");
    form_->AppendLine(QStringLiteral("! new listing"));
    dialogs_->saveNames.push_back(path);
    dialogs_->answers.push_back(Answer::No);
    Trigger("SaveAs1");

    QCOMPARE(dialogs_->questions,
             QStringList{QStringLiteral("The file %1 is already existing. Replace it?").arg(path)});
    QCOMPARE(ReadFile(path), QByteArray("old contents\r\n"));
    QCOMPARE(form_->DataFileName(), path);
    QCOMPARE(form_->windowTitle(), QStringLiteral("old.txt"));
    QVERIFY(form_->IsModified());
  }

  // A run's new listing forgets the previous listing's file: Save asks for a
  // name, and the close question names no old file; the old file is kept.
  void aNewListingForgetsTheSavedFile() {
    form_->AppendLine(QStringLiteral("! first run"));
    SaveAs(QStringLiteral("run.txt"));
    const QString path = Path(QStringLiteral("run.txt"));
    QCOMPARE(form_->windowTitle(), QStringLiteral("run.txt"));

    form_->StartNewListing();
    AppendListing({QStringLiteral("! second run"), QStringLiteral("2")});
    QCOMPARE(form_->DataFileName(), QStringLiteral("Untitled"));
    QCOMPARE(form_->windowTitle(), QStringLiteral("Untitled"));
    dialogs_->answers = {Answer::Cancel};
    QVERIFY(!form_->MainWindowCloseQuery());
    QCOMPARE(dialogs_->questions.last(), QStringLiteral("Save changes to Untitled ?"));

    const int requestsBefore = dialogs_->saveRequests.size();
    dialogs_->saveNames.push_back(std::nullopt);
    Trigger("Save1");
    QCOMPARE(dialogs_->saveRequests.size(), requestsBefore + 1);
    QCOMPARE(dialogs_->saveRequests.last().proposedName, QStringLiteral("Untitled"));
    QCOMPARE(ReadFile(path), QByteArray("! first run\r\n"));
    QVERIFY(form_->IsModified());

    // Exit's clearing is not a new run: the name stays.
    SaveAs(QStringLiteral("second.txt"));
    form_->ClearListing();
    QCOMPARE(form_->DataFileName(), Path(QStringLiteral("second.txt")));
  }

  void failedWriteKeepsTheFlagAndTheOldFile() {
    const QString path = Path(QStringLiteral("kept.txt"));
    WriteFile(path, "old");
    AppendListing({QStringLiteral("! a listing longer than the file size limit")});
    dialogs_->saveNames.push_back(path);
    dialogs_->answers.push_back(Answer::Yes);
    {
      FileSizeLimit diskFull;
      Trigger("SaveAs1");
    }
    QCOMPARE(dialogs_->errors.size(), 1);
    QVERIFY(dialogs_->errors.front().contains(path));
    QCOMPARE(ReadFile(path), QByteArray("old"));
    QVERIFY(form_->IsModified());
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"kept.txt"});

    // Failures that bind root too: a plain file where the folder should be, a
    // name longer than the system allows.
    WriteFile(Path(QStringLiteral("plain")), "x");
    for (const QString& name :
         {QStringLiteral("missing/data.txt"), QStringLiteral("plain/data.txt"),
          QString(256, QLatin1Char('n')) + QStringLiteral(".txt")}) {
      dialogs_->errors.clear();
      dialogs_->saveNames.push_back(Path(name));
      Trigger("SaveAs1");
      QCOMPARE(dialogs_->errors.size(), 1);
      QVERIFY(form_->IsModified());
    }
    dialogs_->errors.clear();
  }

  void charactersTheCodePageLacksAreNamedAndSavedAsUtf8OnlyOnYes() {
    form_->AppendLine(QStringLiteral("! 5 µA"));
    dialogs_->saveNames.push_back(Path(QStringLiteral("micro.txt")));
    dialogs_->answers.push_back(Answer::Cancel);
    Trigger("Save1");
    QCOMPARE(dialogs_->questions.size(), 1);
    QVERIFY2(dialogs_->questions.front().contains(QStringLiteral("\"µ\"")),
             qPrintable(dialogs_->questions.front()));
    QVERIFY(!QFile::exists(Path(QStringLiteral("micro.txt"))));
    QVERIFY(form_->IsModified());

    dialogs_->answers.push_back(Answer::Yes);
    Trigger("Save1");
    QCOMPARE(ReadFile(Path(QStringLiteral("micro.txt"))), QByteArray("! 5 \xc2\xb5"
                                                                     "A\r\n"));
    QVERIFY(!form_->IsModified());
  }

  void closeQuery_data() {
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("staysOpen");
    QTest::addColumn<bool>("written");
    QTest::newRow("Yes") << Answer::Yes << false << true;
    QTest::newRow("No") << Answer::No << false << false;
    QTest::newRow("Cancel") << Answer::Cancel << true << false;
  }
  void closeQuery() {
    QFETCH(Answer, answer);
    QFETCH(bool, staysOpen);
    QFETCH(bool, written);
    form_->ShowListing();
    form_->AppendLine(QStringLiteral("! listing"));
    dialogs_->answers.push_back(answer);
    dialogs_->saveNames.push_back(Path(QStringLiteral("closed.txt")));
    form_->close();
    QCOMPARE(dialogs_->questions, QStringList{QStringLiteral("Save changes to Untitled ?")});
    QCOMPARE(form_->isVisible(), staysOpen);
    QCOMPARE(QFile::exists(Path(QStringLiteral("closed.txt"))), written);
    QCOMPARE(form_->Lines(), QStringList{QStringLiteral("! listing")});  // hiding keeps the text

    form_->ShowListing();
    if (form_->IsModified()) dialogs_->answers.push_back(Answer::No);
    form_->close();
    QVERIFY(!form_->isVisible());
  }

  void closeQueryNamesTheLastFileAndYesClosesEvenWhenNothingWasWritten() {
    form_->AppendLine(QStringLiteral("! listing"));
    SaveAs(QStringLiteral("last.txt"));
    form_->AppendLine(QStringLiteral("more"));
    form_->ShowListing();
    dialogs_->answers = {Answer::Yes, Answer::No};  // save? yes; replace? no
    form_->close();
    QCOMPARE(dialogs_->questions.first(),
             QStringLiteral("Save changes to %1 ?").arg(Path(QStringLiteral("last.txt"))));
    QVERIFY(!form_->isVisible());
    QVERIFY(form_->IsModified());
  }

  void exitEmptiesAndClosesWithoutAQuestion() {
    form_->ShowListing();
    form_->AppendLine(QStringLiteral("! listing"));
    Trigger("Exit1");
    QVERIFY(!form_->isVisible());
    QVERIFY(form_->Lines().isEmpty());
    QVERIFY(!form_->IsModified());
    QVERIFY(dialogs_->questions.isEmpty());
  }

  void mainWindowCloseQuery_data() {
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("mayClose");
    QTest::addColumn<bool>("written");
    QTest::newRow("Yes") << Answer::Yes << true << true;
    QTest::newRow("No") << Answer::No << true << false;
    QTest::newRow("Cancel") << Answer::Cancel << false << false;
  }
  void mainWindowCloseQuery() {
    QFETCH(Answer, answer);
    QFETCH(bool, mayClose);
    QFETCH(bool, written);
    QVERIFY(form_->MainWindowCloseQuery());
    QVERIFY(dialogs_->questions.isEmpty());

    form_->AppendLine(QStringLiteral("! listing"));
    dialogs_->answers.push_back(answer);
    dialogs_->saveNames.push_back(Path(QStringLiteral("exit.txt")));
    QCOMPARE(form_->MainWindowCloseQuery(), mayClose);
    QCOMPARE(dialogs_->questions, QStringList{QStringLiteral("Save changes to Untitled ?")});
    QCOMPARE(QFile::exists(Path(QStringLiteral("exit.txt"))), written);
    QCOMPARE(form_->IsModified(), !written);
  }

  // Closing the main window ends the program: "Yes" with nothing written
  // must not lose the listing, whatever stopped the write.
  void mainWindowStaysOpenWhenYesDidNotSave_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("saveName");  // empty: the dialog is cancelled
    QTest::addColumn<QList<Answer>>("answers");
    QTest::addColumn<bool>("errorShown");
    const QString listing = QStringLiteral("! listing");
    QTest::newRow("save dialog cancelled") << listing << QString() << QList{Answer::Yes} << false;
    QTest::newRow("replace refused")
        << listing << QStringLiteral("old.txt") << QList{Answer::Yes, Answer::No} << false;
    QTest::newRow("write failed") << listing << QStringLiteral("missing/data.txt")
                                  << QList{Answer::Yes} << true;
    QTest::newRow("code page declined") << QStringLiteral("! 5 µA") << QStringLiteral("micro.txt")
                                        << QList{Answer::Yes, Answer::Cancel} << false;
  }
  void mainWindowStaysOpenWhenYesDidNotSave() {
    QFETCH(QString, line);
    QFETCH(QString, saveName);
    QFETCH(QList<Answer>, answers);
    QFETCH(bool, errorShown);
    WriteFile(Path(QStringLiteral("old.txt")), "old");
    form_->AppendLine(line);
    dialogs_->answers.assign(answers.begin(), answers.end());
    dialogs_->saveNames.push_back(saveName.isEmpty() ? std::nullopt
                                                     : std::optional<QString>(Path(saveName)));
    QVERIFY(!form_->MainWindowCloseQuery());
    QVERIFY(form_->IsModified());
    QCOMPARE(ReadFile(Path(QStringLiteral("old.txt"))), QByteArray("old"));
    QCOMPARE(dialogs_->errors.size(), errorShown ? 1 : 0);
    dialogs_->errors.clear();
  }

  // The program ends right after the main window's query: the data window,
  // closed on the way out, must not ask a second time (a Cancel there would
  // leave the program running without its main window).
  void afterTheMainWindowQueryTheDataWindowClosesWithoutAskingAgain() {
    form_->ShowListing();
    form_->AppendLine(QStringLiteral("! listing"));
    dialogs_->answers.push_back(Answer::No);
    QVERIFY(form_->MainWindowCloseQuery());
    form_->close();
    QCOMPARE(dialogs_->questions.size(), 1);
    QVERIFY(!form_->isVisible());

    // Shown again, the program goes on: closing asks as usual.
    form_->ShowListing();
    dialogs_->answers.push_back(Answer::Cancel);
    form_->close();
    QCOMPARE(dialogs_->questions.size(), 2);
    QVERIFY(form_->isVisible());
  }

  // Shift+Enter breaks the line inside a paragraph; in the file and the print
  // it is a line break like any other.
  void aLineBrokenWithShiftEnterIsTwoLines() {
    form_->ShowListing();
    Memo()->setFocus();
    QTest::keyClicks(Memo(), QStringLiteral("ab"));
    QTest::keyClick(Memo(), Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(Memo(), QStringLiteral("cd"));
    QCOMPARE(form_->Lines(), (QStringList{QStringLiteral("ab"), QStringLiteral("cd")}));
    SaveAs(QStringLiteral("typed.txt"));
    QVERIFY(dialogs_->questions.isEmpty());
    QCOMPARE(ReadFile(Path(QStringLiteral("typed.txt"))), QByteArray("ab\r\ncd\r\n"));
  }

  void shortcutKeysReachTheirCommandsFromTheMemo() {
    form_->ShowListing();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    AppendListing({QStringLiteral("abc")});
    Memo()->setFocus();
    QTextCursor cursor = Memo()->textCursor();
    cursor.setPosition(0);
    cursor.setPosition(2, QTextCursor::KeepAnchor);
    Memo()->setTextCursor(cursor);
    QTest::keyClick(Memo(), Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(form_->Lines(), QStringList{QStringLiteral("c")});

    dialogs_->saveNames = {std::nullopt, std::nullopt};
    QTest::keyClick(Memo(), Qt::Key_S, Qt::ControlModifier);
    QTest::keyClick(Memo(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(Memo(), Qt::Key_P, Qt::ControlModifier);
    QTest::keyClick(Memo(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(Memo(), Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(dialogs_->saveRequests.size(), 2);
    QCOMPARE(dialogs_->printDialogs, 1);
    QCOMPARE(dialogs_->printerSetups, 1);
    QCOMPARE(dialogs_->fontDialogs, 1);
  }

  void editCommandsActOnTheSelectionAndTheClipboard() {
    AppendListing({QStringLiteral("abc"), QStringLiteral("def")});
    Trigger("SelectAll1");
    Trigger("Copy1");
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("abc\ndef\n"));

    QTextCursor cursor = Memo()->textCursor();
    cursor.setPosition(0);
    cursor.setPosition(3, QTextCursor::KeepAnchor);
    Memo()->setTextCursor(cursor);
    Trigger("Cut1");
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("abc"));
    QCOMPARE(form_->Lines(), (QStringList{QString(), QStringLiteral("def")}));

    cursor = Memo()->textCursor();
    cursor.setPosition(1);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    Memo()->setTextCursor(cursor);
    Trigger("Delete1");
    Trigger("Paste1");
    QCOMPARE(form_->Lines(), (QStringList{QString(), QStringLiteral("abc")}));
  }

  void fontChangesOnlyTheDisplay() {
    form_->AppendLine(QStringLiteral("! listing"));
    SaveAs(QStringLiteral("font.txt"));
    QFont chosen(QStringLiteral("Noto Sans Mono"), 20);
    dialogs_->fontAnswer = chosen;
    Trigger("Font1");
    QCOMPARE(Memo()->font().family(), chosen.family());
    QCOMPARE(Memo()->font().pointSize(), 20);
    QVERIFY(!form_->IsModified());

    dialogs_->fontAnswer.reset();
    Trigger("Font1");
    QCOMPARE(Memo()->font().pointSize(), 20);
  }

  void printsASmallListingToPdfAsOnePage() {
    dialogs_->pdfPath = Path(QStringLiteral("listing.pdf"));
    AppendListing({QStringLiteral("! credit line one"), QStringLiteral("! credit line two"),
                   QStringLiteral("0.100 , 1.000")});
    dialogs_->printAnswers = {false};
    Trigger("Print1");
    QVERIFY(!QFile::exists(dialogs_->pdfPath));

    dialogs_->printAnswers = {true};
    Trigger("Print1");
    QCOMPARE(PdfPageCount(ReadFile(dialogs_->pdfPath)), 1);

    // The print job is named after the listing's file, also after Save as.
    SaveAs(QStringLiteral("named.txt"));
    dialogs_->printAnswers = {false};
    Trigger("Print1");
    QCOMPARE(dialogs_->docNames,
             (QStringList{QStringLiteral("Untitled"), QStringLiteral("Untitled"),
                          QStringLiteral("named.txt")}));
  }

  void printsALongListingOnAsManyPagesAsItNeeds() {
    dialogs_->pdfPath = Path(QStringLiteral("long.pdf"));
    QStringList lines;
    for (int i = 0; i < 250; ++i) lines << QStringLiteral("%1 , %2").arg(i).arg(i * 0.5);
    AppendListing(lines);
    dialogs_->printAnswers = {true};
    Trigger("Print1");

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    const int lineHeight = QFontMetrics(semitest::ListingPrintFont(), &printer).lineSpacing();
    const int pageHeight = printer.pageRect(QPrinter::DevicePixel).toRect().height();
    const auto expected = semitest::PaginateListing(250, lineHeight, pageHeight).size();
    QVERIFY(expected >= 3);
    QCOMPARE(PdfPageCount(ReadFile(dialogs_->pdfPath)), static_cast<int>(expected));
  }

  void printingPaintsFromTheTopOneLinePerRowAndBreaksPages() {
    TextRecorder recorder;
    QPainter painter(&recorder);
    painter.setFont(semitest::ListingPrintFont());
    const QFontMetrics metrics(painter.font(), &recorder);
    const QStringList lines = {QStringLiteral("! first credit line"), QStringLiteral("L1"),
                               QString(), QStringLiteral("L3"), QStringLiteral("L4")};
    QVERIFY(semitest::PaintListing(painter, lines, 2 * metrics.lineSpacing() + 1, [&] {
      ++recorder.page;
      return true;
    }));
    painter.end();

    QCOMPARE(recorder.page, 2);  // three pages: two new-page calls, none after the last line
    QStringList texts;
    for (const auto& text : recorder.texts) texts << text.text;
    QCOMPARE(texts, (QStringList{QStringLiteral("! first credit line"), QStringLiteral("L1"),
                                 QStringLiteral("L3"), QStringLiteral("L4")}));
    const auto& first = recorder.texts.front();
    QCOMPARE(first.page, 0);
    QCOMPARE(first.baseline.y(), qreal(metrics.ascent()));
    QCOMPARE(recorder.texts[1].baseline.y(), qreal(metrics.ascent() + metrics.lineSpacing()));
    QCOMPARE(recorder.texts[2].page, 1);  // the empty line took the first row of page 2
    QCOMPARE(recorder.texts[2].baseline.y(), qreal(metrics.ascent() + metrics.lineSpacing()));
    QCOMPARE(recorder.texts[3].page, 2);
    QCOMPARE(recorder.texts[3].baseline.y(), qreal(metrics.ascent()));
  }

  void printerSetupOpensTheDialogOnly() {
    Trigger("PrinterSetup1");
    QCOMPARE(dialogs_->printerSetups, 1);
    QCOMPARE(dialogs_->printDialogs, 0);
  }
};

QTEST_MAIN(MeasuredDataWindowTest)
#include "measured_data_window_test.moc"
