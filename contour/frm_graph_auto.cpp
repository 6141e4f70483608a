// The graph window's automatic contouring: the walk over the grid with the
// window's messages let through once per column, and its Cancel.
#include <QAction>
#include <QCoreApplication>
#include <QMenu>

#include "contour/contour_program.h"
#include "contour/frm_graph.h"
#include "contour/ray_table.h"
#include "platform/ui_service.h"

namespace contour {

// The walk's reports, shown on the graph window.
class AutoWalkSink : public AutoContourSink {
 public:
  explicit AutoWalkSink(frmGraph& w) : w_(w) {}
  void pump() override { QCoreApplication::processEvents(); }
  bool cancel_requested() override { return w_.state_.AutoCancel; }
  void show_position(const std::string& x, const std::string& y, const std::string& value) override {
    w_.lblXPosition->SetCaption(QString::fromStdString(x));
    w_.lblYPosition->SetCaption(QString::fromStdString(y));
    w_.lblResult->SetCaption(QString::fromStdString(value));
  }
  void marker(float x, float y, ColorValue colour) override {
    w_.canvas->PSet(x, y, colour);
    w_.write_text_record(x, y, "cross", colour, true);
  }

 private:
  frmGraph& w_;
};

void frmGraph::mnuAuto_Click() {
  ContourState& s = state_;
  if (!key_visible_) mnuColorKey_Click();
  lblR1->SetCaption("X");
  lblT1->SetCaption("Y");
  s.AutoRunning = true;
  mnuAutoCan->setVisible(true);
  QMenu* menus[] = {mnuGfile, mnuPoints, mnuView, mnuColorBar, mnuHelp};
  for (QMenu* m : menus) m->menuAction()->setEnabled(false);
  mnuAuto->setEnabled(false);
  s.AutoCancel = false;
  canvas->draw_width = s.MarkerSize;
  program_.ui.set_busy(true);

  std::array<ColorValue, 16> key{};
  for (int i = 0; i < 16; ++i) key[static_cast<std::size_t>(i)] = KeyColour(i);
  AutoWalkSink sink(*this);
  AutoContourResult result;
  try {
    result = WalkAutoContour(
        AutoContourGrid{s.XRangeMin, s.XRangeMax, s.YMin, s.YMax, s.Delta},
        [&s](float x, float y, double& v) {
          const Interpolated i = InterpolateValue(s, x, y);
          if (i.found) v = i.value;
          return i.found;
        },
        [&s](float v) { return FindRangeIndex(s, v); }, key, sink);
  } catch (...) {
    result.ok = false;
  }
  if (result.completed) s.AutoDone = true;

  mnuAutoCan->setVisible(false);
  for (QMenu* m : menus) m->menuAction()->setEnabled(true);
  // One walk per graph, and no change of the key colours after it; a walk
  // refused before it began leaves both for another try.
  mnuAuto->setEnabled(!result.ok);
  if (result.ok) mnuAlter->setEnabled(false);
  canvas->draw_width = 1;
  program_.ui.set_busy(false);
  s.AutoCancel = false;
  s.AutoRunning = false;
  lblR1->SetCaption(s.PolarFlag == 1 ? "Range" : "X");
  lblT1->SetCaption(s.PolarFlag == 1 ? "Angle" : "Y");
  lblResult->SetCaption(" ");
  if (!result.ok && !result.message.empty()) {
    program_.ui.message_box(result.message, platform::mb::kExclamation, kAutoTitle);
  }
  // Last: leaving the program, asked for during the walk, may unload this window.
  program_.AutoStopped();
}

void frmGraph::mnuAutoCan_Click() {
  constexpr int kSystemModal = 4096;
  const int answer = program_.ui.message_box(
      kAutoCancelPrompt, platform::mb::kCritical | platform::mb::kYesNo | kSystemModal, kAutoCancelTitle);
  if (answer == platform::mb::kYes) {
    state_.AutoCancel = true;
    state_.AutoDone = false;
  } else {
    state_.AutoCancel = false;
  }
}

}  // namespace contour
