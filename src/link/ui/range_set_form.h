#pragma once

#include <QDialog>

class QButtonGroup;
class QGroupBox;

namespace semitest {

// The Range Setting dialog: the one place where the current ranges of both
// supplies are chosen. Modeless; closing it keeps the selections.
class TRangeSetForm : public QDialog {
  Q_OBJECT

 public:
  explicit TRangeSetForm(QWidget* parent = nullptr);

  int CH1Index() const;
  int CH2Index() const;
  void SetCH1Index(int index);
  void SetCH2Index(int index);
  // The self-check disables both groups while it steps the ranges.
  void SetGroupsEnabled(bool enabled);

  // Shows the dialog without blocking, centred on the screen.
  void ShowModeless();

 signals:
  // "SET Range" (Button2): the owner runs DACComboBoxChange.
  void setRangeClicked();

 private:
  QGroupBox* BuildGroup(const QString& name, const QString& title, const QString& hint,
                        const QStringList& items, QButtonGroup*& group);

  QGroupBox* ch1Group_ = nullptr;
  QGroupBox* ch2Group_ = nullptr;
  QButtonGroup* ch1Buttons_ = nullptr;
  QButtonGroup* ch2Buttons_ = nullptr;
};

}  // namespace semitest
