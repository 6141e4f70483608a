#include "statistics/bivariate_file.h"

#include "datafiles/torva_traj_file.h"
#include "platform/ui_service.h"
#include "statistics/convergence_columns.h"
#include "statistics/statistic_mode.h"
#include "statistics/statistics_file.h"
#include "statistics/writer_course.h"

namespace statistics {

namespace {

class BivariateFileWriter : public AimPointVisitor {
 public:
  explicit BivariateFileWriter(const StatisticPass& pass)
      : course_(pass, StatExtensionOf(kBivariateMode), true, platform::mb::kInformation),
        s_(pass.settings),
        input_(course_.input),
        convergence_(pass.settings.BivXPos, pass.settings.BivYPos) {}

  void run() {
    input_.CloseFile();
    input_.OpenFile(s_.SweepFileName, true);
    course_.run(RecordRead::DataRecord, *this, [this] { prepare(); });
  }

  void begin(const AimPoint& ap, const ImpactRecord& record) override {
    course_.begin_aim_point(ap, record);
    convergence_.begin(record);
  }

  void add(const ImpactRecord& record) override { convergence_.add(record); }

  void finish(const AimPoint& ap) override {
    const accuracy::CepValues cep = convergence_.finish(ap.range, ap.angle, ap.records, s_.CepPercent, course_.pass.rt);
    values_[1] = ap.range;
    values_[2] = ap.angle;
    values_[3] = cep.CEPT;
    values_[4] = cep.CEPD;
    values_[5] = cep.BMEAN;
    values_[6] = 0;  // TRCOND
    if (convergence_.lconv_present()) values_[7] = static_cast<double>(convergence_.invalid_count());
    WriteStatisticsRecord(course_.output, values_);
  }

 private:
  void prepare() {
    datafiles::RaiseRecordFault(input_);  // known from the open-time pass: no file is begun
    const int n = input_.NumAcros();
    RequireColumn(s_.RangePos, n, "The range variable");
    RequireColumn(s_.AnglePos, n, "The angle variable");
    RequireColumn(s_.BivXPos, n, "The bivariate X variable");
    RequireColumn(s_.BivYPos, n, "The bivariate Y variable");
    course_.find_target_offset_columns();
    convergence_.find(input_, false);
    if (s_.BivariateOn) convergence_.ask_questions(course_.pass.rt);

    std::vector<std::string> columns = {
        input_.Acronym(s_.RangePos), input_.Acronym(s_.AnglePos), "CEPT", "CEPD", "BMEAN", "TRCOND"};
    if (convergence_.lconv_present()) columns.push_back("NBDTRAJ");
    values_.assign(columns.size() + 1, 0.0);
    course_.write_header(StatFileNameOf(kBivariateMode), columns);
  }

  WriterCourse course_;
  const StatisticSettings& s_;
  datafiles::clsInputTorvaTrajFile& input_;
  ConvergenceColumns convergence_;
  std::vector<double> values_;
};

}  // namespace

void WriteBivariateFile(const StatisticPass& pass) { BivariateFileWriter(pass).run(); }

}  // namespace statistics
