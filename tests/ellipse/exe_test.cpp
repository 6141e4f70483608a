// The real ellipse program driven end to end by UI scripts, headless.
#include <algorithm>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "drawing/drawing_reader.h"
#include "drawing_programs/end_marker.h"
#include "platform/file_table.h"
#include "platform/opened_file.h"
#include "tests/platform/temporaries_in.h"
#include "tests/ellipse/ellipse_fixture.h"
#include "tests/support/marker_places.h"
#include "tests/support/program_run.h"
#include "tests/support/qt_test_app.h"
#include "tests/support/unopened_logs.h"

namespace {

using Outcome = testing_qt::ProgramOutcome;

class EllipseExe : public ellipse_test::EllipseFixture {
 protected:
  EllipseExe() {
    testing_qt::app();
    std::filesystem::create_directories(temp.path() / "data");
    std::filesystem::create_directories(temp.path() / "start");
    vesk = write("data/VESK.ASC", ellipse_test::vesk_text({{1000, 0, 10, 100, -5, 50, 0, 20},
                                                           {1500, 10, 0, 40, 0, 20, 0.5, 20}}));
  }

  // `signal_at`: when given, SIGTERM comes once that file exists.
  Outcome run(const std::string& script, const std::vector<std::string>& arguments = {},
              const std::string& signal_at = {}) {
    testing_qt::ProgramRun run{ELLIPSE_EXE, arguments, path("start"), path("settings"), {}};
    run.scripts["ELLIPSE_UI_SCRIPT"] = write("script.txt", script);
    if (!signal_at.empty()) {
      run.signal = SIGTERM;
      run.signal_at = signal_at;
    }
    run.environment = environment;
    return testing_qt::run_program(run);
  }

  // The log sweep writes for an error-ellipse run of VESK.ASC.
  std::string write_log() {
    return write("data/Ellipse.LOG", "\"Ellipse2\",\"12/12/2026\",\"11:50:48\"\r\n\"" + vesk +
                                          "\"\r\n\"\"\r\n\"RANG\"\r\n\"ANG\"\r\n\"XTRM\"\r\n\"XTRS\"\r\n"
                                          "\"YTRM\"\r\n\"YTRS\"\r\n\"RHOXY   \"\r\n\"NPTS    \"\r\n"
                                          "\"50\"\r\n\"DAP=0\"\r\n\"Impact=0\"\r\n\"Trajectory=0\"\r\n"
                                          "\"Polar=False\"\r\n");
  }

  std::string vesk;
  std::map<std::string, std::string> environment;  // for ellipse, besides its script
};

TEST_F(EllipseExe, ALogOnTheCommandLineAndContinueWriteTheDrawing) {
  const std::string log = write_log();
  const Outcome r = run(
      "wait frmElip\n"
      "expect txtRange RANG\n"
      "expect txtNum NPTS\n"
      "expect StatusPanel2 " + log + "\n"
      "click cmdContinue\n"
      "input feet\n",
      {log});
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string plm = ellipse_test::read_bytes(path("start/ELLIPSE.plm"));
  EXPECT_EQ(plm.substr(0, 6), "Auto\r\n");  // the title label's designed text: no data-file dialog ran
  EXPECT_NE(plm.find("1 tic = 20 feet\r\n"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(path("start/ELLIPSE.tmp")));
  EXPECT_FALSE(std::filesystem::exists(path("start/SWEEP.END")));
}

TEST_F(EllipseExe, ADataFilePickedInTheWindowAndContinueWriteTheDrawing) {
  const Outcome r = run(
      "wait frmElip\n"
      "click mnuEllip\n"
      "open " + vesk + "\n"
      "expect txtYSig YTRS\n"
      "type txtEllip 95\n"
      "click cmdContinue\n"
      "input meters\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(std::filesystem::exists(path("data/ELLIPSE.plm"))) << r.err;
}

TEST_F(EllipseExe, TheExampleLogDrawsTheNineExampleAimPoints) {
  const std::string examples = std::getenv("SWEEP_EXAMPLES") ? std::getenv("SWEEP_EXAMPLES") : "examples";
  for (const char* name : {"VESK.ASC", "ELLIPSE.LOG", "HEAD.ASC"}) {
    std::filesystem::copy_file(examples + "/" + name, path(std::string("start/") + name),
                               std::filesystem::copy_options::overwrite_existing);
  }
  const Outcome r = run(
      "wait frmElip\n"
      "expect txtXSig XIMPS\n"
      "click cmdContinue\n"
      "input feet\n",
      {"ELLIPSE.LOG"});
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string plm = ellipse_test::read_bytes(path("start/ELLIPSE.plm"));
  std::size_t ellipses = 0;
  for (std::size_t at = plm.find("   20   16    127 "); at != std::string::npos; at = plm.find("   20   16    127 ", at + 1))
    ++ellipses;
  EXPECT_EQ(ellipses, 9u);
}

// A drawing holds 699 rows. The axes of this file's frame take 10 of them,
// so 688 aim points and the scale legend fill the rest; with 689 the legend
// finds the table full, with 690 the last aim point and the legend do.
struct AimPointCount {
  const char* name;
  int aim_points;
  const char* said;      // the box and the standard error's line; "" for none
  const char* box_line;  // the script's line after the units, if any
  std::size_t drawn;     // ellipses
};

class EllipseExeAimPoints : public EllipseExe, public ::testing::WithParamInterface<AimPointCount> {};

std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Fault guarded: the ellipses that found the drawing full were left out
// without a word, the run ending as if every aim point had been drawn. Now
// the box and, where no one reads it, the standard error say how many were
// drawn of how many and why, and that the legend was left out; the run ends
// as before.
// Fault guarded too: the box ended with status 3 and no drawing every script
// that had no line for it, and so every script run on a larger input than it
// was written for. The box comes only for some inputs: a script needs no
// line for it, and a box line answers it where it comes. Its standard
// error's line comes once either way.
TEST_P(EllipseExeAimPoints, ADrawingThatCannotHoldEveryEllipseSaysSo) {
  const AimPointCount& c = GetParam();
  std::vector<ellipse_test::VeskRow> rows;
  for (int i = 0; i < c.aim_points; ++i) rows.push_back({1000.0 + i, 0, 0, 10, 0, 10, 0, 1});
  write("data/VESK.ASC", ellipse_test::vesk_text(rows));
  const std::string said = c.said;
  const Outcome r = run("wait frmElip\nclick cmdContinue\ninput feet\n" + std::string(c.box_line), {write_log()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err.find("UI script"), std::string::npos) << r.err;
  if (said.empty()) {
    EXPECT_EQ(r.err.find("were drawn"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("was not drawn"), std::string::npos) << r.err;
  } else {
    EXPECT_EQ(occurrences(r.err, "ELLIPSE: " + said + "\n"), 1u) << r.err;
    EXPECT_EQ(occurrences(r.err, said), 1u) << r.err;
  }
  const std::string plm = ellipse_test::read_bytes(path("start/ELLIPSE.plm"));
  EXPECT_EQ(occurrences(plm, "   20   16    127 "), c.drawn);
  EXPECT_EQ(plm.find("1 tic = ") != std::string::npos, said.empty()) << "the scale legend";
  EXPECT_FALSE(std::filesystem::exists(path("start/ELLIPSE.tmp")));
  EXPECT_FALSE(std::filesystem::exists(path("start/SWEEP.END")));
}

constexpr const char* kLegendLeftOut =
    "The scale legend was not drawn: a drawing holds at most 699 rows (axes, icons, ellipses and the legend), and "
    "the ellipses of all 689 aim points filled it.";
constexpr const char* kOneLeftOut =
    "689 of the 690 aim points were drawn, and no scale legend: a drawing holds at most 699 rows (axes, icons, "
    "ellipses and the legend), and it was full before the others.";

INSTANTIATE_TEST_SUITE_P(
    Drawings, EllipseExeAimPoints,
    ::testing::Values(
        AimPointCount{"EverythingFits", 688, "", "", 688},
        AimPointCount{"TheLegendIsLeftOut", 689, kLegendLeftOut, "", 689},
        AimPointCount{"TheLegendIsLeftOutAndTheBoxAnswered", 689, kLegendLeftOut,
                      "box OK The scale legend was not drawn\n", 689},
        AimPointCount{"OneIsLeftOut", 690, kOneLeftOut, "", 689},
        AimPointCount{"OneIsLeftOutAndTheBoxAnswered", 690, kOneLeftOut, "box OK aim points were drawn\n", 689},
        AimPointCount{"OneIsLeftOutAndTheBoxAnsweredWhole", 690, kOneLeftOut,
                      "expect-box 689 of the 690 aim points were drawn, and no scale legend\nexit\n", 689},
        // A wider frame, whose axes take more rows.
        AimPointCount{"AThousand", 1000,
                      "687 of the 1000 aim points were drawn, and no scale legend: a drawing holds at most 699 rows "
                      "(axes, icons, ellipses and the legend), and it was full before the others.",
                      "exit\n", 687}),
    [](const ::testing::TestParamInfo<AimPointCount>& info) { return std::string(info.param.name); });

// An ellipse of a drawing: its centre (its segment's point) and its width.
struct DrawnEllipse {
  double cx = 0, cy = 0, width = 0;
};

std::vector<DrawnEllipse> drawn_ellipses(const std::string& plm) {
  platform::FileTable files;
  platform::OpenedFile in(files, plm, platform::OpenMode::Input);
  drawing::DrawingReader reader(in.file(), plm);
  reader.ReadHeader();
  std::vector<DrawnEllipse> ellipses;
  while (!reader.AtEnd()) {
    const drawing::Segment s = reader.ReadSegment();
    const long type = std::lround(s.record.type);
    if (type == 7 || type == 30 || type == 31) continue;  // texts: no points
    const std::vector<drawing::Point> points = reader.SegmentPoints(s);
    if (type != 20 || points.size() <= 20) continue;  // the axes' lines
    const auto [left, right] = std::minmax_element(points.begin(), points.end(),
                                                   [](const auto& a, const auto& b) { return a.x < b.x; });
    ellipses.push_back({s.record.px, s.record.py, right->x - left->x});
  }
  return ellipses;
}

// One click on a toggle of slot 1, what it then shows, and what that makes
// of the ellipses of VESK.ASC (aim points 1000 and 1500, the first with the
// means 10 and -5, the second with none) against the drawing without it.
struct ToggleClick {
  const char* name;
  const char* control;
  const char* shows;
  void (*expect)(const std::vector<DrawnEllipse>& plain, const std::vector<DrawnEllipse>& switched);
};

class EllipseExeToggle : public EllipseExe, public ::testing::WithParamInterface<ToggleClick> {};

// Fault guarded: the slot's flags started at 0 while its toggles showed "Y",
// "N" and "Mean", so that the first click changed nothing that showed and a
// script's `click txtcen1` left "Mean" and the ellipses at their mean
// points, a centre other than the one reported as played. One click
// switches the toggle and the drawing with it.
TEST_P(EllipseExeToggle, OneClickSwitchesIt) {
  const ToggleClick& c = GetParam();
  const std::string log = write_log();
  const std::string plm = path("start/ELLIPSE.plm");
  const Outcome plain_run = run("wait frmElip\nclick cmdContinue\ninput feet\n", {log});
  ASSERT_EQ(plain_run.status, 0) << plain_run.err;
  const std::vector<DrawnEllipse> plain = drawn_ellipses(plm);
  std::filesystem::remove(plm);
  const Outcome r = run("wait frmElip\nclick " + std::string(c.control) + "\nexpect " + c.control + " " + c.shows +
                            "\nclick cmdContinue\ninput feet\n",
                        {log});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<DrawnEllipse> switched = drawn_ellipses(plm);
  ASSERT_EQ(plain.size(), 2u);
  ASSERT_EQ(switched.size(), 2u);
  c.expect(plain, switched);
}

INSTANTIATE_TEST_SUITE_P(
    Slot1, EllipseExeToggle,
    ::testing::Values(
        ToggleClick{"CentreAtTheAimPoint", "txtcen1", "Aimpoint",
                    [](const std::vector<DrawnEllipse>& plain, const std::vector<DrawnEllipse>& switched) {
                      EXPECT_NEAR(plain[0].cx, 1010, 0.01) << "at the mean point";
                      for (std::size_t k = 0; k < 2; ++k) {
                        EXPECT_NEAR(switched[k].cx, 1000 + 500.0 * static_cast<double>(k), 0.01) << k;
                        EXPECT_NEAR(std::abs(switched[k].cy), 10.0 * static_cast<double>(k), 0.01) << k;
                        EXPECT_NEAR(switched[k].width, plain[k].width, 1e-9) << k;
                      }
                    }},
        ToggleClick{"AxesNotFromTheSigmas", "txtIcSig1", "N",
                    [](const std::vector<DrawnEllipse>& plain, const std::vector<DrawnEllipse>& switched) {
                      for (std::size_t k = 0; k < 2; ++k) {
                        EXPECT_GT(plain[k].width, 20) << k;
                        EXPECT_LT(switched[k].width, 2) << k;
                        EXPECT_NEAR(switched[k].cx, plain[k].cx, 1e-9) << k;
                      }
                    }},
        // Without an icon the turn changes no ellipse.
        ToggleClick{"IconTurned", "txticAng1", "Y",
                    [](const std::vector<DrawnEllipse>& plain, const std::vector<DrawnEllipse>& switched) {
                      for (std::size_t k = 0; k < 2; ++k) {
                        EXPECT_EQ(switched[k].cx, plain[k].cx) << k;
                        EXPECT_EQ(switched[k].cy, plain[k].cy) << k;
                        EXPECT_EQ(switched[k].width, plain[k].width) << k;
                      }
                    }}),
    [](const ::testing::TestParamInfo<ToggleClick>& info) { return std::string(info.param.name); });

class EllipseExeUnopenedLog : public EllipseExe, public ::testing::WithParamInterface<testing_qt::UnopenedLog> {};

// Fault guarded: "Path not found" without the path, which left the person
// to guess which log was meant. The box keeps its number and text and names
// the log, its folder and the system's reason; the window waits as before.
TEST_P(EllipseExeUnopenedLog, TheErrorBoxNamesTheLog) {
  const testing_qt::UnopenedLog& c = GetParam();
  const std::string log = testing_qt::make_unopened_log(temp.path(), c, "ELLIPSE.LOG");
  const Outcome r = run("wait frmElip\nbox OK ILOGFLG\nbox OK Error # " + std::to_string(c.number) +
                            " was generated by ELLIPSE\\n" + c.description + "\\n" +
                            testing_qt::unopened_log_line(log, c) + "\nexit\n",
                        {log});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(std::filesystem::exists(path("start/SWEEP.END")));
}

INSTANTIATE_TEST_SUITE_P(Logs, EllipseExeUnopenedLog, ::testing::ValuesIn(testing_qt::kUnopenedLogs),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EllipseExe, ExitLeavesSweepEnd) {
  const Outcome r = run("wait frmElip\nclick mnuExit\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(std::filesystem::exists(path("start/SWEEP.END")));
}

// Ends the user chose are normal ends for sweep: status 0, the marker only after Exit.
struct UserEnd {
  const char* name;
  const char* script;
  bool marker;
};

class EllipseExeUserEnds : public EllipseExe, public ::testing::WithParamInterface<UserEnd> {};

TEST_P(EllipseExeUserEnds, EndWithStatusZero) {
  const Outcome r = run(GetParam().script);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(std::filesystem::exists(path("start/SWEEP.END")), GetParam().marker);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, EllipseExeUserEnds,
    ::testing::Values(UserEnd{"ClosingTheWindow", "wait frmElip\nexit\n", false},
                      UserEnd{"CancelledDialogsThenExit",
                              "wait frmElip\nclick mnuEllip\ncancel\nclick mnuLog\ncancel\nclick mnuExit\n", true}),
    [](const ::testing::TestParamInfo<UserEnd>& info) { return std::string(info.param.name); });

class EllipseExeMarkerAt : public EllipseExe, public ::testing::WithParamInterface<testing_qt::MarkerPlace> {};

// Fault guarded: File > Exit replaced whatever SWEEP_END_MARKER named with an
// empty file (a person's notes emptied, through a link too), and where it
// could make none (the folder gone) it said nothing: the person's Exit
// became sweep's "There is a problem with Ellipse". Now nothing there
// changes, the box says why, and ellipse ends as Exit asks.
TEST_P(EllipseExeMarkerAt, ExitLeavesWhatIsThereAndSaysWhy) {
  std::filesystem::create_directories(path("places"));
  testing_qt::make_marker_places(path("places"));
  environment[drawing_programs::kEndMarkerVariable] = path("places/" + std::string(GetParam().path));
  const Outcome r =
      run("wait frmElip\nclick mnuExit\nbox OK " + testing_qt::marker_place_line(path("places"), GetParam()) + "\n");
  EXPECT_EQ(r.status, 0) << r.err;
  testing_qt::expect_marker_places_as_made(path("places"));
  EXPECT_FALSE(std::filesystem::exists(path("start/SWEEP.END")));
}

INSTANTIATE_TEST_SUITE_P(Places, EllipseExeMarkerAt, ::testing::ValuesIn(testing_qt::kMarkerPlaces),
                         [](const auto& info) { return std::string(info.param.name); });

using platform_test::temporaries_in;

// A stop signal while ellipse waits in its event loop, its window shown
// after a log was saved, ends the run as a failed run: status 128 + 15, no
// temporary left, the previous run's SWEEP.END whole and none of its own
// (sweep would take it for an Exit).
TEST_F(EllipseExe, ASignalWhileTheWindowWaitsEndsWithTheSignalsStatusAndLeavesThePreviousFilesWhole) {
  const std::string previous = "the previous run's SWEEP.END\r\n";
  write("start/SWEEP.END", previous);
  const std::string saved = path("data/saved.log");
  const Outcome r = run("wait frmElip\nclick mnuSaveAs\nsave " + saved + "\ntimeout 100\nwait frmNeverShown\n",
                        {write_log()}, saved);
  EXPECT_EQ(r.status, 128 + SIGTERM) << r.err;
  EXPECT_EQ(ellipse_test::read_bytes(path("start/SWEEP.END")), previous);
  EXPECT_FALSE(std::filesystem::exists(path("data/SWEEP.END")));
  for (const char* folder : {"start", "data"}) EXPECT_EQ(temporaries_in(path(folder)), std::set<std::string>{});
}

}  // namespace
