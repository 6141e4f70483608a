// Window 2 on a small Monte-Carlo file: the sweep program started on it,
// RANG and ANG chosen in window 1, and window 1's Continue handing over to
// window 2 (filled, not shown modally, so the test drives it).
#pragma once

#include <QString>
#include <string>
#include <vector>

#include "data_fixtures.h"
#include "sweep/frm_sweep2b.h"

namespace sweep_test {

// The variables of the small Monte-Carlo file, in file order.
inline const std::vector<std::string> kMonteCarloNames = {"RANG", "ANG", "XIMP", "YIMP", "VIMP", "AZIMX", "DIVE"};

// Two aim points of three runs each, no target offset.
std::string monte_carlo_file();

class Window2Fixture : public SweepFixture {
 protected:
  Window2Fixture();

  // Starts on `content`, the file `name` in the folder "data", and opens window 2.
  void open_window2(const std::string& content = monte_carlo_file(), const std::string& name = "IMPACT.ASC");
  sweep::frmSweep2B& w2() { return program->Sweep2B(); }

  // A mouse click as a person makes it, on the box itself for check boxes.
  static void mouse_click(QWidget* control, Qt::MouseButton button = Qt::LeftButton);
  static void pick(platform::widgets::ListBox* list, const QString& item);
  // The bytes of a file of the data folder ("" when missing).
  std::string data(const std::string& name) const;
};

}  // namespace sweep_test
