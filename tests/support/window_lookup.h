#pragma once

#include <QAction>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <algorithm>

namespace semitest::testing {

// The control named `name` inside `in`; a test that looks for a control the
// window does not have ends at once, naming it.
template <typename T>
T* Child(const QObject& in, const char* name) {
  T* control = in.findChild<T*>(QString::fromLatin1(name));
  if (control == nullptr) qFatal("no control %s", name);
  return control;
}

// The item of the Device Type menu at `index` (menu order; 6 to 8: the
// "Transfer characteristics" submenu's).
inline QAction* DeviceTypeItem(const QObject& mainWindow, int index) {
  static const char* const kItems[] = {
      "Diode0125mA1", "SDAutoMeasure",      "Diode0500mA1",        "TRMeasure",    "FETMeasure",
      "SFETMeasure",  "FETTransferMeasure", "SFETTransferMeasure", "GummelMeasure"};
  return Child<QAction>(mainWindow, kItems[index]);
}

// The data lines of a listing: those after the column title ("Set_V...").
inline QStringList DataLines(const QStringList& listing) {
  const auto title = std::find_if(listing.begin(), listing.end(),
                                  [](const QString& line) { return line.startsWith("Set_V"); });
  return title == listing.end() ? QStringList{} : QStringList(title + 1, listing.end());
}

}  // namespace semitest::testing
