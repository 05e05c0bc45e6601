#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "measure/core/parameter_dialogs.h"
#include "measure/ui/autorange_forms.h"
#include "measure/ui/dialog_parameter_view.h"

using namespace semitest;

namespace {

QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QColor TextColour(const QLabel* label) {
  return label->palette().color(QPalette::WindowText);
}

}  // namespace

class AutoRangeFormsTest : public QObject {
  Q_OBJECT

 private slots:
  void settingsAfterStart() {
    TSDAutoForm form;
    QCOMPARE(form.objectName(), "TSDAutoForm");
    QCOMPARE(form.windowTitle(), "SDAutoForm");
    QVERIFY(!form.isModal());
    const struct {
      std::string_view name;
      const char* text;
      int items;
      const char* first;
      const char* last;
      const char* hint;
    } boxes[] = {
        {autorange_box::kStart, "0.0", 210, "0.0", "10.00", "開始電圧を入力します"},
        {autorange_box::kEnd, "1.0", 210, "0.0", "10.00", "終了電圧を入力します"},
        {autorange_box::kMaxCurrent, "12.5", 127, "0.001", "12.5",
         "最大電流を設定します。この値を超えると電源は定電流動作します"},
        {autorange_box::kPoints, "20", 15, "2", "250",
         "１レンジあたりの測定ポイント数を入力します"},
        {autorange_box::kWait, "0.5", 37, "0.5", "3600", "各測定点毎の待ち時間を入力します"},
    };
    for (const auto& b : boxes) {
      auto* box = form.findChild<QComboBox*>(Q(b.name));
      QVERIFY2(box, b.text);
      QVERIFY(box->isEditable());
      QCOMPARE(box->currentText(), QString(b.text));
      QCOMPARE(box->count(), b.items);
      QCOMPARE(box->itemText(0), QString(b.first));
      QCOMPARE(box->itemText(box->count() - 1), QString(b.last));
      QCOMPARE(box->toolTip(), QString::fromUtf8(b.hint));
    }
    QCOMPARE(form.Box(autorange_box::kStart)->findText("0.95"), -1);
    const std::pair<const char*, const char*> labels[] = {{"Label1", "Start Voltage"},
                                                          {"Label2", "End Voltage"},
                                                          {"Label3", "Points/Range"},
                                                          {"Label4", "Maximum current"},
                                                          {"Label5", "Meas wait time"},
                                                          {"Label6", "S"},
                                                          {"Label7", "V"},
                                                          {"Label8", "V"},
                                                          {"SDILabel", "mA"}};
    for (const auto& [name, caption] : labels) {
      auto* label = form.findChild<QLabel*>(name);
      QVERIFY2(label, name);
      QCOMPARE(label->text(), QString(caption));
      QCOMPARE(form.findChild<QWidget*>("Panel3")->isAncestorOf(label), true);
    }
    QVERIFY(form.findChild<QLabel*>("SDILabel")->font().bold());
    // Its maximum current is in mA whatever range is selected: nothing
    // follows the ranges.
    QVERIFY(form.RangeBoxes(RangeFollow::CH2).empty());
    QVERIFY(form.RangeUnitLabels().empty());

    QCOMPARE(form.Button("SDCloseButton")->text(), "Close");
    QCOMPARE(form.Button("SDCloseButton")->toolTip(), "設定画面を閉じます");
    QCOMPARE(form.Button("Button1")->text(), "Help");
    QCOMPARE(form.Button("Button1")->toolTip(), "このソフトについての説明です");
  }

  // Before the first run every range box is empty and every label drawn in
  // the window-text colour; rows run from Range 7 at the top to Range 0.
  void rangeDisplayBeforeTheFirstRun() {
    TSDAutoForm form;
    form.show();
    QCOMPARE(form.findChild<QWidget*>("Panel1")->toolTip(),
             "プログラムが定めた各レンジの値を表示します");
    for (int n = 0; n < autorange_box::kRangeCount; ++n) {
      QLabel* label = form.RangeLabel(n);
      QVERIFY(label);
      QCOMPARE(label->text(), QString("Range %1").arg(n));
      QCOMPARE(TextColour(label), form.palette().color(QPalette::WindowText));
      QVERIFY(form.RangeStartBox(n)->text().isEmpty());
      QVERIFY(form.RangeStopBox(n)->text().isEmpty());
      QCOMPARE(form.RangeStartBox(n)->y(), form.RangeStopBox(n)->y());
      if (n > 0) QVERIFY(form.RangeLabel(n - 1)->y() > label->y());  // Range 7 on top
    }
    QCOMPARE(form.RangeStartBox(7)->objectName(), "Memo8");
    QCOMPARE(form.RangeStopBox(7)->objectName(), "Memo0");
    QCOMPARE(form.RangeStartBox(0)->objectName(), "Memo15");
    QCOMPARE(form.RangeStopBox(0)->objectName(), "Memo7");
    QVERIFY(form.RangeStopBox(7)->x() > form.RangeStartBox(7)->x());
    QVERIFY(form.RangeStartBox(7)->width() >= 49);

    // Tab order on the panel: Memo0 to Memo7, then Memo8 to Memo15.
    QWidget* widget = form.findChild<QLineEdit*>("Memo0");
    for (int i = 1; i < 16; ++i) {
      widget = widget->nextInFocusChain();
      while (widget->focusPolicy() == Qt::NoFocus) widget = widget->nextInFocusChain();
      QCOMPARE(widget->objectName(), QString("Memo%1").arg(i));
    }
  }

  // What a run writes through the dialog's view: the sixteen voltages and
  // the label colours, yellow for the ranges measured, blue for the others.
  void runResultShowsOnTheDialog() {
    TSDAutoForm form;
    DialogParameterView view(form);
    for (int n = 0; n < autorange_box::kRangeCount; ++n) {
      view.SetText(autorange_box::kRangeStart[n], n < 5 ? "0.100" : "0.000");
      view.SetText(autorange_box::kRangeStop[n], n < 5 ? "0.200" : "0.000");
      view.SetLabelColour(autorange_box::kRangeLabel[n],
                          n < 5 ? LabelColour::Yellow : LabelColour::Blue);
    }
    for (int n = 0; n < autorange_box::kRangeCount; ++n) {
      QCOMPARE(TextColour(form.RangeLabel(n)), n < 5 ? QColor(Qt::yellow) : QColor(Qt::blue));
      QCOMPARE(form.RangeStartBox(n)->text(), n < 5 ? "0.100" : "0.000");
      QCOMPARE(form.RangeStopBox(n)->text(), n < 5 ? "0.200" : "0.000");
    }
    // The settings are untouched.
    QCOMPARE(view.Text(autorange_box::kEnd), "1.0");
  }

  // MaxIComboBoxChange and Close apply the range selection; Help runs help.
  void buttonsAndTheCurrentBox() {
    TSDAutoForm form;
    int apply = 0;
    int help = 0;
    form.SetRangeApplier([&] { ++apply; });
    form.SetHelpHandler([&] { ++help; });
    form.show();

    QComboBox* current = form.Box(autorange_box::kMaxCurrent);
    QTest::keyClicks(current->lineEdit(), "5");
    QCOMPARE(apply, 1);
    current->showPopup();
    QCOMPARE(apply, 2);
    current->hidePopup();
    QTest::keyClick(current, Qt::Key_Down);
    QCOMPARE(apply, 3);
    QTest::keyClicks(form.Box(autorange_box::kEnd)->lineEdit(), "1");
    QCOMPARE(apply, 3);

    QTest::mouseClick(form.Button("Button1"), Qt::LeftButton);
    QCOMPARE(help, 1);
    QVERIFY(form.isVisible());
    QTest::mouseClick(form.Button("SDCloseButton"), Qt::LeftButton);
    QCOMPARE(apply, 4);
    QVERIFY(!form.isVisible());
  }

  void waitMessage() {
    TWaitMsgForm form;
    QCOMPARE(form.objectName(), "TWaitMsgForm");
    QCOMPARE(form.windowTitle(), "Message");
    QVERIFY(!form.isModal());
    const std::pair<const char*, const char*> labels[] = {
        {"Label1", "Determing the Autorange voltage"},
        {"Label3", "1"},
        {"Label4", "/8"},
        {"Label2", "please wait"}};
    for (const auto& [name, caption] : labels) {
      auto* label = form.findChild<QLabel*>(name);
      QVERIFY2(label, name);
      QCOMPARE(label->text(), QString(caption));
      QVERIFY(label->font().bold());
      QCOMPARE(label->font().pixelSize(), 15);
    }
    QVERIFY(!form.findChild<QPushButton*>());
    form.SetCounter("5");
    QCOMPARE(form.findChild<QLabel*>("Label3")->text(), "5");
    QCOMPARE(form.Counter(), "5");
    form.ShowCentred();
    QVERIFY(form.isVisible());
    // 275 x 91, wider only when the font would cut the message off.
    QCOMPARE(form.height(), 91);
    QVERIFY(form.width() >= 275);
    const QLabel* message = form.findChild<QLabel*>("Label1");
    QVERIFY(message->geometry().right() < form.width());
  }
};

QTEST_MAIN(AutoRangeFormsTest)
#include "autorange_forms_test.moc"
