// Whether the cells of a window's rows line up: each cell's vertical middle
// on its row caption's, and the rows one below the other.
#pragma once

#include <string>
#include <vector>

class QWidget;

namespace sweep_test {

// Rows of a shown window, each its caption first and then its cells.
// Returns what is out of line ("" when every cell is on its row).
std::string RowsOutOfLine(const QWidget& window, const std::vector<std::vector<const QWidget*>>& rows);

}  // namespace sweep_test
