// Bodies of the statistical mode's readers: VESK.LOG, restored into the
// settings window at start-up, and the TLE file.
#include <memory>
#include <string>

#include "fuzz/body_support.h"
#include "fuzz/fuzz_target.h"
#include "platform/file_table.h"
#include "statistics/tle_file.h"
#include "statistics/vesk_log_restore.h"
#include "statistics/vesk_main_window.h"
#include "accuracy/run_state.h"

namespace fuzz {

namespace {

// The files a settings file may name: an impact file, its header file and a
// TLE file, so that a restore can go all the way.
constexpr const char* kImpactFile =
    "1Five variables\r\n 0   0   5 \r\nRANG            ANG             TIME            XIMP            YIMP            \r\n"
    "    1000.0000000       0.0000000      10.0000000       1.5000000      -2.0000000\r\n"
    "    1000.0000000       0.0000000      11.0000000       2.5000000      -1.0000000\r\n";
constexpr const char* kHeadFile =
    "HEAD.ASC\r\n*\r\n            RANG         FT Meaning of RANG\r\n            ANG          FT Meaning of ANG\r\n";
constexpr const char* kTleFile = "TLE title\r\n1,2,3\r\n4,5,6\r\n7,8,9\r\n";

}  // namespace

void VeskLog(std::string_view input) {
  Scratch scratch;
  scratch.write("Impact.sum", kImpactFile);
  scratch.write("HEAD.ASC", kHeadFile);
  scratch.write("tle.asc", kTleFile);
  AnsweringUi ui("SWEEP");
  platform::FileTable files;
  auto state = std::make_unique<accuracy::RunState>();
  statistics::frmVESKMain form(*state, {ui, files});
  Refusable([&] { statistics::ReadLogFile(form, scratch.write("VESK.LOG", input)); });
  files.close_all();
}

void TleFile(std::string_view input) {
  Scratch scratch;
  platform::FileTable files;
  auto state = std::make_unique<accuracy::RunState>();
  state->TleFileName = scratch.write("tle.asc", input);
  Refusable([&] { statistics::ReadTleFile(*state, files); });
}

}  // namespace fuzz
