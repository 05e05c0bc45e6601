#pragma once

class QMenu;
class QMenuBar;

namespace semitest {

class GraphWindow;

// The main window's "Graph" menu (objectName GraphMenu): Show graph, Clear
// earlier runs, Open listing to overlay, Export..., Print..., and the
// checkable "Show graph on START".
QMenu* AddGraphMenu(QMenuBar& menuBar, GraphWindow& graph);

}  // namespace semitest
