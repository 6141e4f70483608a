// The two procedures that prepare the settings window for a statistical run.
//
// OpenImpactFile opens the impact file in the program-wide reader, shows its
// title, fills both acronym lists, selects the first acronym and enables the
// run controls. A file that cannot be read (also one the reader refused as it
// opened it though it holds some variables) resets those controls and the TCON
// and TLE settings, shows the path in the box "Error Reading Input File" and
// ends the program with exit code 1 (platform::ProgramEnd, every file closed);
// so does a file that changed while it was read. The box's second line says
// why when the reader told it: the file changed, or the reader's description
// of its refusal as it opened the file (OpenFault).
//
// ToggleTconInput switches between statistic mode (one SWEEP.<ext> file per
// statistic) and TCON mode (statistics of an X and a Y trace variable,
// optionally with target location errors), after chkTCONInput.
#pragma once

#include <string>

namespace datafiles {
class clsInputTorvaTrajFile;
}

namespace statistics {

class frmVESKMain;

// Does not set SweepFileName or lblSWEEPFilename: the callers do.
void OpenImpactFile(frmVESKMain& form, const std::string& path);

// Without a selected acronym: unticks chkTCONInput and refuses with the box
// "Valid SWEEP Input File Needed", nothing else changed. Back in statistic
// mode with option 7 set, a CEP percent text that is not a number in the
// 16-bit range raises platform::RunError (13 or 6) to the caller; the
// controls are then switched already, StatisticIndex is 7 and CepPercent
// unchanged.
void ToggleTconInput(frmVESKMain& form);

// Opens the impact file for reading in `input`. A file that cannot be read
// leaves no acronyms behind (not those of the file read before), so that
// selecting the first listed acronym fails as it should.
void OpenImpactReader(datafiles::clsInputTorvaTrajFile& input, const std::string& path);

// The CEP percent text as a whole number, rounded half to even ("62.5" -> 62).
// platform::RunError 13 for a text that is not a number (an empty one
// included), 6 outside the 16-bit range.
int CepPercentFromText(const std::string& text);

}  // namespace statistics
