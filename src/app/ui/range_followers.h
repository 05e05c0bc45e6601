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
  RangeFollowers(QLabel* ch1Label, QLabel* ch2Label, QComboBox* ch2CurrentBox) {
    Of(kCH1).rangeLabel = ch1Label;
    Of(kCH2).rangeLabel = ch2Label;
    Of(kCH2).currentBox = ch2CurrentBox;
  }

  void AddCH1Box(QComboBox* box) { Of(kCH1).boxes << box; }
  void AddCH2Box(QComboBox* box) { Of(kCH2).boxes << box; }
  void AddCH2UnitLabel(QLabel* label) { Of(kCH2).unitLabels << label; }

  void ClearLists(const SupplyChannel& channel) override;
  void SetLabels(const SupplyChannel& channel, const std::string& label,
                 const std::string& unit) override;
  std::string CurrentText(const SupplyChannel& channel) override;
  void SetCurrentText(const SupplyChannel& channel, const std::string& text) override;
  void SetList(const SupplyChannel& channel, const std::vector<std::string>& items) override;

 private:
  // The widgets of one supply.
  struct Followers {
    QPointer<QLabel> rangeLabel;
    QPointer<QComboBox> currentBox;  // the main window's, when its text is clamped
    QList<QPointer<QComboBox>> boxes;
    QList<QPointer<QLabel>> unitLabels;
  };
  Followers& Of(const SupplyChannel& channel) { return followers_[channel.number - 1]; }

  Followers followers_[2];
};

}  // namespace semitest
