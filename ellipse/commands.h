// The commands of frmElip's menus, buttons and boxes, over the program state
// and the window's contents; the window's handlers call these.
#pragma once

#include <string>

namespace ellipse {

struct EllipseContext;

// "Log File...": chooses a log, makes its folder the working directory and
// loads it; a refused log shows "ILOGFLG", a failing one the error report.
void OpenLogCommand(EllipseContext& ctx);
// "&Save Log File": to the Save As name once there is one, else
// WorkingDirectory + ELLIPSE.LOG.
void SaveLogCommand(EllipseContext& ctx);
// "Save Log File  &As...".
void SaveLogAsCommand(EllipseContext& ctx);
// "VESK File...": opens a data file and takes its columns 1..7 (and 8) in
// the fixed VESK.ASC order.
void OpenDataFileCommand(EllipseContext& ctx);
// "Header File...": the acronyms' definitions.
void OpenHeaderFileCommand(EllipseContext& ctx);
// A column button: the acronym selected in the list goes to column `index`.
void SetAcronym(EllipseContext& ctx, const std::string& box, int index);
// A click in the acronym list: its definition in status panel 1.
void AcronymClicked(EllipseContext& ctx);
// Leaving the percent box: 1..100 is taken, anything else is refused and
// the box reads "50" again.
void PercentLostFocus(EllipseContext& ctx);
// "&Reset": every file closed, the window back to "no inputs".
void ResetCommand(EllipseContext& ctx);

}  // namespace ellipse
