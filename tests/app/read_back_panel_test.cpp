// The main window's read-back boxes while a measurement runs: readings reach
// them in batches, and the last one is shown however the run ends.
#include <QLineEdit>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <memory>

#include "app/ui/application.h"
#include "app/ui/main_window.h"
#include "data/ui/measured_data_window.h"
#include "main_window_fixture.h"
#include "measure/core/clock.h"
#include "measure/ui/diode_forms.h"
#include "measure/ui/gui_sweep_host.h"
#include "sim/simulated_instrument.h"
#include "support/diode_texts.h"
#include "support/fault_injecting_controller.h"
#include "support/window_lookup.h"

namespace semitest {
namespace {

// The run's time divided by `divisor`; a divisor of 0 stops the time.
class ScaledClock : public Clock {
 public:
  ScaledClock(Clock& run, int divisor) : run_(run), divisor_(divisor) {}
  Duration Now() override { return divisor_ == 0 ? Duration{} : run_.Now() / divisor_; }
  void Sleep(Duration) override {}
  bool RunsInRealTime() const override { return false; }

 private:
  Clock& run_;
  int divisor_;
};

// How a run ends once its second point is measured.
enum class RunEnd { Finished, Stopped, Failed };

}  // namespace
}  // namespace semitest

Q_DECLARE_METATYPE(semitest::RunEnd)

namespace semitest {

class ReadBackPanelTest : public QObject, private testing::MainWindowFixture {
  Q_OBJECT

 private:
  std::unique_ptr<testing::FaultInjectingController> faults_;
  std::unique_ptr<ScaledClock> readingClock_;

  // The small-diode sweep on a 1 kOhm resistor, 0.2 V to 1.0 V in five
  // points 200 ms apart: every point reads a new CH2 voltage. The boxes keep
  // the time of `readingClock`.
  void buildResistorRun(int readingClockDivisor) {
    instrument_ = std::make_unique<SimulatedInstrument>();
    instrument_->SetDevice("resistor-1k-ch2");
    faults_ = std::make_unique<testing::FaultInjectingController>(*instrument_);
    build(*faults_);
    readingClock_ = std::make_unique<ScaledClock>(clock_, readingClockDivisor);
    app_->SweepHost().SetReadingClock(*readingClock_);
    openPort();
    testing::SetDiodeTexts(
        app_->SDForm(),
        {.start = "0.2", .end = "1.0", .maxCurrent = {}, .points = "5", .wait = "0.2"});
  }
  QLineEdit* memo(const char* name) { return child<QLineEdit>(name); }
  // The measured CH2 voltage and current of the listing's last data line.
  QStringList lastMeasured() {
    const QStringList data = testing::DataLines(app_->DataWindow().Lines());
    if (data.isEmpty()) return {};
    return data.back().split("       ,       ").mid(2, 2);
  }
  QStringList shown() { return {memo("CH7Memo")->text(), memo("CH6Memo")->text()}; }

 private slots:
  void cleanup() {
    tearDown();
    faults_.reset();
    readingClock_.reset();
  }

  // A reading reaches the boxes when the last one shown is 40 ms old or
  // more; the last of the run in any case.
  void boxesChangeAtMostOncePerInterval_data() {
    QTest::addColumn<int>("divisor");
    QTest::addColumn<int>("changes");
    QTest::newRow("readings 200 ms apart: each") << 1 << 5;
    QTest::newRow("20 ms apart: every other") << 10 << 3;
    QTest::newRow("no time between them: first and last") << 0 << 2;
  }
  void boxesChangeAtMostOncePerInterval() {
    QFETCH(int, divisor);
    QFETCH(int, changes);
    buildResistorRun(divisor);
    QSignalSpy voltage(memo("CH7Memo"), &QLineEdit::textChanged);
    click("MeasButton");
    QCOMPARE(testing::DataLines(app_->DataWindow().Lines()).size(), 5);
    QCOMPARE(voltage.size(), changes);
    QCOMPARE(shown(), lastMeasured());
  }

  // However the run ends, the boxes show its last reading, and show it before
  // the message of a STOP or the error box of a failure appears.
  void runEndShowsTheLastReading_data() {
    QTest::addColumn<RunEnd>("end");
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("messages");
    QTest::newRow("finished") << RunEnd::Finished << 5 << 0;
    QTest::newRow("STOP") << RunEnd::Stopped << 2 << 1;
    QTest::newRow("link failure") << RunEnd::Failed << 2 << 1;
  }
  void runEndShowsTheLastReading() {
    QFETCH(RunEnd, end);
    QFETCH(int, points);
    QFETCH(int, messages);
    buildResistorRun(0);  // nothing but the first reading shown during the run
    connect(form().Progress(), &QProgressBar::valueChanged, this, [&](int value) {
      if (value != 2) return;
      if (end == RunEnd::Stopped) QTimer::singleShot(0, button("Button2"), &QPushButton::click);
      if (end == RunEnd::Failed) faults_->Arm(testing::Fault::kLinkFailure, 1);
    });
    QList<QStringList> shownAtMessage;
    dialogs_->onInformation = [&](const QString&) { shownAtMessage << shown(); };
    dialogs_->onError = [&](const QString&) { shownAtMessage << shown(); };

    click("MeasButton");

    QCOMPARE(testing::DataLines(app_->DataWindow().Lines()).size(), points);
    QCOMPARE(shown(), lastMeasured());
    QCOMPARE(shownAtMessage.size(), messages);
    for (const QStringList& atMessage : shownAtMessage) QCOMPARE(atMessage, lastMeasured());
  }

  // The offset check's readings: the last of its first phase is shown when
  // the second question is asked, the last of the second when the check ends.
  void selfCheckShowsTheLastReadingAtItsQuestionAndEnd() {
    buildRecorded();
    readingClock_ = std::make_unique<ScaledClock>(clock_, 0);
    app_->SweepHost().SetReadingClock(*readingClock_);
    openPort();
    recorder_->readings[7] = {98};  // CH2 at 0.500 V once, then 0 V
    dialogs_->answers = {UiDialogs::Answer::Yes, UiDialogs::Answer::Yes};
    QStringList shownAtQuestion;
    dialogs_->onQuestion = [&](const QString&) {
      shownAtQuestion << memo("CH7Memo")->text();
      if (shownAtQuestion.size() == 2) recorder_->readings[7].assign(100000, 196);  // 1.000 V
    };

    click("Button4");

    QCOMPARE(dialogs_->questions.size(), 2);
    QCOMPARE(shownAtQuestion[1], QString("0.000"));
    QCOMPARE(memo("CH7Memo")->text(), QString("1.000"));
  }

  // Outside a run a reading shows at once, also right after a run.
  void readAdRightAfterARunShowsAtOnce() {
    buildResistorRun(0);
    click("MeasButton");
    QCOMPARE(memo("CH7Memo")->text(), QString("1.000"));
    click("ReadADButton");  // the run has set the outputs back to 0 V
    QCOMPARE(memo("CH7Memo")->text(), QString("0.000"));
  }
};

}  // namespace semitest

QTEST_MAIN(semitest::ReadBackPanelTest)
#include "read_back_panel_test.moc"
