// The windows of the suite as a person sees them, each made in-process on a
// scripted UI service in a fresh copy of examples/ and brought into the state
// that shows the most of it (every frame that can show, display fields
// filled with long paths, readouts with wide numbers).
#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

class QWidget;

namespace layout_test {

// A window's program and folder, kept while the window is looked at.
class Scene {
 public:
  virtual ~Scene() = default;
  // Runs `look` on the shown window; a modal window is looked at from inside
  // its modal loop, which then ends.
  virtual void Visit(const std::function<void(QWidget& window)>& look) = 0;
};

struct WindowCase {
  std::string name;
  std::function<std::unique_ptr<Scene>()> make;
};

// Test names show the case's name.
inline void PrintTo(const WindowCase& c, std::ostream* out) { *out << c.name; }

// Every window of sweep, contour and ellipse, and our plotting program's, in
// the states worth looking at.
std::vector<WindowCase> SuiteWindows();

}  // namespace layout_test
