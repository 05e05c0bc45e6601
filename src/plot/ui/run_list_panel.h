#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <vector>

class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace semitest {

// The runs and overlays a plot shows, one line each with its colour tone: a
// tick shows or hides a dimmed run or an overlay, "Remove" takes the selected
// one away. Controls by objectName: GraphRunList, GraphRemoveRun.
class RunListPanel : public QWidget {
  Q_OBJECT

 public:
  struct Entry {
    quint64 id = 0;
    QString text;
    QColor tone;
    bool removable = false;  // false: the current run, always shown
    bool visible = true;
  };

  explicit RunListPanel(QWidget* parent = nullptr);

  void SetEntries(const std::vector<Entry>& entries);

 signals:
  void visibilityChanged(quint64 id, bool visible);
  void removeRequested(quint64 id);

 private:
  void ItemChanged(QListWidgetItem* item);
  void UpdateRemoveButton();
  void RemoveSelected();

  QListWidget* list_;
  QPushButton* remove_;
  bool filling_ = false;
};

}  // namespace semitest
