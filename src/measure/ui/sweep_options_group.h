#pragma once

#include <QWidget>

#include "measure/core/sweep_options.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QSpinBox;
class QToolButton;

namespace semitest {

// The "Sweep options" group of a parameter dialog: a header button that
// opens and closes it (closed at first) over the option controls, each off
// at first. Controls: SweepOptionsToggle, PowerLimitSpinBox (W, 0 = off),
// StopCurrentSpinBox (mA, 0 = off), StopEndsComboBox (curve, run),
// AverageSpinBox (readings per point), LogStepsSpinBox (points per decade,
// 0 = off; only where the sweep takes log steps), DoubleSweepCheckBox.
class SweepOptionsGroup : public QWidget {
 public:
  SweepOptionsGroup(bool logSteps, QWidget* parent);

  SweepOptions Options() const;
  void SetOptions(const SweepOptions& options);
  bool IsOpen() const;
  void Close();

 private:
  void SetOpen(bool open);

  QToolButton* toggle_;
  QWidget* body_;
  QDoubleSpinBox* powerLimit_;
  QDoubleSpinBox* stopCurrent_;
  QComboBox* stopEnds_;
  QSpinBox* average_;
  QSpinBox* logSteps_ = nullptr;
  QCheckBox* doubleSweep_;
};

}  // namespace semitest
