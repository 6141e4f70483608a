// The control files a sweep run writes just before it starts a program:
// Tablor.LOG (TABLOR), DUVO.Log (DUVO) and CONTOUR.LOG (contour) in the
// working directory, and Ellipse.LOG (ellipse) in the run's own folder
// (private_run_folder.h). Each program is handed the name or the path as
// written here.
// Each is a file of quoted records, one item or a few a line, created anew;
// window captions reach the writers through the settings structs below, so
// they run without windows.
//
// Failures are not trapped: a file that cannot be created or written whole
// (61 "Disk full" at its last flush included) is a platform::RunError for
// the caller's stage report, and no part of it is left.
#pragma once

#include <string>

namespace platform {
class FileTable;
}

namespace sweep {

inline constexpr const char* kTablorLogName = "Tablor.LOG";
inline constexpr const char* kDuvoLogName = "DUVO.Log";
inline constexpr const char* kContourLogName = "CONTOUR.LOG";
inline constexpr const char* kEllipseLogName = "Ellipse.LOG";

struct TablorLogSettings {
  std::string WorkingDirectory;  // ending in a separator
  std::string HeaderFile;        // "Null" (any case) when no header is open, else its name in the working directory
  std::string VeskRange;         // caption of frmVESKMain's lblRange, written untrimmed
  std::string VeskAngle;         // caption of frmVESKMain's lblAngle, written untrimmed
};
// Writes "Tablor.LOG" in the current directory. `tag` "DUVO" (exactly)
// switches the SBEL names to their "M" forms; `data_file` is written as given.
void WriteTablorLog(platform::FileTable& files, const TablorLogSettings& settings, const std::string& tag,
                    const std::string& data_file);

struct DuvoLogSettings {
  std::string WorkingDirectory;  // ending in a separator
  std::string VeskRange;         // caption of frmVESKMain's lblRange, written trimmed
  std::string VeskAngle;         // caption of frmVESKMain's lblAngle, written trimmed
};
// Writes "DUVO.Log" in the current directory; the data file is written
// after the working directory.
void WriteDuvoLog(platform::FileTable& files, const DuvoLogSettings& settings, const std::string& tag,
                  const std::string& data_file);

struct ContourLogSettings {
  std::string WorkingDirectory;  // ending in a separator
  std::string HeaderFile;        // "None" (any case) when no header is open, else its name in the working directory
  std::string Range;             // caption of frmSweep1's lblRange
  std::string Azimuth;           // caption of frmSweep1's lblAzimuth
  bool AzimuthRadians = true;    // frmSweep1's optAzRad selected
};
// Writes "CONTOUR.LOG" in the current directory. `polar_flag` 1 or 0 (0
// leaves out the angle-unit line); `data_file` is written after the working
// directory; `run_type` "Deterministic" or "MonteCarlo"; `trcond_missing`
// writes the end variable in lower case so that contour finds none.
void WriteContourLog(platform::FileTable& files, const ContourLogSettings& settings, int polar_flag,
                     const std::string& data_file, const std::string& run_type, bool trcond_missing);

struct EllipseLogSettings {
  std::string WorkingDirectory;  // ending in a separator; VESK.ASC is taken there
  std::string HeaderFile;        // empty when no header is open, else its name in the working directory
  std::string Range;             // caption of frmSweep1's lblRange
  std::string Azimuth;           // caption of frmSweep1's lblAzimuth
  std::string XTrace;            // caption of frmSweep2B's lblXTrace (trimmed here)
  std::string YTrace;            // caption of frmSweep2B's lblYTrace (trimmed here)
  bool DAFlag = false;           // a delivery-accuracy run
  bool DAImpactFlag = false;     // the impact lists are wanted (delivery accuracy)
  bool PolarFlag = true;
  bool chkTorFileImp = false;    // window 2's boxes, ticked
  bool chkTorFileTT = false;
  bool chkTrajTraces = false;
  std::string Date;              // the current date and time in the system's short forms
  std::string Time;              //   (ShortDateNow, ShortTimeNow)
};
// Writes ellipse's control file at `path` (the run's Ellipse.LOG,
// PrivateRunFolder::ellipse_log), never among the user's files: the working
// directory may hold the user's own ELLIPSE.LOG.
void WriteEllipseLog(platform::FileTable& files, const std::string& path, const EllipseLogSettings& settings);

// The header entry of the control files for an open header file: its path
// relative to the working directory, which the writers put in front of it.
std::string HeaderFileEntry(const std::string& working_directory, const std::string& header_path);

// The current date and time as text, in the system's short forms.
std::string ShortDateNow();
std::string ShortTimeNow();

}  // namespace sweep
