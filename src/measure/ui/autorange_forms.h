#pragma once

#include <QDialog>

#include "measure/ui/parameter_dialog.h"

class QLabel;
class QLineEdit;

namespace semitest {

// The diode auto-range dialog: the settings of the measurement on the left,
// and on the right what the last probing found, one row per CH2 range from
// Range 7 (12.5 mA) at the top down to Range 0 (4.2 uA): the range's label,
// coloured by the sweep (yellow: measured, blue: not), and its start and stop
// voltage. "Close" applies the range selection and hides the dialog; the
// maximum current box applies it too when it is edited, opened or picked
// from, although nothing on this dialog follows the ranges.
class TSDAutoForm : public ParameterDialog {
 public:
  explicit TSDAutoForm(QWidget* parent = nullptr);

  // By range number n, 0 to 7.
  QLabel* RangeLabel(int n) const;
  QLineEdit* RangeStartBox(int n) const;
  QLineEdit* RangeStopBox(int n) const;
};

// The message shown while the auto-range sweep probes the ranges, with the
// counter it advances.
class TWaitMsgForm : public QDialog {
 public:
  explicit TWaitMsgForm(QWidget* parent = nullptr);

  void SetCounter(const QString& text);
  QString Counter() const;
  // Shows it without blocking, centred on the screen.
  void ShowCentred();

 private:
  void LayOutCounterRow();

  QLabel* counter_ = nullptr;
  QLabel* total_ = nullptr;
  QLabel* pleaseWait_ = nullptr;
};

}  // namespace semitest
