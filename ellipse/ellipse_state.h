// EllipseState: the whole model of the ellipse program (the module `Global`):
// the data file and its chosen columns, the run options read from
// ELLIPSE.LOG, the three icon slots, the plot extents and the segment table
// of the drawing. One instance lives as long as the program; every
// procedure is handed it.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "datafiles/torva_traj_file.h"
#include "drawing/segment_table.h"

namespace ellipse {

// Indexes of AcroPos / AcroName: the eight columns of a VESK.ASC record.
enum Column : int {
  kRangeColumn = 1,  // range (or X)
  kAngleColumn,      // angle (or Y)
  kXMeanColumn,
  kXSigColumn,
  kYMeanColumn,
  kYSigColumn,
  kRhoColumn,        // correlation of X and Y
  kNumColumn,        // trajectory count
};
inline constexpr int kColumnCount = 8;

inline constexpr int kSlotCount = 3;       // icon slots 1..3 (0 unused)
inline constexpr int kMaxIconRecords = 500;  // IconNumRec / IconRotRec hold records 1..500
// The flags of a fresh icon slot (IconFlags): sigma axes, icon not turned,
// centred at the mean point.
inline constexpr std::array<int, 4> kIconFlagsAtStart{0, 1, 0, 1};

// Screen colours of the drawing steps (packed red | green << 8 | blue << 16).
inline constexpr long kColorBlack = 0;
inline constexpr long kColorGreen = 65280;
inline constexpr long kColorCyan = 16776960;

struct EllipseState {
  // --- files and texts -------------------------------------------------------
  std::unique_ptr<datafiles::clsInputTorvaTrajFile> InputTrajFile;  // made on first use
  int TmpFileNo = 0;                // ELLIPSE.tmp; 0 = not open
  int PlotFileNo = 0;               // ELLIPSE.plm; 0 = not open
  std::string WorkingDirectory;     // folder of the dialogs, always with a trailing separator
  std::string LogFileName;          // the log chosen by Save As
  bool SavedAs = false;             // Save As chose LogFileName; never cleared
  std::string VersionCaption;       // "ELLIPSE Version: 4.1"
  std::string ErrorText;            // the last "Error # ..." report

  // --- chosen columns and run options ---------------------------------------
  std::array<int, kColumnCount + 1> AcroPos{};          // record position 1..N; 0 = not chosen or not found
  std::array<std::string, kColumnCount + 1> AcroName{};  // acronym as the reader spells it
  float EllipsePercent = 0;   // probability of the ellipses, percent
  bool PolarFlag = false;     // columns 1 and 2 are range and angle in degrees
  int DapFlag = 0;            // non-zero: append the DA.ASC title block
  int ImpactFlag = 0;         // passed on, not used
  int TrajectoryFlag = 0;     // passed on, not used

  // --- icon slots (index 1..3) ----------------------------------------------
  std::array<bool, kSlotCount + 1> IconSel{};
  std::array<int, kSlotCount + 1> IconNum{};       // icon number in the slot's file; 0 = none
  std::array<double, kSlotCount + 1> IconMag{};    // magnification of axes, offsets, legend, icons
  // IconFlags[s][1] 1 = axes from the sigmas; [2] 1 = icon turned with its
  // ellipse; [3] 1 = centred at the mean point, 0 = at the aim point. They
  // start as the window's toggles show them ("Y", "N", "Mean"), so that one
  // click switches a toggle.
  std::array<std::array<int, 4>, kSlotCount + 1> IconFlags{
      {{}, kIconFlagsAtStart, kIconFlagsAtStart, kIconFlagsAtStart}};
  float CurrentMag = 0;                             // magnification of the slot being drawn
  std::array<double, kMaxIconRecords + 1> IconNumRec{};
  std::array<double, kMaxIconRecords + 1> IconRotRec{};
  int IconSlot = 0;
  int IconFileNo = 0;

  // --- plot extents and drawing ---------------------------------------------
  double PlotXMin = 0, PlotXMax = 0, PlotYMin = 0, PlotYMax = 0;  // drawing units
  drawing::SegmentTable Seg;   // SegTable, SegText, SegCount, SegLast
  long CurrentColor = kColorBlack;  // screen colour of the latest drawing step
};

}  // namespace ellipse
