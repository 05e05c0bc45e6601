#include "measure/ui/progress_batch.h"

#include <QProgressBar>
#include <QTest>
#include <vector>

#include "measure/core/clock.h"

using namespace semitest;

class ProgressBatchTest : public QObject {
  Q_OBJECT

 private slots:
  // Positions 10 ms apart: the first at once, then the newest each 40 ms;
  // Flush sets the one held; a held one is set by the timer when due.
  void setsTheNewestPositionOncePerInterval() {
    QProgressBar bar;
    bar.setRange(0, 100);
    VirtualClock clock;
    ProgressBatch batch(bar, clock);
    std::vector<int> shown;
    connect(&bar, &QProgressBar::valueChanged, [&](int value) { shown.push_back(value); });
    for (int position = 1; position <= 6; ++position) {
      batch.SetPosition(position);
      clock.Advance(std::chrono::milliseconds(10));
    }
    QCOMPARE(shown, (std::vector<int>{1, 5}));
    batch.Flush();
    batch.Flush();
    QCOMPARE(shown, (std::vector<int>{1, 5, 6}));

    batch.SetPosition(7);
    QCOMPARE(bar.value(), 6);
    clock.Advance(ShowPacer::kInterval);
    QTRY_COMPARE(bar.value(), 7);
  }
};

QTEST_MAIN(ProgressBatchTest)
#include "progress_batch_test.moc"
