#pragma once

#include <QAction>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <vector>

namespace semitest {

// Disables, for the time a measurement or the offset check runs, every
// action and button of every window that UsableDuringWait does not list, and
// gives back exactly those it disabled when the run ends, whichever way. Qt's
// own parts (objectName "qt_..."), separators and the titles of menus are
// left alone: a menu stays open for the items in it that stay usable.
class WaitLock : public QObject {
  Q_OBJECT

 public:
  explicit WaitLock(QObject* parent = nullptr) : QObject(parent) {}

  // Connected to the runs' runningChanged.
  void SetRunning(bool running);
  bool IsLocked() const { return depth_ > 0; }

  // The window an action or button belongs to: a menu's item belongs to the
  // window whose menu bar holds the menu.
  static QWidget* OwningWindow(const QObject* control);
  // The controls the lock governs: actions and buttons of the program's
  // windows (menus, tooltips and other popups are not windows of their own).
  static std::vector<QObject*> GovernedControls();

 private:
  void Lock();
  void Unlock();

  int depth_ = 0;
  std::vector<QPointer<QAction>> actions_;
  std::vector<QPointer<QWidget>> buttons_;
};

}  // namespace semitest
