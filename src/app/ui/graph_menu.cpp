#include "app/ui/graph_menu.h"

#include <QMenu>
#include <QMenuBar>

#include "plot/ui/graph_window.h"

namespace semitest {

QMenu* AddGraphMenu(QMenuBar& menuBar, GraphWindow& graph) {
  QMenu* menu = menuBar.addMenu(QStringLiteral("Graph"));
  menu->setObjectName(QStringLiteral("GraphMenu"));
  graph.FillMenu(*menu);
  return menu;
}

}  // namespace semitest
