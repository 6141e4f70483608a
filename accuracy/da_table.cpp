#include "accuracy/da_table.h"

#include "platform/item_reader.h"
#include "platform/numbers.h"
#include "platform/printed_line.h"
#include "platform/quoted_record.h"
#include "platform/run_error.h"

namespace accuracy {
namespace {

const char* const kFeetTitles[kDaColumns] = {
    "Raimp(ft)", "Daimp(ft)", "Speed(ft/s)", "Azim(deg)", "Dive(deg)", "CEPM(ft)",  "%CEPA(ft)",
    "TBias(ft)", "RBias(ft)", "DBias(ft)",   "Rpnm(ft)",  "PHit%",     "GE%",       "%REPM(ft)",
    "%DEPM(ft)", "%REPA(ft)", "%DEPA(ft)",   "%EMaj(ft)", "%EMin(ft)", "%EAzim(deg)"};
const char* const kMetricTitles[kDaColumns] = {
    "Raimp (m)", "Daimp (m)", "Speed (m/s)", "Azim (deg)", "Dive(deg)", "CEPM(m)",  "%CEPA(m)",
    "TBias(m)",  "RBias(m)",  "DBias(m)",    "Rpnm(m)",    "PHit%",     "GE%",      "%REPM(m)",
    "%DEPM(m)",  "%REPA(m)",  "%DEPA(m)",    "%EMaj(m)",   "%EMin(m)",  "%EAzim(deg)"};

// Columns 3 to 5 (the mean impact conditions) are doubles.
bool is_double_column(int index) { return index >= 2 && index <= 4; }

// The next count at `column`, or right after the one before when the line
// has passed that column.
void place_count(platform::PrintedLine& line, int column, int count) {
  if (line.column() <= column) line.tab(column);
  line.number(count);
}

}  // namespace

void WriteDaRow(platform::File& rows, const DaRow& row) {
  platform::QuotedRecord record;
  for (int i = 0; i < kDaColumns; ++i) {
    record.number(row[static_cast<std::size_t>(i)],
                  is_double_column(i) ? platform::Precision::Double : platform::Precision::Single);
  }
  record.write_to(rows);
}

std::string DaCountsLine(int aimPointCount, int univariateCount, int bivariateCount) {
  platform::PrintedLine line;
  line.number(aimPointCount);
  place_count(line, 5, univariateCount);
  place_count(line, 10, bivariateCount);
  return line.str();
}

std::string DaConfidencePercent(float circularErrorFraction) {
  const float percent = circularErrorFraction * 100.0f;
  return platform::general_number(percent, platform::Precision::Single);
}

std::string DaColumnTitle(int metricUnits, int index) {
  return (metricUnits == 0 ? kFeetTitles : kMetricTitles)[index];
}

std::string DaColumnTitles(int metricUnits, bool bivariate) {
  const char* const* titles = metricUnits == 0 ? kFeetTitles : kMetricTitles;
  const int first = bivariate ? kUnivariateColumns : 0;
  const int last = bivariate ? kDaColumns : kUnivariateColumns;
  std::string line;
  for (int i = first; i < last; ++i) {
    if (i > first) line += ' ';
    line += '"';
    line += titles[i];
    line += '"';
  }
  return line;
}

void WriteDAFile(int aimPointCount, int univariateCount, int bivariateCount, const DaTableInput& input,
                 const std::string& rowsName, const std::string& tableName, platform::FileTable& files) {
  const std::string percent = DaConfidencePercent(input.CircularErrorFraction);
  files.open(kDaTableFileNumber, tableName, platform::OpenMode::Output);
  platform::File& table = files.get(kDaTableFileNumber);
  const int rowsNumber = files.open_free(rowsName, platform::OpenMode::Input);
  platform::File& rows = files.get(rowsNumber);

  platform::print_line(table, input.title);
  platform::print_line(table, DaCountsLine(aimPointCount, univariateCount, bivariateCount));
  platform::print_line(table, "Impact Conditions and Univariate Statistics for " + percent + "% Confidence");
  platform::print_line(table, "Bivariate Statistics for " + percent + "% Confidence");
  if (input.MetricUnits == 0 || input.MetricUnits == 1) {
    platform::print_line(table, DaColumnTitles(input.MetricUnits, false));
    platform::print_line(table, DaColumnTitles(input.MetricUnits, true));
  }
  const int perRow = univariateCount + bivariateCount;
  for (int line = 0; line < aimPointCount; ++line) {
    platform::PrintedLine values;
    values.text(" ");
    for (int i = 0; i < perRow; ++i) {
      values.number(platform::to_single(platform::read_number_item(rows)), platform::Precision::Single);
    }
    platform::print_line(table, values);
  }
  files.close(rowsNumber);
  files.close(kDaTableFileNumber);
}

}  // namespace accuracy
