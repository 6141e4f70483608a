// The spine of contour: the entry, the log named on the command line, the
// settings check, Continue's plotting sequence and the hand-over of a
// drawing-data file to the plotting program.
#pragma once

#include <string>

#include "contour/contour_state.h"

namespace contour {

class ContourProgram;

// The caption of the main window: "CONTOUR Version: <major>.<minor>".
std::string MakeVersionCaption(int major, int minor);

// The entry: shows the main window with the version caption and loads the
// log of the command line (or CONTOUR.LOG of the current directory).
void Main(ContourProgram& program);

// The start-up log load (also run by Main). A log that cannot be read whole
// is reported in "Not Proper Log File"; one that cannot be opened is named
// there with its folder and the system's reason (read_failure.h). The window
// then waits as without a log.
void Log(ContourProgram& program);

// Applies an accepted log to the main window. `at_startup`: the data file's
// existence is tested and the variables and limits are taken from the file
// (SelectLogAcronyms); from the menu the lists come from whatever the reader
// holds and the log's limits stay.
void ApplyLog(ContourProgram& program, const std::string& log_path, bool at_startup);

// The variables of a loaded log found in the sequential list, and their
// limits from the data file.
void SelectLogAcronyms(ContourProgram& program);

// Whether the settings allow a plot (KOLT) or a hand-over (PRKOLT).
bool ValidateSettings(const ContourState& state);

// Continue: KOLT plots (after the check), PRKOLT hands over, else nothing.
void Continue(ContourProgram& program);

// Rays, graph window, class levels, labelled points, Temp.DAT splines. Fewer
// than two rays end the program with status 1 after their warning.
void PlotContourData(ContourProgram& program);

// Hands the drawing file to the plotting program and ends the program:
// status 0 when it was handed over, 1 after the error box when not.
[[noreturn]] void PlotmarDraw(ContourProgram& program, const std::string& file_name);

// The warning text of an untrapped run-time error: "Error # <n> was generated
// by <source>" CR <description>, the number in its signed text form.
std::string generated_error_text(int number, const std::string& source, const std::string& description);

}  // namespace contour
