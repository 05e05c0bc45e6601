#include "measure/ui/placeholder_forms.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace semitest {

PlaceholderForm::PlaceholderForm(const char* className, const char* caption, QWidget* parent,
                                 bool operatorOpens)
    : QDialog(parent) {
  setObjectName(QString::fromLatin1(className));
  setWindowTitle(QString::fromUtf8(caption));
  setModal(false);
  if (!operatorOpens) return;

  // SET Parameter opens this window for its device type: say why it is empty
  // instead of showing a bare frame.
  auto* note = new QLabel(
      QStringLiteral("The parameters of this measurement are not available in this version of "
                     "the program."),
      this);
  note->setObjectName(QStringLiteral("PlaceholderNote"));
  note->setWordWrap(true);
  auto* close = new QPushButton(QStringLiteral("Close"), this);
  close->setObjectName(QStringLiteral("PlaceholderCloseButton"));
  close->setAutoDefault(false);
  connect(close, &QPushButton::clicked, this, &QDialog::hide);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(note);
  layout->addWidget(close, 0, Qt::AlignRight);
  // The wrapped note gets the width it needs first; the dialog takes the
  // size of its contents, so the note and the button always show whole.
  note->setMinimumWidth(300);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace semitest
