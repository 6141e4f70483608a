#include "contour/graph_link.h"

#include <QPointer>
#include <memory>

#include "contour/contour_program.h"

#include "contour/frm_graph.h"

namespace contour {

void LinkGraphWindow(ContourProgram& program) {
  auto window = std::make_shared<QPointer<frmGraph>>();
  program.Graph = [&program, window]() -> GraphSurface& {
    // One whose load was refused is loaded anew: the load looks again.
    if (*window && !(*window)->Loaded() && !(*window)->isVisible()) {
      (*window)->deleteLater();
      *window = nullptr;
    }
    if (!*window) *window = new frmGraph(program);
    return **window;
  };
  program.UnloadGraph = [window] {
    if (*window) {
      (*window)->close();  // its own unload: key position, colour editor
      if (*window) (*window)->deleteLater();
    }
  };
}

}  // namespace contour
