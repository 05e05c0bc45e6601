#include "app/ui/wait_lock.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMenu>

#include "app/ui/usable_during_wait.h"

namespace semitest {
namespace {

bool IsWindowOfItsOwn(const QWidget* widget) {
  switch (widget->windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::Desktop:
      return false;
    default:
      return true;
  }
}

bool IsGoverned(const QObject* control) {
  if (control->objectName().startsWith(QLatin1StringView("qt_"))) return false;
  if (const auto* action = qobject_cast<const QAction*>(control))
    return !action->isSeparator() && action->menu() == nullptr;
  return true;
}

}  // namespace

QWidget* WaitLock::OwningWindow(const QObject* control) {
  for (QObject* each = control->parent(); each != nullptr; each = each->parent()) {
    auto* widget = qobject_cast<QWidget*>(each);
    if (widget != nullptr && qobject_cast<QMenu*>(widget) == nullptr) return widget->window();
  }
  if (const auto* widget = qobject_cast<const QWidget*>(control))
    return const_cast<QWidget*>(widget)->window();
  return nullptr;
}

std::vector<QObject*> WaitLock::GovernedControls() {
  std::vector<QObject*> controls;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (!IsWindowOfItsOwn(window)) continue;
    // A dialog is a child of the main window too: each control is taken
    // once, from the window it belongs to.
    const auto take = [&](QObject* control) {
      if (IsGoverned(control) && OwningWindow(control) == window) controls.push_back(control);
    };
    for (QAction* action : window->findChildren<QAction*>()) take(action);
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) take(button);
  }
  return controls;
}

void WaitLock::SetRunning(bool running) {
  if (running) {
    if (depth_++ == 0) Lock();
  } else if (depth_ > 0 && --depth_ == 0) {
    Unlock();
  }
}

void WaitLock::Lock() {
  for (QObject* control : GovernedControls()) {
    const QWidget* window = OwningWindow(control);
    if (window == nullptr || UsableDuringWait(window->objectName(), control->objectName()))
      continue;
    if (auto* action = qobject_cast<QAction*>(control)) {
      if (!action->isEnabled()) continue;
      action->setEnabled(false);
      actions_.emplace_back(action);
    } else if (auto* button = qobject_cast<QWidget*>(control)) {
      // Explicitly disabled: enabling its group (as the offset check does
      // with the range groups) does not bring it back.
      if (button->testAttribute(Qt::WA_ForceDisabled)) continue;
      button->setEnabled(false);
      buttons_.emplace_back(button);
    }
  }
}

void WaitLock::Unlock() {
  for (const QPointer<QAction>& action : actions_)
    if (action) action->setEnabled(true);
  for (const QPointer<QWidget>& button : buttons_)
    if (button) button->setEnabled(true);
  actions_.clear();
  buttons_.clear();
}

}  // namespace semitest
