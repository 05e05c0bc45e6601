#pragma once

#include <QComboBox>
#include <QLabel>
#include <QList>
#include <QPointer>

#include "link/core/range_application.h"

namespace semitest {

// The widgets that follow the selected current ranges: the range labels of
// the main window, DACDComboBox, and every registered current box and CH2
// unit label. Rebuilding a list keeps the text the operator typed.
class RangeFollowers : public RangeView {
 public:
  RangeFollowers(QLabel* ch1Label, QLabel* ch2Label, QComboBox* ch2CurrentBox)
      : ch1Label_(ch1Label), ch2Label_(ch2Label), ch2CurrentBox_(ch2CurrentBox) {}

  void AddCH1Box(QComboBox* box) { ch1Boxes_ << box; }
  void AddCH2Box(QComboBox* box) { ch2Boxes_ << box; }
  void AddCH2UnitLabel(QLabel* label) { ch2UnitLabels_ << label; }

  void ClearCH1Lists() override;
  void SetCH1Label(const std::string& label) override;
  void SetCH1List(const std::vector<std::string>& items) override;
  void ClearCH2Lists() override;
  void SetCH2Labels(const std::string& label, const std::string& unit) override;
  std::string CH2CurrentText() override;
  void SetCH2CurrentText(const std::string& text) override;
  void SetCH2List(const std::vector<std::string>& items) override;

 private:
  QPointer<QLabel> ch1Label_;
  QPointer<QLabel> ch2Label_;
  QPointer<QComboBox> ch2CurrentBox_;
  QList<QPointer<QComboBox>> ch1Boxes_;
  QList<QPointer<QComboBox>> ch2Boxes_;
  QList<QPointer<QLabel>> ch2UnitLabels_;
};

}  // namespace semitest
