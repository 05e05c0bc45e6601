#include "app/ui/about_box.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "semitest_version.h"
#include "widgets/ui/widgets.h"

namespace semitest {
using widgets::Label;

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
  setObjectName("TAboutBox");
  setWindowTitle(QString::fromUtf8("ﾊﾞｰｼﾞｮﾝ情報"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);

  auto* panel = new QFrame;
  panel->setObjectName("Panel1");
  panel->setFrameShape(QFrame::StyledPanel);
  panel->setFrameShadow(QFrame::Sunken);

  auto* icon = Label("ProgramIcon", QString());
  icon->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(32, 32));

  auto* grid = new QGridLayout(panel);
  grid->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
  grid->addWidget(Label("ProductNameLabel", "Product Name"), 0, 1);
  grid->addWidget(Label("ProductName", "Semiconductor TEST Program"), 0, 2);
  grid->addWidget(Label("Edition", "semitest edition for Qt 6 (Linux and other desktops)"), 1, 1, 1,
                  2);
  grid->addWidget(Label("VersionLabel", "Version"), 2, 1);
  grid->addWidget(Label("Version", QString(": %1 (03/08/25)").arg(kVersion)), 2, 2);
  grid->addWidget(Label("Copyright", "Written by the semitest developers"), 3, 1, 1, 2);

  auto* close = new QPushButton("Close");
  close->setObjectName("OKButton");
  close->setToolTip(QString::fromUtf8("画面を閉じて、プログラムに戻ります"));
  close->setDefault(true);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(close);
  buttons->addStretch();

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(panel);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace semitest
