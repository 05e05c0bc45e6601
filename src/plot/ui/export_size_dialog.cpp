#include "plot/ui/export_size_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>

namespace semitest {
namespace {

// Below this a plot has no room for its labels; above, a picture grows past
// what an image viewer or a page needs.
constexpr int kSmallestSide = 200;
constexpr int kLargestSide = 10000;

QSpinBox* SideBox(const QString& objectName, int value) {
  auto* box = new QSpinBox;
  box->setObjectName(objectName);
  box->setRange(kSmallestSide, kLargestSide);
  box->setSuffix(QStringLiteral(" px"));
  box->setValue(value);
  return box;
}

}  // namespace

ExportSizeDialog::ExportSizeDialog(QSize initial, QWidget* parent)
    : QDialog(parent),
      width_(SideBox(QStringLiteral("GraphExportWidth"), initial.width())),
      height_(SideBox(QStringLiteral("GraphExportHeight"), initial.height())) {
  setObjectName(QStringLiteral("GraphExportSizeDialog"));
  setWindowTitle(QStringLiteral("Picture size"));
  setLocale(QLocale::c());
  auto* form = new QFormLayout(this);
  form->addRow(QStringLiteral("Width:"), width_);
  form->addRow(QStringLiteral("Height:"), height_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  form->addRow(buttons);
}

QSize ExportSizeDialog::Size() const {
  return QSize(width_->value(), height_->value());
}

}  // namespace semitest
