// The fuzz targets: one body per reader of outside input. A body takes the
// bytes of one input file, hands them to its reader the way the programs do
// and returns normally when the reader accepted the input or refused it the
// way it refuses bad input (a trapped run-time error, a box, the end of the
// program). Anything else escapes: a crash, a sanitizer report, a hang or an
// exception of any other kind is a finding.
//
// The same bodies run under libFuzzer (fuzzer_main.cpp, a clang build of its
// own: scripts/fuzz.sh) and in the ordinary test suite, which replays every
// seed and every reproducer kept in fuzz/seeds/<target name>/.
#pragma once

#include <string_view>
#include <vector>

namespace fuzz {

struct Target {
  const char* name;  // also the folder of its seeds
  void (*run)(std::string_view input);
};

// Every target, in a fixed order.
const std::vector<Target>& AllTargets();
// The target of that name; nullptr when there is none.
const Target* FindTarget(std::string_view name);

// The bodies, one per reader (grouped by the folder that holds the reader).
void DataFile(std::string_view input);        // a data file, ASCII or binary
void HeadAsc(std::string_view input);         // HEAD.ASC definitions
void DocAsc(std::string_view input);          // doc.asc definitions
void DrawingFile(std::string_view input);     // a drawing file, by every drawing reader
void VeskLog(std::string_view input);         // VESK.LOG
void TleFile(std::string_view input);         // the TLE file
void SweepLogs(std::string_view input);       // SweepF1.Log and SweepF2.Log
void ContourLog(std::string_view input);      // CONTOUR.LOG
void TraceDat(std::string_view input);        // Trace.Dat
void TempDat(std::string_view input);         // Temp.DAT
void EllipseLog(std::string_view input);      // ELLIPSE.LOG
void IconFile(std::string_view input);        // an icon file
void DaAsc(std::string_view input);           // DA.ASC as ellipse reads it
void TablorControl(std::string_view input);   // Tablor.LOG
void DuvoControl(std::string_view input);     // DUVO.Log
void UiScript(std::string_view input);        // a UI script
// Not a reader's input but a case made from it: a binary data file of
// records as a simulation writes them, behind the separators and before the
// cut tail the input chooses, read back and compared.
void BinaryRecords(std::string_view input);

}  // namespace fuzz
