// What a person would call a broken window, found from its widgets: a control
// that lies outside its window or frame, two controls on top of each other,
// a caption that does not fit its control, a window larger than its screen.
#pragma once

#include <string>
#include <vector>

class QWidget;

namespace layout_test {

// Every problem of the shown `window`, one line each, naming the controls.
// Checked among the visible widgets:
// - each lies inside its parent (the page of a scroll area may be larger
//   than the area: it scrolls);
// - no two children of one parent overlap, unless one is a frame that holds
//   the other whole;
// - the text of each button, check box, option button, label and frame
//   title fits in the room its style leaves for it (a display field that
//   shortens its text with "..." fits by that);
// - buttons, text boxes and drop-down lists are no smaller than they need;
// - the window and its frame fit the screen's free area;
// - at the window's first size (`first_size`), a page that scrolls does so
//   only when the screen has no room for the whole of it.
std::vector<std::string> LayoutProblems(QWidget& window, bool first_size);

}  // namespace layout_test
