#include "measure/ui/placeholder_forms.h"

namespace semitest {

PlaceholderForm::PlaceholderForm(const char* className, const char* caption, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QString::fromLatin1(className));
  setWindowTitle(QString::fromUtf8(caption));
  setModal(false);
}

}  // namespace semitest
