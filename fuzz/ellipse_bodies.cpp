// Bodies of ellipse's readers. Each runs the program's own road, from the
// log's load to ELLIPSE.plm, with one of its inputs taken from the fuzzer:
// ELLIPSE.LOG, the icon file it names, or DA.ASC. The icon file is also
// listed as the window's "Icon File..." lists it.
#include <string>

#include "ellipse/ellipse_context.h"
#include "ellipse/icons.h"
#include "ellipse/run_flow.h"
#include "fuzz/body_support.h"
#include "fuzz/fuzz_target.h"
#include "platform/file_table.h"
#include "platform/settings_store.h"

namespace fuzz {

namespace {

constexpr const char* kLog =
    "\"ELLIPSE2\",\"2026-12-12\",\"12:00:00\"\r\n\"VESK.ASC\"\r\n\"HEAD.ASC\"\r\n\"RANG\"\r\n\"ANG\"\r\n"
    "\"XIMPM\"\r\n\"XIMPS\"\r\n\"YIMPM\"\r\n\"YIMPS\"\r\n\"RHOXY\"\r\n\"NPTS\"\r\n\"50\"\r\n\"DAP=1\"\r\n"
    "\"IMPACT=0\"\r\n\"TRAJECTORY=0\"\r\n\"Polar=True\"\r\n\"icons.icn\"\r\n1\r\n2.5\r\n1\r\n0\r\n0\r\n";
constexpr const char* kVesk =
    "1Error statistics of three aim points\r\n 0   0   8 \r\n"
    "RANG            ANG             XIMPM           XIMPS           YIMPM           \r\n"
    "YIMPS           RHOXY           NPTS            \r\n"
    "   20000.0000000     -10.0000000      10.0000000      60.0000000       5.0000000\r\n"
    "      35.0000000       0.1000000      25.0000000\r\n"
    "   20000.0000000       0.0000000      10.0000000      60.0000000       0.0000000\r\n"
    "      35.0000000       0.2000000      25.0000000\r\n"
    "   25000.0000000      10.0000000     -10.0000000      80.0000000      -5.0000000\r\n"
    "      45.0000000      -0.3000000      25.0000000\r\n";
constexpr const char* kHead = "HEAD.ASC\r\n*\r\n            RANG         FT Range\r\n";
constexpr const char* kIcons = " 1 Cross 2\r\nC1 FT\r\n 0 0 1 1\r\n 1 0 0 1\r\n 2 Star 0\r\nC2 FT\r\n";
constexpr const char* kDa =
    "IMPACT title\r\n  3   13   7 \r\nImpact Conditions and Univariate Statistics for 50% Confidence\r\n"
    "Bivariate Statistics for 50% Confidence\r\n\"RANG\" \"ANG\"\r\n\"CEP\" \"DH\"\r\n 1000  0\r\n";

enum class Fuzzed { Log, Icons, Da };

void run(std::string_view input, Fuzzed fuzzed) {
  Scratch scratch;
  scratch.write("ELLIPSE.LOG", fuzzed == Fuzzed::Log ? input : kLog);
  scratch.write("icons.icn", fuzzed == Fuzzed::Icons ? input : kIcons);
  scratch.write("DA.ASC", fuzzed == Fuzzed::Da ? input : kDa);
  scratch.write("VESK.ASC", kVesk);
  scratch.write("HEAD.ASC", kHead);
  AnsweringUi ui("ELLIPSE");
  platform::FileTable files;
  platform::SettingsStore settings(scratch.path(""));
  ellipse::EllipseContext ctx(ui, files, settings, scratch.path(""));
  ctx.now = [] { return std::pair<std::string, std::string>("2026-12-12", "12:00:00"); };
  ctx.state.WorkingDirectory = scratch.path("");
  Refusable([&] {
    if (fuzzed == Fuzzed::Icons) {
      ctx.form.SetText("lblIcnFName1", scratch.path("icons.icn"));
      ellipse::ListIcons(ctx, 1);
      for (int k = 0; k < 3; ++k) ellipse::ChooseIcon(ctx, 1, k);
    }
    ellipse::StartUp(ctx, scratch.path("ELLIPSE.LOG"));
    ellipse::ContinuePlot(ctx, "ELLIPSE - Continue");
  });
  ctx.ReleaseInputTrajFile();
  files.close_all();
}

}  // namespace

void EllipseLog(std::string_view input) { run(input, Fuzzed::Log); }
void IconFile(std::string_view input) { run(input, Fuzzed::Icons); }
void DaAsc(std::string_view input) { run(input, Fuzzed::Da); }

}  // namespace fuzz
