#pragma once

#include <QUrl>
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
  // Shows the page of a window class, help/<className>.html (TSDForm, ...),
  // or the contents for a class that has none yet.
  void ShowPageOf(const QString& className);
  QTextBrowser* Browser() const { return browser_; }

  static const char* ContentsUrl();
  static QUrl PageUrlOf(const QString& className);

 private:
  QTextBrowser* browser_ = nullptr;
};

}  // namespace semitest
