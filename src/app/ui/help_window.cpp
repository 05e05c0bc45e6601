#include "app/ui/help_window.h"

#include <QFile>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <algorithm>

// Resources compiled into a static library must be registered by name.
static void InitHelpResources() {
  Q_INIT_RESOURCE(help);
}

namespace semitest {

const char* HelpWindow::ContentsUrl() {
  return "qrc:/help/index.html";
}

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  InitHelpResources();
  setObjectName("HelpWindow");
  setWindowTitle("Semiconductor Parameter - Help");

  browser_ = new QTextBrowser;
  browser_->setObjectName("HelpBrowser");
  browser_->setOpenLinks(true);
  browser_->setOpenExternalLinks(false);

  auto* contents = new QPushButton("Contents");
  contents->setObjectName("ContentsButton");
  auto* back = new QPushButton("Back");
  back->setObjectName("BackButton");
  auto* close = new QPushButton("Close");
  close->setObjectName("CloseButton");
  connect(contents, &QPushButton::clicked, browser_, &QTextBrowser::home);
  connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
  connect(browser_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  back->setEnabled(false);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(contents);
  buttons->addWidget(back);
  buttons->addStretch();
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(browser_);
  // The buttons in one row and a few lines of the page.
  const QFontMetrics text(browser_->font());
  setMinimumSize(std::max(layout->minimumSize().width(), 40 * text.averageCharWidth()),
                 layout->minimumSize().height() + 8 * text.lineSpacing());
  resize(640, 560);
}

QUrl HelpWindow::PageUrlOf(const QString& className) {
  // The transistor and FET dialogs share one page, each at its own section.
  if (className == "TTRForm") return QUrl("qrc:/help/transistor-fet.html#transistor");
  if (className == "TFETForm" || className == "TSFETForm")
    return QUrl("qrc:/help/transistor-fet.html#fet");
  if (className == "TFETTransferForm" || className == "TSFETTransferForm")
    return QUrl("qrc:/help/transfer.html#fet");
  if (className == "TGummelForm") return QUrl("qrc:/help/transfer.html#gummel");
  const QString page = "help/" + className + ".html";
  if (className.isEmpty() || !QFile::exists(":/" + page)) return QUrl(ContentsUrl());
  return QUrl("qrc:/" + page);
}

void HelpWindow::ShowContents() {
  ShowPageOf(QString());
}

void HelpWindow::ShowPageOf(const QString& className) {
  browser_->setSource(PageUrlOf(className));
  show();
  raise();
  activateWindow();
}

}  // namespace semitest
