#include "measure/ui/sweep_options_group.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace semitest {
namespace {

constexpr double kAmpsPerMilliamp = 1e-3;

QDoubleSpinBox* OffOrValueBox(const char* name, const char* suffix, double maximum,
                              QWidget* parent) {
  auto* box = new QDoubleSpinBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setDecimals(4);
  box->setRange(0, maximum);
  box->setSuffix(QString::fromLatin1(suffix));
  box->setSpecialValueText(QStringLiteral("off"));
  return box;
}

}  // namespace

SweepOptionsGroup::SweepOptionsGroup(bool logSteps, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("SweepOptionsGroup"));
  toggle_ = new QToolButton(this);
  toggle_->setObjectName(QStringLiteral("SweepOptionsToggle"));
  toggle_->setText(QStringLiteral("Sweep options"));
  toggle_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  toggle_->setCheckable(true);
  toggle_->setAutoRaise(true);

  body_ = new QWidget(this);
  auto* form = new QFormLayout(body_);
  form->setContentsMargins(16, 0, 0, 0);
  powerLimit_ = OffOrValueBox("PowerLimitSpinBox", " W", 10, body_);
  powerLimit_->setToolTip(
      QStringLiteral("Power limit on the main channel: a point predicted or read over it ends "
                     "its curve"));
  form->addRow(QStringLiteral("Power limit"), powerLimit_);
  stopCurrent_ = OffOrValueBox("StopCurrentSpinBox", " mA", 500, body_);
  stopCurrent_->setToolTip(QStringLiteral("End the curve or the run when |I| reaches this"));
  form->addRow(QStringLiteral("Stop current"), stopCurrent_);
  stopEnds_ = new QComboBox(body_);
  stopEnds_->setObjectName(QStringLiteral("StopEndsComboBox"));
  stopEnds_->addItems({QStringLiteral("curve"), QStringLiteral("run")});
  form->addRow(QStringLiteral("Stop current ends the"), stopEnds_);
  average_ = new QSpinBox(body_);
  average_->setObjectName(QStringLiteral("AverageSpinBox"));
  average_->setRange(1, kMostReadingsPerPoint);
  average_->setToolTip(QStringLiteral("Readings per point, averaged"));
  form->addRow(QStringLiteral("Readings per point"), average_);
  if (logSteps) {
    logSteps_ = new QSpinBox(body_);
    logSteps_->setObjectName(QStringLiteral("LogStepsSpinBox"));
    logSteps_->setRange(0, kMostLogStepsPerDecade);
    logSteps_->setSpecialValueText(QStringLiteral("off"));
    logSteps_->setToolTip(
        QStringLiteral("Points per decade in place of the point count (start and end of one "
                       "sign, not 0 V)"));
    form->addRow(QStringLiteral("Log steps per decade"), logSteps_);
  }
  doubleSweep_ = new QCheckBox(QStringLiteral("There and back"), body_);
  doubleSweep_->setObjectName(QStringLiteral("DoubleSweepCheckBox"));
  form->addRow(QStringLiteral("Double sweep"), doubleSweep_);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(toggle_);
  layout->addWidget(body_);
  connect(toggle_, &QToolButton::toggled, this, &SweepOptionsGroup::SetOpen);
  SetOpen(false);
}

void SweepOptionsGroup::SetOpen(bool open) {
  toggle_->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
  body_->setVisible(open);
}

void SweepOptionsGroup::Close() {
  toggle_->setChecked(false);
}

bool SweepOptionsGroup::IsOpen() const {
  return toggle_->isChecked();
}

SweepOptions SweepOptionsGroup::Options() const {
  SweepOptions options;
  options.powerLimitWatts = powerLimit_->value();
  options.stopCurrentAmps = stopCurrent_->value() * kAmpsPerMilliamp;
  options.stopEndsRun = stopEnds_->currentIndex() == 1;
  options.readingsPerPoint = average_->value();
  options.logStepsPerDecade = logSteps_ != nullptr ? logSteps_->value() : 0;
  options.doubleSweep = doubleSweep_->isChecked();
  return options;
}

void SweepOptionsGroup::SetOptions(const SweepOptions& options) {
  powerLimit_->setValue(options.powerLimitWatts);
  stopCurrent_->setValue(options.stopCurrentAmps / kAmpsPerMilliamp);
  stopEnds_->setCurrentIndex(options.stopEndsRun ? 1 : 0);
  average_->setValue(options.readingsPerPoint);
  if (logSteps_ != nullptr) logSteps_->setValue(options.logStepsPerDecade);
  doubleSweep_->setChecked(options.doubleSweep);
}

}  // namespace semitest
