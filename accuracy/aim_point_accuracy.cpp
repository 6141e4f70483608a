#include "accuracy/aim_point_accuracy.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <system_error>
#include <vector>

#include "accuracy/da_table.h"
#include "accuracy/impact_lists.h"
#include "accuracy/near_miss_statistics.h"
#include "platform/file_table.h"
#include "platform/job_thread.h"
#include "platform/numbers.h"
#include "platform/printed_line.h"
#include "platform/run_error.h"
#include "platform/ui_service.h"

namespace accuracy {
namespace {

using outside::cell;
using outside::entry;

constexpr double kRadiansPerDegree = 0.0174532925199;
constexpr double kDegreesPerRadian = 57.296;  // the factor the table has always used

const char* const kRejectedPrompt = "Near Miss = 0 or 1\rIgnore Aimpoint and Continue?";
const char* const kRejectedTitle = "Delivery Accuracy Program Error";

// The routine's work arrays of one call (large: kept off the stack).
struct RoutineArrays {
  outside::AimPoint aim{};
  outside::Table2 impacts{};
  outside::IndexList index{};
  outside::Table3 directHits{};
  outside::Table2 nearMisses{};
  outside::Table3 grossErrors{};
  outside::ComputedEntries computed{};
};

outside::AimPoint aim_in_impact_plane(const DeliveryAccuracySettings& s, double range, double angle) {
  if (!s.PolarFlag) return {static_cast<float>(angle), static_cast<float>(range)};
  const double a = s.AngleDegrees == 1 ? angle * kRadiansPerDegree : angle;
  return {static_cast<float>(std::sin(a) * range), static_cast<float>(std::cos(a) * range)};
}

// A count entry of the result array: its whole part, within 0..n.
int count_entry(const outside::ResultArray& results, int k, int n) {
  const double v = std::floor(static_cast<double>(entry(results, k)));
  if (!(v >= 0 && v <= n)) {
    throw platform::RunError(platform::err::kOverflow,
                             "The accuracy routine returned " +
                                 platform::general_number(entry(results, k), platform::Precision::Single) +
                                 " in entry " +
                                                           std::to_string(k) + ", not a count of 0 to " +
                                                           std::to_string(n) + " impacts.");
  }
  return static_cast<int>(v);
}

// Rows 1..count of a routine table as (X, negated Y): the columns swapped.
template <std::size_t N>
std::vector<std::array<float, 2>> class_points(const std::array<float, N>& table, int count) {
  std::vector<std::array<float, 2>> points(static_cast<std::size_t>(count));
  for (int i = 1; i <= count; ++i) points[static_cast<std::size_t>(i - 1)] = {cell(table, i, 2), cell(table, i, 1)};
  return points;
}

double degrees(double mean, int inDegrees) { return inDegrees == 0 ? mean * kDegreesPerRadian : mean; }

// DA.ASC holds singles: a mean angle of radians so large that its degrees
// pass their range is refused with what and where.
void require_single_degrees(double mean, const std::string& acronym, const char* what, int column,
                            const DeliveryAccuracySettings& s, int aimPointNumber, double range, double angle) {
  if (platform::fits_single(mean)) return;
  throw platform::ResultError(
      platform::err::kOverflow,
      "The mean " + std::string(what) + " of aim point number " + std::to_string(aimPointNumber) + " (range " +
          platform::general_number(range, platform::Precision::Double) + ", angle " +
          platform::general_number(angle, platform::Precision::Double) + "), from " + acronym + " in radians, is " +
          platform::general_number(mean, platform::Precision::Double) + " degrees: more than the column " +
          DaColumnTitle(s.MetricUnits, column) + " of DA.ASC holds (a single, at most " +
          platform::general_number(std::numeric_limits<float>::max(), platform::Precision::Single) + ").",
      "Overflow in DA.ASC");
}

constexpr double percent(double entry) { return entry * 100.0; }
constexpr double ellipse_azimuth(double entry) { return 90.0 - entry * kDegreesPerRadian; }

// Where each column of an aim point's DA.ASC row comes from (da_table.h):
// a result entry of the routine, or (0) a mean of the near misses.
struct DaSource {
  int entry;
  const char* how;                      // what is done to the entry, or which mean
  double (*turned)(double) = nullptr;   // that, in doubles; null: the entry as it is
};
constexpr std::array<DaSource, kDaColumns> kDaSources = {{
    {28, ""}, {27, ""}, {0, "mean speed"}, {0, "mean azimuth"}, {0, "mean dive"}, {5, ""}, {6, ""}, {2, ""}, {4, ""},
    {3, ""}, {1, ""}, {14, " x 100", percent}, {15, " x 100", percent}, {9, ""}, {7, ""}, {10, ""}, {8, ""},
    {11, ""}, {12, ""}, {13, " as 90 - the entry x 57.296", ellipse_azimuth},
}};

// The row from the routine's entries as it returned them: a turned entry
// in doubles, as it came out before the table makes it a single.
DaRow da_row(const outside::ResultArray& r, const ImpactConditionMeans& m) {
  DaRow row{};
  for (std::size_t i = 0; i < row.size(); ++i) {
    const DaSource& source = kDaSources[i];
    if (source.entry == 0) continue;
    const float value = entry(r, source.entry);
    row[i] = source.turned != nullptr ? source.turned(value) : value;
  }
  row[2] = m.MeanSpeed;
  row[3] = m.MeanAzimuth;
  row[4] = m.MeanDive;
  return row;
}

std::string value_in_words(double v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  return platform::general_number(v, platform::Precision::Double);
}

// Column i's value as the routine computed it (turned as the table turns
// it): an entry past the single range is an infinity in the result array,
// its computed double says how far it went. The row's own value when the
// routine gave no double, or one that is not what its single came from.
double computed_value(const DaRow& row, std::size_t i, const outside::ResultArray& results,
                      const outside::ComputedEntries& computed) {
  const DaSource& source = kDaSources[i];
  if (source.entry == 0) return row[i];
  const double exact = entry(computed, source.entry);
  if (std::isnan(exact) || !(static_cast<float>(exact) == entry(results, source.entry))) return row[i];
  return source.turned != nullptr ? source.turned(exact) : exact;
}

// DA.ASC holds singles: a value of the row beyond their range, or one that
// is no number, is refused with what and where, named as the routine
// computed it.
void require_single_row(const DaRow& row, const outside::ResultArray& results,
                        const outside::ComputedEntries& computed, const DeliveryAccuracySettings& s,
                        int aimPointNumber, double range, double angle) {
  for (std::size_t i = 0; i < row.size(); ++i) {
    if (platform::fits_single(row[i])) continue;
    const DaSource& source = kDaSources[i];
    const std::string from = source.entry != 0
                                 ? "the accuracy routine's result entry " + std::to_string(source.entry) + source.how
                                 : "the " + std::string(source.how) + " of the near misses";
    throw platform::ResultError(
        platform::err::kOverflow,
        "The column " + DaColumnTitle(s.MetricUnits, static_cast<int>(i)) +
            " of DA.ASC cannot hold the value of aim point number " + std::to_string(aimPointNumber) + " (range " +
            platform::general_number(range, platform::Precision::Double) + ", angle " +
            platform::general_number(angle, platform::Precision::Double) +
            "): " + value_in_words(computed_value(row, i, results, computed)) +
            ", from " + from + ". It holds singles, at most " +
            platform::general_number(std::numeric_limits<float>::max(), platform::Precision::Single) + ".",
        "Overflow in DA.ASC");
  }
}

void write_tcon_lines(platform::File& file, const std::array<double, kTconValueCount>& values) {
  for (int i = 0; i < kTconValueCount; i += 3) {
    platform::PrintedLine line;
    line.number(values[static_cast<std::size_t>(i)], platform::Precision::Double);
    for (int k = 1; k < 3 && i + k < kTconValueCount; ++k) {
      line.tab(1 + 24 * k).number(values[static_cast<std::size_t>(i + k)], platform::Precision::Double);
    }
    platform::print_line(file, line);
  }
}

}  // namespace

struct AimPointAccuracy::Call {
  int count = 0;
  std::vector<std::array<double, 3>> conditions;  // rows 1..count of the tables
  double range = 0, angle = 0;
  outside::ResultArray* results = nullptr;
  std::string caption;
  RoutineArrays work;
  std::int32_t status = -1;
  bool beside = false;  // the routine works on the routine's thread
};

AimPointAccuracy::AimPointAccuracy(const DeliveryAccuracySettings& settings, const outside::AccuracyRoutine& routine,
                                   ImpactLists* lists, platform::File& tcon, platform::ProgressSink& progress,
                                   platform::Runtime rt)
    : s_(settings), routine_(routine), lists_(lists), tcon_(tcon), progress_(progress), rt_(rt) {}

// The routine's thread goes first (declared last) and lets a routine at
// work end before the aim point it works on goes.
AimPointAccuracy::~AimPointAccuracy() = default;

void AimPointAccuracy::Begin(int count, const TrajectoryTables& tables, double range, double angle,
                             int aimPointNumber, outside::ResultArray& results) {
  call_ = std::make_unique<Call>();
  Call& c = *call_;
  c.count = count;
  c.conditions.assign(tables.conditions.begin(), tables.conditions.begin() + count);
  c.range = range;
  c.angle = angle;
  c.results = &results;
  c.caption = kAimPointCaption + std::to_string(aimPointNumber);
  progress_.SetSettingsCount(c.caption, true);
  progress_.SetCount(c.caption, true);

  c.work.aim = aim_in_impact_plane(s_, range, angle);
  c.work.computed.fill(std::numeric_limits<double>::quiet_NaN());
  for (int row = 1; row <= kMaxTrajectories; ++row) {
    const auto& xy = tables.impacts[static_cast<std::size_t>(row - 1)];
    cell(c.work.impacts, row, 1) = xy[1];
    cell(c.work.impacts, row, 2) = xy[0];
  }
  const auto run = [this, &c] {
    const std::int32_t n = c.count;
    routine_(c.work.aim, s_.TargetRadius, s_.Granularity, c.work.impacts, n, s_.CircularErrorFraction,
             s_.EllipticalErrorFraction, s_.GeSigma, c.work.index, c.work.directHits, c.work.nearMisses,
             c.work.grossErrors, *c.results, c.status, c.work.computed);
  };
  try {
    if (!routine_thread_) routine_thread_ = std::make_unique<platform::JobThread>();
    routine_thread_->start(run);
    c.beside = true;
  } catch (const std::system_error&) {
    run();  // no thread to be had: the routine works here and now
  }
}

bool AimPointAccuracy::Finish(int& aimPointNumber) {
  const std::unique_ptr<Call> done = std::move(call_);
  Call& c = *done;
  if (c.beside) routine_thread_->wait();  // what the routine threw, it throws here
  const double range = c.range, angle = c.angle;
  const std::string& caption = c.caption;
  outside::ResultArray& results = *c.results;
  const std::int32_t n = c.count;
  const std::int32_t status = c.status;
  if (status < std::numeric_limits<std::int16_t>::min() || status > std::numeric_limits<std::int16_t>::max()) {
    throw platform::RunError(platform::err::kOverflow,
                             "The accuracy routine returned the status " + std::to_string(status) + ".");
  }

  if (status == 0) {
    if (rt_.ui.message_box(kRejectedPrompt, platform::mb::kYesNo, kRejectedTitle) == platform::mb::kYes) {
      --aimPointNumber;
      entry(results, 27) = -entry(results, 27);
      return false;
    }
    progress_.SetCount(caption, false);  // the pass's failure path clears the settings window's panels
    throw PassStopped{"The run was stopped at aim point number " + std::to_string(aimPointNumber) +
                      " (range " + platform::general_number(range, platform::Precision::Double) + ", angle " +
                      platform::general_number(-angle, platform::Precision::Double) +
                      "): it has fewer than two near misses. No DA.ASC was written."};
  }

  const int directHitCount = count_entry(results, 22, n);
  const int nearMissCount = count_entry(results, 23, n);
  const int grossErrorCount = count_entry(results, 24, n);
  if (nearMissCount < 2) {
    throw platform::RunError(platform::err::kOverflow,
                             "The accuracy routine accepted an aim point of " + std::to_string(nearMissCount) +
                                 " near misses; two or more are needed.");
  }
  for (int i = 1; i <= nearMissCount; ++i) {
    const std::int32_t k = c.work.index[static_cast<std::size_t>(i - 1)];
    if (k < 1 || k > n) {
      throw platform::RunError(platform::err::kSubscript, "The accuracy routine's near-miss list names impact " +
                                                              std::to_string(k) + " of an aim point of " +
                                                              std::to_string(n) + " impacts.");
    }
  }

  double sumSpeed = 0, sumAzimuth = 0, sumDive = 0;
  for (int i = 1; i <= nearMissCount; ++i) {
    const auto& row = c.conditions[static_cast<std::size_t>(c.work.index[static_cast<std::size_t>(i - 1)] - 1)];
    sumSpeed += row[0];
    sumAzimuth += row[1];
    sumDive += row[2];
  }
  means_.MeanSpeed = sumSpeed / nearMissCount;
  means_.MeanAzimuth = degrees(sumAzimuth / nearMissCount, s_.AzimuthDegrees);
  means_.MeanDive = degrees(sumDive / nearMissCount, s_.DiveDegrees);
  require_single_degrees(means_.MeanAzimuth, s_.AzimuthAcronym, "azimuth", 3, s_, aimPointNumber, range, -angle);
  require_single_degrees(means_.MeanDive, s_.DiveAcronym, "dive", 4, s_, aimPointNumber, range, -angle);
  row_ = da_row(results, means_);
  require_single_row(row_, results, c.work.computed, s_, aimPointNumber, range, -angle);
  // The turned entries become singles, in the row and in the result array
  // (which goes into the next call so).
  for (std::size_t i = 0; i < row_.size(); ++i) {
    if (kDaSources[i].turned == nullptr) continue;
    entry(results, kDaSources[i].entry) = static_cast<float>(row_[i]);
    row_[i] = entry(results, kDaSources[i].entry);
  }

  const auto nearMisses = class_points(c.work.nearMisses, nearMissCount);
  NearMissStatistics stats = ComputeNearMissStatistics(nearMisses);
  if (s_.TleFlag) {
    stats.sds[0] += s_.TleValues[0];
    stats.correlation += s_.TleValues[1];
    stats.sds[1] += s_.TleValues[4];
  }
  const bool angleAsReceived = s_.AngleDegrees == 1 || !s_.PolarFlag;
  const std::array<double, kTconValueCount> tcon = {
      range, angleAsReceived ? angle : std::trunc(angle * kDegreesPerRadian), stats.means[0], stats.sds[0],
      stats.means[1], stats.sds[1], stats.correlation};
  write_tcon_lines(tcon_, tcon);

  if (lists_) {
    lists_->AddBlock(ImpactClass::DirectHit, class_points(c.work.directHits, directHitCount));
    lists_->AddBlock(ImpactClass::NearMiss, nearMisses);
    lists_->AddBlock(ImpactClass::GrossError, class_points(c.work.grossErrors, grossErrorCount));
  }
  return true;
}

}  // namespace accuracy
