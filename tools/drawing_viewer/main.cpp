// drawing-viewer: shows a drawing file of the suite (.PLM: Sweep.PLM,
// CONTOUR.plm, ELLIPSE.plm ...) in our plotting program's window, the one
// sweep hands its drawings to. Where no one can see a window (no display,
// the offscreen platform), or with --picture, it writes instead the picture
// the plotting program paints beside the drawing, <drawing>.png, and prints
// its path.
//
//   drawing-viewer [--picture] FILE
//
// Ends with 0 once the window is closed or the picture written; 1 when the
// drawing cannot be read or the picture cannot be written (saying why on
// the standard error, no partial picture left); 2 for a wrong command line.
#include <QApplication>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "outside/plotting_window.h"
#include "platform/file_names.h"
#include "platform/run_error.h"
#include "platform/widgets/program_ui.h"

namespace {

constexpr const char* kUsage = "usage: drawing-viewer [--picture] FILE";

// The drawing's full path, its name matched without regard to letter case.
std::string full_path(const std::string& name) {
  return std::filesystem::absolute(platform::names::resolve(name)).lexically_normal().string();
}

}  // namespace

int main(int argc, char* argv[]) {
  std::vector<std::string> args(argv + 1, argv + argc);
  bool picture = false;
  if (!args.empty() && args.front() == "--picture") {
    picture = true;
    args.erase(args.begin());
  }
  if (args.size() != 1 || args.front().empty() || args.front().front() == '-') {
    std::cerr << kUsage << "\n";
    return 2;
  }
  // A picture needs no screen; and where there is none, a picture is what
  // can be had.
  const bool no_display = qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
  if ((picture || no_display) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const std::string drawing = full_path(args.front());
  picture = picture || platform::widgets::ProgramUi::NoPersonCanAct();

  std::vector<std::string> calls;
  std::unique_ptr<outside::PlottingProgram> plotting =
      picture ? outside::picture_plotting_program(calls)() : outside::plotting_window_program()();
  try {
    plotting->set_filename(drawing);
    plotting->set_OLECaption(platform::names::file_part(drawing));
    plotting->DoDRAW();
    plotting->Quit();
  } catch (const platform::RunError& e) {
    std::cerr << "drawing-viewer: " << drawing << ": " << e.description() << "\n";
    return 1;
  }
  // The picture's path as the plotting program wrote it.
  const std::string written = "picture=";
  for (const std::string& call : calls) {
    if (call.rfind(written, 0) == 0) std::cout << call.substr(written.size()) << "\n";
  }
  return 0;
}
