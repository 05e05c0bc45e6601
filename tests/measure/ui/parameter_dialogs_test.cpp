#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "measure/ui/diode_forms.h"
#include "support/window_lookup.h"

using namespace semitest;
using semitest::testing::Child;

namespace {

QStringList Items(const QComboBox* box) {
  QStringList items;
  for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
  return items;
}

}  // namespace

class ParameterDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void defaultsAfterStart_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("texts");  // start, end, points, current, wait
    QTest::newRow("SD") << "TSDForm"
                        << "Diode parameters ( CH2 )"
                        << QStringList{"0.0", "1.0", "20", "2.0", "0.5"};
    QTest::newRow("LD") << "TLDForm"
                        << "Diode parameters (0-500mA)"
                        << QStringList{"0.0", "2.0", "20", "100", "1.0"};
  }

  void defaultsAfterStart() {
    QFETCH(QString, form);
    QFETCH(QString, caption);
    QFETCH(QStringList, texts);
    std::unique_ptr<ParameterDialog> dialog;
    if (form == "TSDForm") {
      dialog = std::make_unique<TSDForm>();
    } else {
      dialog = std::make_unique<TLDForm>();
    }
    QCOMPARE(dialog->objectName(), form);
    QCOMPARE(dialog->windowTitle(), caption);
    QVERIFY(!dialog->isVisible());
    const char* names[] = {"SDStartComboBox", "SDEndComboBox", "MptsComboBox", "MaxIComboBox",
                           "MeasTimeComboBox"};
    for (int i = 0; i < 5; ++i) {
      auto* box = dialog->findChild<QComboBox*>(names[i]);
      QVERIFY2(box, names[i]);
      QVERIFY(box->isEditable());
      QCOMPARE(box->currentText(), texts[i]);
      QCOMPARE(dialog->Text(names[i]), texts[i]);
    }
  }

  void itemListsAndHints() {
    TSDForm sd;
    TLDForm ld;
    for (ParameterDialog* dialog :
         {static_cast<ParameterDialog*>(&sd), static_cast<ParameterDialog*>(&ld)}) {
      for (const char* name : {"SDStartComboBox", "SDEndComboBox"}) {
        const QStringList voltages = Items(dialog->findChild<QComboBox*>(name));
        QCOMPARE(voltages.size(), 419);
        QCOMPARE(voltages.first(), "-10.00 ");
        QCOMPARE(voltages.last(), "10.00");
        QVERIFY(voltages.contains("-0.50 "));
      }
      QCOMPARE(dialog->findChild<QComboBox*>("MptsComboBox")->count(), 15);
      QCOMPARE(dialog->findChild<QComboBox*>("MeasTimeComboBox")->count(), 37);
      QCOMPARE(dialog->findChild<QPushButton*>("SDCloseButton")->text(), "Close");
      QCOMPARE(dialog->findChild<QPushButton*>("Button1")->toolTip(), "ヘルプファイルを表示します");
    }
    QCOMPARE(Items(Child<QComboBox>(sd, "MaxIComboBox")).size(), 114);
    QCOMPARE(Items(Child<QComboBox>(sd, "MaxIComboBox")).last(), "12.5");
    QCOMPARE(Items(Child<QComboBox>(ld, "MaxIComboBox")).size(), 113);
    QCOMPARE(Items(Child<QComboBox>(ld, "MaxIComboBox")).last(), "500.0");

    QCOMPARE(sd.findChild<QComboBox*>("MaxIComboBox")->toolTip(),
             "最大電流を設定します。電流がこの値を超えると電源は定電流動作します。");
    QCOMPARE(ld.findChild<QComboBox*>("MaxIComboBox")->toolTip(),
             "最大電流値を設定します。流れる電流がこの値を超えると電源は定電流動作します。");
    QCOMPARE(ld.findChild<QComboBox*>("MeasTimeComboBox")->toolTip(),
             "ポイント毎の測定待ち時間を設定します");
    QCOMPARE(ld.findChild<QPushButton*>("SDCloseButton")->toolTip(),
             "大電流ダイオード測定の設定画面を閉じます");

    QLabel* unit = sd.findChild<QLabel*>("SDILabel");
    QVERIFY(unit);
    QCOMPARE(Child<QLabel>(sd, "SDILabel"), unit);
    QCOMPARE(unit->text(), "mA");
    QVERIFY(unit->font().bold());
    QCOMPARE(unit->font().pixelSize(), 15);
    // The CH1 unit is fixed: nothing registers it with the range application.
    QVERIFY(ld.RangeUnitLabels().empty());
    QVERIFY(ld.RangeBoxes(RangeFollow::CH2).empty());
    QCOMPARE(ld.RangeBoxes(RangeFollow::CH1).size(), 1u);
  }

  void closeButtonAppliesRangesThenHides() {
    TSDForm sd;
    QStringList calls;
    sd.SetRangeApplier([&] { calls << (sd.isVisible() ? "apply while shown" : "apply hidden"); });
    sd.SetHelpHandler([&] { calls << "help"; });
    sd.show();
    QTest::mouseClick(sd.findChild<QPushButton*>("SDCloseButton"), Qt::LeftButton);
    QCOMPARE(calls, QStringList{"apply while shown"});
    QVERIFY(!sd.isVisible());

    // Shown again, the texts are as they were left.
    sd.SetText("SDEndComboBox", "0.95");
    sd.show();
    QCOMPARE(sd.Text("SDEndComboBox"), "0.95");

    // The window's own close box hides without applying the ranges.
    calls.clear();
    QVERIFY(sd.close());
    QVERIFY(!sd.isVisible());
    QVERIFY(calls.isEmpty());
  }

  void helpButtonRunsHelp() {
    TLDForm ld;
    int help = 0;
    int apply = 0;
    ld.SetHelpHandler([&] { ++help; });
    ld.SetRangeApplier([&] { ++apply; });
    ld.show();
    QTest::mouseClick(ld.findChild<QPushButton*>("Button1"), Qt::LeftButton);
    QCOMPARE(help, 1);
    QCOMPARE(apply, 0);
    QVERIFY(ld.isVisible());
  }

  // Editing, opening the list and picking an item of the current box apply
  // the range selection; the other boxes do not, and neither does the range
  // application's own rebuilding of the list.
  void currentBoxEventsApplyRanges() {
    TSDForm sd;
    QComboBox* current = Child<QComboBox>(sd, "MaxIComboBox");
    int apply = 0;
    sd.SetRangeApplier([&] {
      ++apply;
      const QString text = current->currentText();
      current->clear();
      current->addItems({"0.02", "0.04", "4.20"});
      current->setEditText(text);
    });
    sd.show();

    QTest::keyClicks(current->lineEdit(), "5");
    QCOMPARE(apply, 1);
    QCOMPARE(current->currentText(), "2.05");

    current->showPopup();
    QCOMPARE(apply, 2);
    QCOMPARE(current->count(), 3);
    current->hidePopup();

    QTest::keyClick(current, Qt::Key_Down);
    QCOMPARE(apply, 3);

    QTest::keyClicks(sd.Box("SDStartComboBox")->lineEdit(), "1");
    sd.SetText("MaxIComboBox", "1.0");
    QCOMPARE(apply, 3);
  }

  // The range application rebuilds the list and puts the text back on every
  // keystroke; an edit in the middle of the text must go on where it was
  // ("12.5" -> "10.5", not "1.50").
  void editInTheMiddleOfTheCurrentBoxKeepsTheCursor() {
    TSDForm sd;
    QComboBox* current = Child<QComboBox>(sd, "MaxIComboBox");
    sd.SetRangeApplier([&] {
      const QString text = current->currentText();
      current->clear();
      current->addItems({"10.0", "12.5"});
      current->setEditText(text);
    });
    sd.show();
    QLineEdit* edit = current->lineEdit();
    sd.SetText("MaxIComboBox", "12.5");
    edit->setCursorPosition(2);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, "0");
    QCOMPARE(sd.Text("MaxIComboBox"), "10.5");
    QCOMPARE(edit->cursorPosition(), 2);
  }

  // A typed value that is not an item stays exactly as typed.
  void typedTextIsNotCompleted() {
    TSDForm sd;
    sd.show();
    sd.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&sd));
    QLineEdit* edit = sd.Box("SDStartComboBox")->lineEdit();
    edit->setFocus();
    edit->clear();
    QTest::keyClicks(edit, "0.9");
    QCOMPARE(sd.Text("SDStartComboBox"), "0.9");
    QTest::keyClick(edit, Qt::Key_Tab);
    QCOMPARE(sd.Text("SDStartComboBox"), "0.9");
    QCOMPARE(sd.Box("SDStartComboBox")->count(), 419);
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, sd.Text("NoSuchBox"));
  }
};

QTEST_MAIN(ParameterDialogsTest)
#include "parameter_dialogs_test.moc"
