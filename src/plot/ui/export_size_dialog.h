#pragma once

#include <QDialog>
#include <QSize>

class QSpinBox;

namespace semitest {

// Asks the size of an exported picture, in pixels (points for PDF).
// Controls by objectName: GraphExportSizeDialog, GraphExportWidth,
// GraphExportHeight.
class ExportSizeDialog : public QDialog {
  Q_OBJECT

 public:
  ExportSizeDialog(QSize initial, QWidget* parent = nullptr);

  QSize Size() const;

 private:
  QSpinBox* width_;
  QSpinBox* height_;
};

}  // namespace semitest
