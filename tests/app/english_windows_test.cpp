// The windows in English: every caption, hint, title and menu, the message
// boxes and questions, the Language menu, and listings that never change.
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <algorithm>
#include <memory>

#include "app/ui/application.h"
#include "app/ui/graph_menu.h"
#include "app/ui/help_window.h"
#include "app/ui/history_setup_actions.h"
#include "app/ui/language_menu.h"
#include "app/ui/main_window.h"
#include "app/ui/program_history.h"
#include "app/ui/settings_memory.h"
#include "app/ui/setup_menu.h"
#include "data/ui/measured_data_window.h"
#include "history/ui/history_window.h"
#include "main_window_fixture.h"
#include "measure/ui/gui_sweep_host.h"
#include "plot/ui/graph_window.h"
#include "text/core/language.h"
#include "widgets/ui/ui_language.h"

namespace semitest {
namespace {

bool IsJapanese(QChar c) {
  const char16_t u = c.unicode();
  return (u >= 0x3000 && u <= 0x30FF) || (u >= 0x3400 && u <= 0x4DBF) ||
         (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0xFF00 && u <= 0xFFEF);
}

bool HasJapanese(const QString& text) {
  return std::any_of(text.begin(), text.end(), IsJapanese);
}

// Every text of `window` an operator can read, but the listing's, that holds
// Japanese, as "object what: text".
QStringList JapaneseTexts(QWidget& window) {
  QStringList found;
  const auto check = [&](const QObject& object, const char* what, const QString& text) {
    if (HasJapanese(text))
      found << QStringLiteral("%1 %2: %3").arg(object.objectName(), QLatin1String(what), text);
  };
  QList<QWidget*> widgets = window.findChildren<QWidget*>();
  widgets.prepend(&window);
  for (QWidget* widget : widgets) {
    if (widget->objectName() == QLatin1String("TEdit1")) continue;  // the listing
    check(*widget, "toolTip", widget->toolTip());
    check(*widget, "statusTip", widget->statusTip());
    check(*widget, "whatsThis", widget->whatsThis());
    check(*widget, "windowTitle", widget->windowTitle());
    if (auto* label = qobject_cast<QLabel*>(widget)) check(*widget, "text", label->text());
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
      check(*widget, "text", button->text());
    if (auto* group = qobject_cast<QGroupBox*>(widget)) check(*widget, "title", group->title());
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
      check(*widget, "text", edit->text());
      check(*widget, "placeholder", edit->placeholderText());
    }
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
      for (int i = 0; i < combo->count(); ++i) check(*widget, "item", combo->itemText(i));
    }
    if (auto* text = qobject_cast<QTextEdit*>(widget)) check(*widget, "text", text->toPlainText());
    if (auto* text = qobject_cast<QPlainTextEdit*>(widget))
      check(*widget, "text", text->toPlainText());
    if (auto* status = qobject_cast<QStatusBar*>(widget))
      check(*widget, "message", status->currentMessage());
    if (auto* menu = qobject_cast<QMenu*>(widget)) check(*widget, "title", menu->title());
    for (const QAction* action : widget->actions()) {
      check(*action, "text", action->text());
      check(*action, "toolTip", action->toolTip());
      check(*action, "statusTip", action->statusTip());
    }
  }
  return found;
}

}  // namespace

class EnglishWindowsTest : public QObject, private testing::MainWindowFixture {
  Q_OBJECT

  QTemporaryDir home_;
  std::unique_ptr<ProgramHistory> history_;
  std::unique_ptr<SettingsMemory> memory_;
  std::unique_ptr<SetupMenu> setupMenu_;
  std::unique_ptr<HistorySetupActions> historySetups_;
  std::unique_ptr<UiLanguage> language_;

  // The program as main() builds it: every window and menu, then the language.
  void buildProgram() {
    instrument_ = std::make_unique<SimulatedInstrument>();
    build(*instrument_);
    app_->SweepHost().SetGeneratedAtSource([] { return std::string("2026/12/12  9:00:00"); });
    AddGraphMenu(*form().menuBar(), app_->Graph());
    history_ = std::make_unique<ProgramHistory>(*app_, *dialogs_,
                                                home_.filePath("history.sqlite").toStdString());
    history_->AddMenu(*form().menuBar());
    memory_ = std::make_unique<SettingsMemory>(*app_, home_.filePath("memory.conf"));
    setupMenu_ = std::make_unique<SetupMenu>(*form().menuBar(), *app_, *dialogs_, memory_.get());
    if (history_->Window() != nullptr) {
      historySetups_ = std::make_unique<HistorySetupActions>(
          *history_->Window(), *history_->Store(), *app_, *setupMenu_, *dialogs_, nullptr);
    }
    language_ = std::make_unique<UiLanguage>();
    language_->Apply(Language::English);
    QMenu* languageMenu = AddLanguageMenu(*form().menuBar(), *language_);
    setupMenu_->SetAfterReset(
        [this, languageMenu] { ShowLanguageOfFreshStart(*languageMenu, *language_); });
  }
  QList<QWidget*> everyWindow() {
    QList<QWidget*> windows = app_->Windows();
    windows << app_->TransferWindows() << &app_->Help() << &app_->Graph();
    if (history_->Window()) windows << history_->Window();
    return windows;
  }
  QStringList listingOfATransistorRun() {
    openPort();
    testing::DeviceTypeItem(form(), 3)->trigger();
    click("MeasButton");
    return app_->DataWindow().Lines();
  }

 private slots:
  void initTestCase() {
    // The Language menu remembers its choice in the settings file there.
    qputenv("XDG_CONFIG_HOME", home_.path().toUtf8());
  }
  void init() { buildProgram(); }
  void cleanup() {
    language_->Apply(Language::Japanese);
    historySetups_.reset();
    setupMenu_.reset();
    memory_.reset();
    history_.reset();
    tearDown();
    language_.reset();
    QFile::remove(home_.filePath("semitest/semitest.conf"));
  }

  void everyWindowShowsNoJapanese() {
    QStringList japanese;
    for (QWidget* window : everyWindow()) {
      window->show();
      QCoreApplication::processEvents();
      japanese << JapaneseTexts(*window);
      window->hide();
    }
    // One line each: QVERIFY2 cuts a long message short.
    for (const QString& text : japanese) qWarning().noquote() << text;
    QVERIFY2(japanese.isEmpty(),
             qPrintable(QStringLiteral("%1 Japanese texts").arg(japanese.size())));
    // A hint the program wrote in Japanese reads in English.
    QCOMPARE(button("MeasButton")->toolTip(), QStringLiteral("Starts the automatic measurement"));
  }

  void aWidgetMadeLaterIsTranslatedWhenShown() {
    QPushButton later;
    later.setToolTip(QString::fromUtf8("ヘルプを表示します"));
    later.show();
    QCOMPARE(later.toolTip(), QStringLiteral("Shows the help"));
  }

  void japaneseComesBackAndChangedTextsStay() {
    language_->Apply(Language::Japanese);
    QCOMPARE(button("MeasButton")->toolTip(), QString::fromUtf8("自動測定を開始します"));
    // A text the program changes is left as it was set, in either language.
    button("Button1")->setToolTip(QStringLiteral("changed"));
    language_->Apply(Language::English);
    QCOMPARE(button("Button1")->toolTip(), QStringLiteral("changed"));
    QCOMPARE(button("MeasButton")->toolTip(), QStringLiteral("Starts the automatic measurement"));
  }

  void messagesAndQuestionsAreInEnglish() {
    // Manual SET, Check Offset and START Measure with the port closed.
    for (const char* name : {"Button1", "Button4", "MeasButton"}) click(name);
    QCOMPARE(dialogs_->informations,
             (QStringList{"Cannot open the serial port. Check the RS232C settings",
                          "ERROR!  Cannot open the serial port. Check the RS232C settings",
                          "ERROR!  Cannot open the serial port. Check the RS232C settings"}));
    openPort();
    dialogs_->answers = {testing::ScriptedDialogs::Answer::Cancel,
                         testing::ScriptedDialogs::Answer::Cancel};
    click("Button4");  // Check Offset
    QCOMPARE(dialogs_->questions.size(), 2);
    for (const QString& question : dialogs_->questions)
      QVERIFY2(!HasJapanese(question), qPrintable(question));
  }

  void theLanguageMenuSwitchesAndRemembers() {
    QAction* japanese = testing::Child<QAction>(form(), "LanguageJapanese");
    QAction* english = testing::Child<QAction>(form(), "LanguageEnglish");
    QVERIFY(english->isChecked() && !japanese->isChecked());
    japanese->trigger();
    QCOMPARE(CurrentLanguage(), Language::Japanese);
    QCOMPARE(button("MeasButton")->toolTip(), QString::fromUtf8("自動測定を開始します"));
    QCOMPARE(RememberedLanguage(), Language::Japanese);
    english->trigger();
    QCOMPARE(RememberedLanguage(), Language::English);
    QFile settings(home_.filePath("semitest/semitest.conf"));
    QVERIFY(settings.open(QIODevice::ReadOnly));
    QVERIFY(settings.readAll().contains("language=en"));
  }

  // The reset forgets the language: the windows are Japanese again at once.
  void resetToStartUpSettingsShowsJapanese() {
    dialogs_->answers.push_back(testing::ScriptedDialogs::Answer::Yes);
    testing::Child<QAction>(form(), "SetupReset")->trigger();
    QCOMPARE(CurrentLanguage(), Language::Japanese);
    QVERIFY(testing::Child<QAction>(form(), "LanguageJapanese")->isChecked());
    QCOMPARE(button("MeasButton")->toolTip(), QString::fromUtf8("自動測定を開始します"));
  }

  void aListingIsTheSameInEitherLanguage() {
    const QStringList english = listingOfATransistorRun();
    QVERIFY(english.size() > 10);
    cleanup();
    buildProgram();
    language_->Apply(Language::Japanese);
    QCOMPARE(listingOfATransistorRun(), english);
  }
};

}  // namespace semitest

QTEST_MAIN(semitest::EnglishWindowsTest)
#include "english_windows_test.moc"
