#pragma once

#include <QWidget>

class QTextBrowser;

namespace semitest {

// The program's own help, shipped as a resource, opened at its contents page.
class HelpWindow : public QWidget {
  Q_OBJECT

 public:
  explicit HelpWindow(QWidget* parent = nullptr);

  // Shows the window at the contents page, also when it is already open.
  void ShowContents();
  QTextBrowser* Browser() const { return browser_; }

  static const char* ContentsUrl();

 private:
  QTextBrowser* browser_ = nullptr;
};

}  // namespace semitest
