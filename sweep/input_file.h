// The input file of sweep: the "Open an Input File" dialog, opening the chosen
// file into window 1, and the preset choice of the range and angle variables.
#pragma once

#include <string>

namespace sweep {

class SweepProgram;

// The dialog and everything that follows a chosen file: window 1 shows the
// file, its folder becomes the working directory and is stored. A cancel or a
// failure ends it silently, keeping what was done before. A file the reader
// could not read as it opened it (its OpenFault: it could not be opened,
// its header was refused, the open-time pass failed) leaves window 1 with
// what the reader holds of it and, in the guidance text, why in the
// reader's words: no range and angle to choose and no Continue, only the
// File menu to open another file.
void OpenInputFile(SweepProgram& program);

// (Re)opens the program's reader on `file_name` and fills window 1's file
// information and acronym lists (file order on show). A file that cannot be
// opened leaves no title or variables of the file opened before.
void OpenTrajectoryFile(SweepProgram& program, const std::string& file_name);

// Chooses "RANG" and "ANG" when the file has both, with the polar layout and
// radians; otherwise leaves range and angle empty for the user to choose.
void PresetRangeAngleAcronyms(SweepProgram& program);

}  // namespace sweep
