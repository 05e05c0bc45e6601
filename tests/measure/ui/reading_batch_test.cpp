#include "measure/ui/reading_batch.h"

#include <QTest>
#include <vector>

#include "measure/core/clock.h"
#include "measure/ui/front_panel.h"

using namespace semitest;

namespace {

// The CH2 voltages of the readings shown, in order.
struct ShownVolts : FrontPanel {
  std::vector<double> volts;
  void ShowReading(const VIReading& reading, const std::string&) override {
    volts.push_back(reading.CH2Volt);
  }
  void SetCH1CheckBox(bool) override {}
  void SetCH2CheckBox(bool) override {}
  void BeforeEvents() override {}
};

VIReading Volts(double volts) {
  VIReading reading;
  reading.CH2Volt = volts;
  return reading;
}

}  // namespace

class ReadingBatchTest : public QObject {
  Q_OBJECT

 private slots:
  // Readings 10 ms apart: the first at once, then the newest each 40 ms;
  // Flush shows the one held, once.
  void showsTheNewestReadingOncePerInterval() {
    ShownVolts panel;
    VirtualClock clock;
    ReadingBatch batch(panel, clock);
    for (int n = 0; n <= 5; ++n) {
      batch.Show(Volts(n), "mA");
      clock.Advance(std::chrono::milliseconds(10));
    }
    QCOMPARE(panel.volts, (std::vector<double>{0, 4}));
    batch.Flush();
    batch.Flush();
    QCOMPARE(panel.volts, (std::vector<double>{0, 4, 5}));
  }

  // With no reading after it, a held reading appears once its interval is
  // over, not before.
  void heldReadingAppearsWhenItsIntervalIsOver() {
    ShownVolts panel;
    VirtualClock clock;
    ReadingBatch batch(panel, clock);
    batch.Show(Volts(1), "mA");
    clock.Advance(std::chrono::milliseconds(39));
    batch.Show(Volts(2), "mA");
    QTest::qWait(2 * ReadingBatch::kInterval.count());  // the batch's timer has fired
    QCOMPARE(panel.volts, std::vector<double>{1});
    clock.Advance(std::chrono::milliseconds(1));
    QTRY_COMPARE(panel.volts, (std::vector<double>{1, 2}));
  }
};

QTEST_MAIN(ReadingBatchTest)
#include "reading_batch_test.moc"
