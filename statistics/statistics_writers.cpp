#include "statistics/statistics_writers.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "datafiles/torva_traj_file.h"
#include "platform/ui_service.h"
#include "statistics/aim_point_statistics.h"
#include "statistics/bivariate_file.h"
#include "statistics/bivariate_inputs.h"
#include "statistics/convergence_columns.h"
#include "statistics/statistic_mode.h"
#include "statistics/statistics_file.h"
#include "statistics/writer_course.h"

namespace statistics {

namespace {

// Where the writers of modes 1 to 7 depart from their common course.
struct WriterMember {
  int mode;
  RecordRead read;
  bool convergence_columns;  // bivariate and NBDTRAJ columns and their questions
  bool lower_case_fallback;  // "lconv" and "critmax" stand in for the upper-case names
  bool shows_counter;
  int error_icon;
};

constexpr int kInfo = platform::mb::kInformation;
constexpr int kWarn = platform::mb::kExclamation;

constexpr WriterMember kMembers[] = {
    {1, RecordRead::NextRecord, true, true, true, kInfo},     // MEA
    {2, RecordRead::DataRecord, true, false, true, kWarn},    // VAR
    {3, RecordRead::DataRecord, true, false, true, kWarn},    // STD
    {4, RecordRead::DataRecord, true, false, true, kWarn},    // MDV
    {5, RecordRead::DataRecord, true, false, true, kWarn},    // RMS
    {6, RecordRead::DataRecord, true, false, true, kWarn},    // RSS
    {7, RecordRead::NextRecord, false, false, false, kWarn},  // CEP
};

constexpr int kMeanDeviationMode = 4;

void size_arrays(StatisticArrays& a, int n) {
  const auto size = static_cast<std::size_t>(n) + 1;
  for (auto* array : {&a.StatMean, &a.StatMeanDev, &a.StatRms, &a.StatRss, &a.StatStdDev, &a.StatVariance}) {
    array->assign(size, 0.0);
  }
}

// The array that holds the written statistic of the mode; mode 7 keeps its
// values in a working array of its own.
std::vector<double>* written_array(int mode, StatisticArrays& a) {
  switch (mode) {
    case 1:
      return &a.StatMean;
    case 2:
      return &a.StatVariance;
    case 3:
      return &a.StatStdDev;
    case 4:
      return &a.StatMeanDev;
    case 5:
      return &a.StatRms;
    case 6:
      return &a.StatRss;
    default:
      return nullptr;
  }
}

void store(int mode, StatisticArrays& a, std::size_t k, const VariableStatistic& st) {
  a.StatMean[k] = st.mean;
  if (mode == 2 || mode == 3 || mode == 6 || mode == 7) a.StatVariance[k] = st.variance;
  if (std::vector<double>* own = written_array(mode, a)) (*own)[k] = st.value;
}

// The impact file at its first record: the object reopens the file it holds,
// or opens the named one when it holds another.
void open_impact_file(datafiles::clsInputTorvaTrajFile& input, const std::string& name) {
  if (input.filename() == name) {
    input.Rewind();
  } else {
    input.OpenFile(name, true);
  }
}

class StatisticsFileWriter : public AimPointVisitor {
 public:
  StatisticsFileWriter(const WriterMember& member, const StatisticPass& pass, StatisticArrays& arrays)
      : m_(member),
        course_(pass, StatExtensionOf(member.mode), member.shows_counter, member.error_icon),
        s_(pass.settings),
        arrays_(arrays),
        input_(course_.input),
        convergence_(pass.settings.BivXPos, pass.settings.BivYPos) {}

  void run() {
    course_.run(m_.read, *this, [this] { prepare(); });
  }

  void begin(const AimPoint& ap, const ImpactRecord& record) override {
    course_.begin_aim_point(ap, record);
    std::fill(sums_.begin(), sums_.end(), VariableSums{});
    if (m_.convergence_columns) convergence_.begin(record);
    kept_.clear();
    keeping_ = m_.mode == kMeanDeviationMode;
  }

  void add(const ImpactRecord& record) override {
    for (int k = 1; k <= n_; ++k) {
      const double v = record[k];
      VariableSums& sum = sums_[static_cast<std::size_t>(k)];
      sum.sum += v;
      sum.squares += v * v;
    }
    if (bivariate_) convergence_.add(record);
    if (keeping_) keep(record);
  }

  void finish(const AimPoint& ap) override {
    if (m_.mode == kMeanDeviationMode) add_absolute_deviations(ap);
    for (int k = 1; k <= n_; ++k) {
      const auto i = static_cast<std::size_t>(k);
      const VariableStatistic st = AimPointStatistic(m_.mode, sums_[i], ap.records, cep_factor_);
      store(m_.mode, arrays_, i, st);
      values_[i] = st.value;
    }
    values_[static_cast<std::size_t>(s_.RangePos)] = ap.range;
    values_[static_cast<std::size_t>(s_.AnglePos)] = ap.angle;
    if (std::vector<double>* own = written_array(m_.mode, arrays_)) {
      (*own)[static_cast<std::size_t>(s_.RangePos)] = ap.range;
      (*own)[static_cast<std::size_t>(s_.AnglePos)] = ap.angle;
    }
    std::size_t extra = static_cast<std::size_t>(n_) + 1;
    if (bivariate_) {
      const accuracy::CepValues cep =
          convergence_.finish(ap.range, ap.angle, ap.records, s_.CepPercent, course_.pass.rt);
      values_[extra++] = cep.CEPT;
      values_[extra++] = cep.CEPD;
      values_[extra++] = cep.BMEAN;
    }
    if (nbdtraj_) values_[extra++] = static_cast<double>(convergence_.invalid_count());
    WriteStatisticsRecord(course_.output, values_);
  }

 private:
  // Everything before the first record: the impact file, the columns, the
  // questions and the statistics file's header.
  void prepare() {
    open_impact_file(input_, s_.SweepFileName);
    datafiles::RaiseRecordFault(input_);  // known from the open-time pass: no file is begun
    n_ = input_.NumAcros();
    if (arrays_.StatMean.size() != static_cast<std::size_t>(n_) + 1) size_arrays(arrays_, n_);
    sums_.assign(static_cast<std::size_t>(n_) + 1, VariableSums{});
    RequireColumn(s_.RangePos, n_, "The range variable");
    RequireColumn(s_.AnglePos, n_, "The angle variable");
    if (m_.mode == kCepMode) cep_factor_ = CepFactor(s_.CepPercent);
    course_.find_target_offset_columns();

    std::vector<std::string> columns;
    for (int k = 1; k <= n_; ++k) columns.push_back(input_.Acronym(k));
    if (m_.convergence_columns) {
      convergence_.find(input_, m_.lower_case_fallback);
      bivariate_ = s_.BivariateOn;
      nbdtraj_ = convergence_.lconv_present();
      if (bivariate_) {
        RequireColumn(s_.BivXPos, n_, "The bivariate X variable");
        RequireColumn(s_.BivYPos, n_, "The bivariate Y variable");
        convergence_.ask_questions(course_.pass.rt);
        columns.insert(columns.end(), {"CEPT", "CEPD", "BMEAN"});
      }
      if (nbdtraj_) columns.push_back("NBDTRAJ");
    }
    values_.assign(columns.size() + 1, 0.0);
    course_.write_header(StatFileNameOf(m_.mode), columns);
  }

  // The mean deviation needs the aim point's records a second time: kept in
  // memory as they came, up to the settings' limit; an aim point larger than
  // that is read again from the file.
  void keep(const ImpactRecord& record) {
    if (kept_.size() + static_cast<std::size_t>(n_) > s_.MeanDeviationKeptValues) {
      keeping_ = false;
      std::vector<double>().swap(kept_);
      return;
    }
    kept_.insert(kept_.end(), record.values().begin() + 1, record.values().end());
  }

  void add_absolute_deviations(const AimPoint& ap) {
    const auto count = static_cast<double>(ap.records);
    if (keeping_) {
      for (std::size_t i = 0; i < kept_.size(); i += static_cast<std::size_t>(n_)) add_deviations(&kept_[i], count);
      return;
    }
    // Read again from its first record; the scan goes on where it stands.
    const std::int64_t resume = input_.GetFilePosition();
    input_.SetFilePosition(ap.first_position);
    reread_.assign(static_cast<std::size_t>(n_) + 1, 0.0);
    for (std::int64_t r = 0; r < ap.records; ++r) {
      input_.ReadDataRecord(reread_);
      datafiles::RaiseRecordFault(input_);
      add_deviations(&reread_[1], count);
    }
    input_.SetFilePosition(resume);
  }

  // One record's values 1..N (at values[0..N-1]) against the aim point's means.
  void add_deviations(const double* values, double count) {
    for (int k = 1; k <= n_; ++k) {
      VariableSums& sum = sums_[static_cast<std::size_t>(k)];
      sum.absolute_deviations += std::abs(values[k - 1] - sum.sum / count);
    }
  }

  const WriterMember& m_;
  WriterCourse course_;
  const StatisticSettings& s_;
  StatisticArrays& arrays_;
  datafiles::clsInputTorvaTrajFile& input_;
  ConvergenceColumns convergence_;
  int n_ = 0;
  bool bivariate_ = false;
  bool nbdtraj_ = false;
  double cep_factor_ = 0;
  std::vector<VariableSums> sums_;
  std::vector<double> values_;  // the record to write, 1..columns
  std::vector<double> reread_;
  // Mean deviation: the values of the aim point's records, record after record.
  std::vector<double> kept_;
  bool keeping_ = false;
};

void write_statistics_file(int mode, const StatisticPass& pass, StatisticArrays& arrays) {
  StatisticsFileWriter(kMembers[mode - 1], pass, arrays).run();
}

}  // namespace

StatisticSettings StatisticSettingsFrom(const accuracy::RunState& s, const BivariateInputs& window2) {
  StatisticSettings settings;
  settings.StatisticIndex = s.StatisticIndex;
  settings.SweepFileName = s.SweepFileName;
  settings.RangePos = s.RangePos;
  settings.AnglePos = s.AnglePos;
  settings.CepPercent = s.CepPercent;
  settings.BivariateOn = window2.chkBiVar() == 1;
  settings.BivXPos = s.BivXPos;
  settings.BivYPos = s.BivYPos;
  return settings;
}

StatisticArrays RunStatistic(const StatisticPass& pass) {
  StatisticArrays arrays;
  size_arrays(arrays, pass.state.input_file(pass.rt).NumAcros());
  switch (pass.settings.StatisticIndex) {
    case 1:
      WriteMeanFile(pass, arrays);
      break;
    case 2:
      WriteVarianceFile(pass, arrays);
      break;
    case 3:
      WriteStdDevFile(pass, arrays);
      break;
    case 4:
      WriteMeanDevFile(pass, arrays);
      break;
    case 5:
      WriteRmsFile(pass, arrays);
      break;
    case 6:
      WriteRssFile(pass, arrays);
      break;
    case 7:
      WriteCepFile(pass, arrays);
      break;
    case 8:
      WriteBivariateFile(pass);
      break;
    default:
      break;
  }
  return arrays;
}

StatisticArrays RunStatistic(accuracy::RunState& state, const BivariateInputs& window2, platform::ProgressSink& progress,
                             platform::Runtime rt) {
  return RunStatistic(StatisticPass{StatisticSettingsFrom(state, window2), state, progress, rt});
}

void WriteMeanFile(const StatisticPass& pass, StatisticArrays& arrays) { write_statistics_file(1, pass, arrays); }
void WriteVarianceFile(const StatisticPass& pass, StatisticArrays& arrays) { write_statistics_file(2, pass, arrays); }
void WriteStdDevFile(const StatisticPass& pass, StatisticArrays& arrays) { write_statistics_file(3, pass, arrays); }
void WriteMeanDevFile(const StatisticPass& pass, StatisticArrays& arrays) { write_statistics_file(4, pass, arrays); }
void WriteRmsFile(const StatisticPass& pass, StatisticArrays& arrays) { write_statistics_file(5, pass, arrays); }
void WriteRssFile(const StatisticPass& pass, StatisticArrays& arrays) { write_statistics_file(6, pass, arrays); }
void WriteCepFile(const StatisticPass& pass, StatisticArrays& arrays) { write_statistics_file(7, pass, arrays); }

}  // namespace statistics
