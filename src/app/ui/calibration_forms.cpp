#include "app/ui/calibration_forms.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include "app/core/self_check.h"

namespace semitest {
namespace {

constexpr const char kCaption[] = "Caliburation in process";

QProgressBar* BuildCalibrationWindow(QDialog& window, const QString& name, const QString& title,
                                     const QString& progressHint) {
  window.setObjectName(name);
  window.setWindowTitle(kCaption);
  auto* label1 = new QLabel(title);
  label1->setObjectName("Label1");
  auto* label2 = new QLabel("please wait");
  label2->setObjectName("Label2");
  auto* progress = new QProgressBar;
  progress->setObjectName("ProgressBar1");
  progress->setToolTip(progressHint);
  progress->setRange(0, kSelfCheckProgressMaximum);
  progress->setValue(0);
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(label1);
  layout->addWidget(label2);
  layout->addWidget(progress);
  return progress;
}

}  // namespace

TCal1Form::TCal1Form(QWidget* parent) : QDialog(parent) {
  progress_ = BuildCalibrationWindow(
      *this, "TCal1Form", "Caliburating the I-offset and Voltage",
      QString::fromUtf8("電圧の設定値と電流のオフセットを読み取っています。"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  layout()->setSizeConstraint(QLayout::SetFixedSize);
}

TCal2Form::TCal2Form(QWidget* parent) : QDialog(parent) {
  progress_ =
      BuildCalibrationWindow(*this, "TCal2Form", "Caliburating the Current Gain",
                             QString::fromUtf8("電流設定値の精度を内蔵のDAを使って測定しています"));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  auto* unused = new QComboBox;  // present on the window, never filled
  unused->setObjectName("ComboBox1");
  layout()->addWidget(unused);
}

}  // namespace semitest
