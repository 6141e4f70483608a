// DA.ASC, the delivery-accuracy table, and its row file TEMP_DA.ASC.
//
// TEMP_DA.ASC: one line per accepted aim point of 20 comma-separated
// numbers (quoted_record.h), in the column order below; values 3 to 5 are
// doubles, the others singles.
//
// DA.ASC, lines ended by CR LF:
//   1  the input file's title
//   2  the counts: aim points, univariate columns (13), bivariate columns
//      (7), each in print form (printed_line.h), starting at columns 1, 5 and
//      10 when the line has not yet passed them; a count that does not fit
//      follows the one before directly (their own blanks set them apart), so
//      the three counts always share this one line
//   3  "Impact Conditions and Univariate Statistics for " P "% Confidence"
//   4  "Bivariate Statistics for " P "% Confidence"
//      P: the circular-error percent, CircularErrorFraction x 100 as a
//      single, in its shortest text (50, 99.9), for both headings
//   5  the 13 univariate titles, 6 the 7 bivariate titles, each in double
//      quotes, joined by single blanks: feet titles for MetricUnits 0,
//      metric titles for 1, neither line for another value
//   7  one value line per aim point: a blank, then each of the 20 values read
//      back as a single in print form ("  1000 -5.5  .25 ...")
//
//   #  feet          metres        from
//   1  Raimp(ft)     Raimp (m)     result entry 28
//   2  Daimp(ft)     Daimp (m)     result entry 27
//   3  Speed(ft/s)   Speed (m/s)   mean speed of the near misses
//   4  Azim(deg)     Azim (deg)    mean azimuth, degrees
//   5  Dive(deg)     Dive(deg)     mean dive, degrees
//   6  CEPM(ft)      CEPM(m)       entry 5
//   7  %CEPA(ft)     %CEPA(m)      entry 6
//   8  TBias(ft)     TBias(m)      entry 2
//   9  RBias(ft)     RBias(m)      entry 4
//  10  DBias(ft)     DBias(m)      entry 3
//  11  Rpnm(ft)      Rpnm(m)       entry 1
//  12  PHit%         PHit%         entry 14 x 100
//  13  GE%           GE%           entry 15 x 100
//  14  %REPM(ft)     %REPM(m)      entry 9
//  15  %DEPM(ft)     %DEPM(m)      entry 7
//  16  %REPA(ft)     %REPA(m)      entry 10
//  17  %DEPA(ft)     %DEPA(m)      entry 8
//  18  %EMaj(ft)     %EMaj(m)      entry 11
//  19  %EMin(ft)     %EMin(m)      entry 12
//  20  %EAzim(deg)   %EAzim(deg)   90 - entry 13 x 57.296
#pragma once

#include <array>
#include <string>

#include "platform/file_table.h"

namespace accuracy {

inline constexpr int kUnivariateColumns = 13;
inline constexpr int kBivariateColumns = 7;
inline constexpr int kDaColumns = kUnivariateColumns + kBivariateColumns;
inline constexpr int kDaTableFileNumber = 50;

using DaRow = std::array<double, kDaColumns>;

// Appends one row to the open row file.
void WriteDaRow(platform::File& rows, const DaRow& row);

// Line 2 without its line end.
std::string DaCountsLine(int aimPointCount, int univariateCount, int bivariateCount);
// The confidence percent P of lines 3 and 4.
std::string DaConfidencePercent(float circularErrorFraction);
// Lines 5 and 6 for MetricUnits 0 or 1.
std::string DaColumnTitles(int metricUnits, bool bivariate);
// The title of column `index` (0..19), in feet for MetricUnits 0, else metric.
std::string DaColumnTitle(int metricUnits, int index);

struct DaTableInput {
  std::string title;                 // the input file's title
  float CircularErrorFraction = 0;   // 0..1
  int MetricUnits = 1;               // 0 feet, 1 metres, else no title lines
};

// Writes `tableName` (file number 50) from the first aimPointCount rows of
// `rowsName`, read as a stream of numbers (the row file must be closed).
// Throws platform::RunError when the rows hold fewer numbers than needed
// (62) or a number cannot be read (13); the lines written so far stay.
void WriteDAFile(int aimPointCount, int univariateCount, int bivariateCount, const DaTableInput& input,
                 const std::string& rowsName, const std::string& tableName, platform::FileTable& files);

}  // namespace accuracy
