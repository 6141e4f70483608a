// RunState: what the passes of accuracy/ and statistics/ read and write of
// sweep's run: the window and statistics settings, the acronyms and their
// columns, the file names, the delivery-accuracy parameters, the target
// offset, the aim-point grid and the program-wide data files. Sweep's
// one state object extends it with what only the program needs. Integers
// that the program stores as flags keep their 0/1 meaning.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "datafiles/torva_traj_file.h"

namespace accuracy {

struct RunState {
  // --- folders --------------------------------------------------------
  std::string ProgramDirectory;  // the program's folder, ending in a separator

  // --- window 1: units and layout ------------------------------------
  int MetricUnits = 1;      // 1 metres, 0 feet
  int AngleDegrees = 0;     // 1 angle variable in degrees, 0 radians
  bool PolarFlag = true;    // true range/angle layout, false X/Y
  int AzimuthDegrees = 0;   // 1 azimuth variable in degrees, 0 radians
  int DiveDegrees = 0;      // 1 dive variable in degrees, 0 radians

  // --- runs -----------------------------------------------------------
  bool DAFlag = false;
  bool DAImpactFlag = false;
  bool TconMode = false;
  bool TleFlag = false;
  bool SmoothingFlag = false;
  int SmoothingMode = 0;     // 1 once smoothing was ticked
  int StatisticIndex = 0;    // statistic mode 1..8, 0 none
  int CepPercent = 0;        // CEP probability in percent (0..100)

  // --- files ----------------------------------------------------------
  std::string SweepFileName;  // input (impact) file path
  std::string TleFileName;
  std::string TleTitle;
  std::array<double, 9> TleValues{};  // the nine numbers of the TLE file
  std::string LogFileName;
  std::string LogTag;
  std::string LogHeaderFile;
  bool HeaderFileOk = false;
  std::string HoleFileName;   // the smoothing's hole list (HOLE.LIS once set)
  std::string IndexFileName;  // the smoothing's grid index (INDEX41.DAT once set)
  std::string SmoothBaseName; // the smoothed file's name before its extension (SWP_S1 once set)
  std::string StatFileName;   // the statistics file of StatisticIndex ("SWEEP.MEA" ...)
  std::string StatExtension;  // its extension ("MEA" ...)
  bool InputsValid = true;    // the last validation of a statistical run passed

  // --- variables ------------------------------------------------------
  std::string RangeAcronym, AngleAcronym;   // X and Y in the X/Y layout
  std::string XTraceAcronym, YTraceAcronym;
  std::string SpeedAcronym, AzimuthAcronym, DiveAcronym;
  int RangePos = 0, AnglePos = 0;           // column positions, -1 not found
  int BivXPos = 0, BivYPos = 0;
  int Scel1Pos = 0, Scel2Pos = 0;
  bool ScelPresent = false;

  // --- delivery accuracy (single precision in the files) ---------------
  float TargetRadius = 0;
  float Granularity = 0;
  float CircularErrorFraction = 0;    // percent / 100
  float EllipticalErrorFraction = 0;  // percent / 100
  float GeSigma = 0;

  // --- target offset (from the input's first record) --------------------
  double TargetOffsetX = 0, TargetOffsetY = 0;
  bool TargetAtOrigin = true;

  // --- aim-point grid left by the statistics writers --------------------
  static constexpr int kRangeTableLimit = 500;
  // Distinct ranges, matched within 0.01, at indexes 1..RangeCount; a
  // statistics writer sizes it to 1 + kRangeTableLimit (entry 0 unused).
  std::vector<double> RangeTable;
  int RangeCount = 0;
  double FirstAngle = 0, LastAngle = 0, AngleStep = 0;
  int AngleCount = 0;

  // --- the program-wide data-file objects (made on first use) ----------
  std::unique_ptr<datafiles::clsInputTorvaTrajFile> InputTrajFile;
  std::unique_ptr<datafiles::clsInputTorvaTrajFile> OutputTrajFile;

  // The program-wide reader, created on first use.
  datafiles::clsInputTorvaTrajFile& input_file(platform::Runtime rt) {
    if (!InputTrajFile) InputTrajFile = std::make_unique<datafiles::clsInputTorvaTrajFile>(rt);
    return *InputTrajFile;
  }

  // The program-wide writer, created on first use.
  datafiles::clsInputTorvaTrajFile& output_file(platform::Runtime rt) {
    if (!OutputTrajFile) OutputTrajFile = std::make_unique<datafiles::clsInputTorvaTrajFile>(rt);
    return *OutputTrajFile;
  }
};

}  // namespace accuracy
