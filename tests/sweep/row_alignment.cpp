#include "tests/sweep/row_alignment.h"

#include <QWidget>
#include <cstdlib>

namespace sweep_test {

namespace {
int middle(const QWidget& window, const QWidget& w) { return w.mapTo(&window, w.rect().center()).y(); }
std::string name(const QWidget& w) { return w.objectName().toStdString(); }
}  // namespace

std::string RowsOutOfLine(const QWidget& window, const std::vector<std::vector<const QWidget*>>& rows) {
  std::string out;
  int above = -1;
  for (const auto& row : rows) {
    const QWidget& caption = *row.front();
    const int y = middle(window, caption);
    if (y <= above) out += name(caption) + " is not below the row before it\n";
    above = y;
    for (const QWidget* cell : row) {
      if (std::abs(middle(window, *cell) - y) > 1) {
        out += name(*cell) + " is " + std::to_string(middle(window, *cell) - y) + " px off the row of " +
               name(caption) + "\n";
      }
    }
  }
  return out;
}

}  // namespace sweep_test
