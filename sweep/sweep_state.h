// SweepState: the sweep program's one program-wide state object, handed to
// every pass and window that reads or writes it. The part the passes share
// is accuracy::RunState; this adds what only the program's windows and run
// drivers use.
#pragma once

#include <string>

#include "accuracy/run_state.h"

namespace sweep {

struct SweepState : accuracy::RunState {
  std::string WorkingDirectory;  // the working folder, ending in a separator

  bool DeterministicCase = false;  // window 1: the input is a deterministic run
  bool EllipseRun = false;         // window 2: error ellipses were asked for
  std::string HeaderFile;          // the header file of acronym definitions
};

}  // namespace sweep
