// A termination signal delivered to the program while Check Offset runs: the
// check ends where it is, its second phase never starts, the outputs are set
// back before the port closes, and nobody is asked about the listing.
#include <signal.h>

#include <QTest>
#include <QTimer>
#include <string>
#include <vector>

#include "app/ui/application.h"
#include "app/ui/self_check_session.h"
#include "app/ui/termination_signals.h"
#include "data/ui/measured_data_window.h"
#include "main_window_fixture.h"

namespace semitest {

class EndOnSignalTest : public QObject, private testing::MainWindowFixture {
  Q_OBJECT

 private slots:
  void cleanup() { tearDown(); }

  void aSignalDuringCheckOffsetEndsTheCheckBeforeItsSecondPhase() {
    buildRecorded();
    form().Timer()->stop();
    openPort();
    TerminationSignals termination;
    connect(&termination, &TerminationSignals::received, [this] { app_->EndOnSignal(); });
    // Yes to the first question; the second (short the outputs) must not come.
    dialogs_->answers = {UiDialogs::Answer::Yes, UiDialogs::Answer::Yes};
    QTimer::singleShot(0, [] { raise(SIGTERM); });
    click("Button4");

    const SelfCheckOutcome& outcome = app_->SelfCheck().LastOutcome();
    QVERIFY(outcome.phase1Stopped);
    QVERIFY(!outcome.phase2Ran);
    QCOMPARE(dialogs_->questions.size(), 1);  // neither the short nor the unsaved listing
    QVERIFY(app_->SignalStoppedWork());
    QVERIFY(!state().PortOpened);
    const std::vector<std::string>& calls = recorder_->calls;
    QVERIFY(calls.back().starts_with("RSPortClose"));
    QCOMPARE(recorder_->CallsStartingWith("RSPortClose").size(), size_t{1});
    QVERIFY(calls[calls.size() - 2].starts_with("DADataSet 1 500 0xFE40 0 2"));
    QVERIFY(calls[calls.size() - 3].starts_with("DADataSet 1 500 0xFE40 0 0"));
  }
};

}  // namespace semitest

QTEST_MAIN(semitest::EndOnSignalTest)
#include "end_on_signal_test.moc"
