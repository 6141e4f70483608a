// The control files sweep writes for TABLOR, DUVO, contour and ellipse,
// compared byte for byte.
#include <functional>

#include "stage_support.h"
#include "sweep/control_files.h"
#include "tests/platform/expect_run_error.h"

namespace {

using sweep_test::StageFolder;

class ControlFiles : public StageFolder {};

TEST_F(ControlFiles, TablorLogKeepsCaptionBlanksAndNullHeader) {
  sweep::WriteTablorLog(files, {"C:\\Runs\\", "Null", " RANG ", "ANG"}, "TORVAIMP", "C:\\Runs\\impact.asc");
  EXPECT_EQ(text("Tablor.LOG"),
            "\"TABLOR\"\r\n\"Null\"\r\n\"C:\\Runs\\impact.asc\"\r\n\"11\"\r\n\"0\"\r\n\"99999.99\"\r\n\"0\"\r\n2\r\n"
            "\"SBEL1   \",\"Default\"\r\n\"SBEL2   \",\"Default\"\r\n\"TORVAIMP\"\r\n\" RANG \"\r\n\"ANG\"\r\n");
}

TEST_F(ControlFiles, TablorLogOfDuvoUsesTheMNamesAndAHeaderInTheWorkingDirectory) {
  sweep::WriteTablorLog(files, {"/runs/", "HEAD.ASC", "RANG", "ANG"}, "DUVO", "DUVO.asc");
  EXPECT_EQ(text("Tablor.LOG"),
            "\"TABLOR\"\r\n\"/runs/HEAD.ASC\"\r\n\"DUVO.asc\"\r\n\"11\"\r\n\"0\"\r\n\"99999.99\"\r\n\"0\"\r\n2\r\n"
            "\"SBEL1M   \",\"Default\"\r\n\"SBEL2M   \",\"Default\"\r\n\"DUVO\"\r\n\"RANG\"\r\n\"ANG\"\r\n");
}

TEST_F(ControlFiles, TablorLogTagCaseMatters) {
  sweep::WriteTablorLog(files, {"/runs/", "NULL", "RANG", "ANG"}, "duvo", "Traj.ASC");
  const std::string log = text("Tablor.LOG");
  EXPECT_NE(log.find("\"NULL\"\r\n"), std::string::npos);
  EXPECT_NE(log.find("\"SBEL1   \",\"Default\""), std::string::npos);
}

TEST_F(ControlFiles, DuvoLogTrimsTheAcronyms) {
  sweep::WriteDuvoLog(files, {"/runs/", "  RANG ", " ANG"}, "TORVATT", "Traj.ASC");
  EXPECT_EQ(text("DUVO.Log"),
            "\"/runs/Traj.ASC\"\r\n\"TORVATT\"\r\n\"SBEL1\"\r\n\"SBEL2\"\r\n\"RANG\"\r\n\"ANG\"\r\n");
}

TEST_F(ControlFiles, ContourLogPolarDeterministic) {
  sweep::WriteContourLog(files, {"/runs/", "None", "RANG", "ANG", true}, 1, "impact.asc", "Deterministic", false);
  EXPECT_EQ(text("CONTOUR.LOG"),
            "\"KOLT\"\r\n\"/runs/impact.asc\"\r\n\"None\"\r\n\"F\"\r\n"
            "\"RANG\",\"ANG\",\"DPT     \",\"TRCOND  \"\r\n1\r\n-99999.99,99999.99\r\n-99999.99,99999.99\r\n"
            "1000\r\n1\r\n\"RADIANS\"\r\n0\r\n\"Deterministic\"\r\n");
}

TEST_F(ControlFiles, ContourLogNotPolarHasNoAngleUnitLineAndLowerCaseTrcond) {
  sweep::WriteContourLog(files, {"/runs/", "HEAD.ASC", "X", "Y", false}, 0, "SWEEP.MEA", "MonteCarlo", true);
  EXPECT_EQ(text("CONTOUR.LOG"),
            "\"KOLT\"\r\n\"/runs/SWEEP.MEA\"\r\n\"/runs/HEAD.ASC\"\r\n\"F\"\r\n"
            "\"X\",\"Y\",\"DPT     \",\"trcond  \"\r\n1\r\n-99999.99,99999.99\r\n-99999.99,99999.99\r\n"
            "1000\r\n0\r\n0\r\n\"MonteCarlo\"\r\n");
}

TEST_F(ControlFiles, ContourLogDegrees) {
  sweep::WriteContourLog(files, {"/runs/", "none", "RANG", "ANG", false}, 1, "a.asc", "Deterministic", false);
  EXPECT_NE(text("CONTOUR.LOG").find("1\r\n\"DEGREES\"\r\n0\r\n"), std::string::npos);
}

sweep::EllipseLogSettings ellipse_settings() {
  sweep::EllipseLogSettings s;
  s.WorkingDirectory = "/runs/";
  s.Range = "RANG";
  s.Azimuth = "ANG";
  s.XTrace = " SBEL1 ";
  s.YTrace = "SBEL2";
  s.Date = "12/12/26";
  s.Time = "11:50";
  return s;
}

// Ellipse's control file goes where the caller says (the run's own
// folder), never into the working directory, where it would take the place
// of the user's ELLIPSE.LOG.
TEST_F(ControlFiles, EllipseLogErrorEllipsesGoesWhereTheRunSays) {
  const std::string run_folder = temp.make_folder("run");
  temp.write("ELLIPSE.LOG", "the user's\r\n");
  sweep::EllipseLogSettings s = ellipse_settings();
  s.chkTorFileImp = true;
  s.chkTorFileTT = true;
  s.chkTrajTraces = true;
  sweep::WriteEllipseLog(files, run_folder + "/Ellipse.LOG", s);
  EXPECT_EQ(text("run/Ellipse.LOG"),
            "\"Ellipse2\",\"12/12/26\",\"11:50\"\r\n\"/runs/VESK.ASC\"\r\n\"\"\r\n\"RANG\"\r\n\"ANG\"\r\n"
            "\"SBEL1M\"\r\n\"SBEL1S\"\r\n\"SBEL2M\"\r\n\"SBEL2S\"\r\n\"RHOXY   \"\r\n\"NPTS    \"\r\n\"50\"\r\n"
            "\"DAP=0\"\r\n\"Impact=1\"\r\n\"Trajectory=3\"\r\n\"Polar=True\"\r\n");
  EXPECT_EQ(text("ELLIPSE.LOG"), "the user's\r\n");
}

struct TrajectoryCase {
  const char* name;
  bool da, tor_tt, traces, da_impacts;
  const char* impact;
  const char* trajectory;
};

class EllipseKeys : public StageFolder, public ::testing::WithParamInterface<TrajectoryCase> {};

TEST_P(EllipseKeys, ImpactAndTrajectoryKeys) {
  const TrajectoryCase& c = GetParam();
  sweep::EllipseLogSettings s = ellipse_settings();
  s.DAFlag = c.da;
  s.DAImpactFlag = c.da_impacts;
  s.chkTorFileTT = c.tor_tt;
  s.chkTrajTraces = c.traces;
  s.PolarFlag = false;
  s.HeaderFile = "HEAD.ASC";
  sweep::WriteEllipseLog(files, "Ellipse.LOG", s);
  const std::string log = text("Ellipse.LOG");
  EXPECT_NE(log.find("\"/runs/HEAD.ASC\"\r\n"), std::string::npos);
  EXPECT_NE(log.find(std::string("\"") + c.impact + "\"\r\n\"" + c.trajectory + "\"\r\n\"Polar=False\"\r\n"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find(c.da ? "\"RHOXY   \"\r\n\"\"\r\n\"50\"\r\n\"DAP=1\"" : "\"NPTS    \"\r\n\"50\"\r\n\"DAP=0\""),
            std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, EllipseKeys,
    ::testing::Values(TrajectoryCase{"ErrorNeither", false, false, false, false, "Impact=0", "Trajectory=0"},
                      TrajectoryCase{"ErrorTableOnly", false, true, false, false, "Impact=0", "Trajectory=1"},
                      TrajectoryCase{"ErrorTracesOnly", false, false, true, false, "Impact=0", "Trajectory=2"},
                      TrajectoryCase{"DaImpactsTraces", true, true, true, true, "Impact=2", "Trajectory=2"},
                      TrajectoryCase{"DaNothing", true, true, false, false, "Impact=0", "Trajectory=0"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ControlWriter {
  const char* name;  // the file it writes
  std::function<void(platform::FileTable&)> write;
};

class ControlWriters : public StageFolder, public ::testing::WithParamInterface<ControlWriter> {};

TEST_P(ControlWriters, AFileThatCannotBeCreatedIsAnErrorForTheCaller) {
  temp.make_folder(GetParam().name);  // a folder in the file's place
  EXPECT_EQ(platform_test::run_error_of([&] { GetParam().write(files); }), 75);
  EXPECT_EQ(files.open_count(), 0u);
}

// Guards the abort of sweep (an exception out of a destructor) when a
// control file met a full disk at its last flush: the error goes to the
// stage, and no cut control file is left for a program to read.
TEST_P(ControlWriters, DiskFullAtTheLastFlushIsAnErrorAndLeavesNoCutFile) {
  files.fail_writes({GetParam().name, 10});
  EXPECT_EQ(platform_test::run_error_of([&] { GetParam().write(files); }), 61);
  EXPECT_EQ(files.open_count(), 0u);
  EXPECT_EQ(text(GetParam().name), "<missing>");
}

INSTANTIATE_TEST_SUITE_P(
    Each, ControlWriters,
    ::testing::Values(
        ControlWriter{"Tablor.LOG",
                      [](platform::FileTable& f) {
                        sweep::WriteTablorLog(f, {"/runs/", "Null", "RANG", "ANG"}, "TORVAIMP", "impact.asc");
                      }},
        ControlWriter{"DUVO.Log",
                      [](platform::FileTable& f) { sweep::WriteDuvoLog(f, {"/runs/", "RANG", "ANG"}, "TORVATT", "Traj.ASC"); }},
        ControlWriter{"CONTOUR.LOG",
                      [](platform::FileTable& f) {
                        sweep::WriteContourLog(f, {"/runs/", "None", "RANG", "ANG", true}, 1, "SWEEP.MEA", "MonteCarlo",
                                               false);
                      }},
        ControlWriter{"Ellipse.LOG",
                      [](platform::FileTable& f) { sweep::WriteEllipseLog(f, "Ellipse.LOG", ellipse_settings()); }}),
    [](const auto& info) {
      std::string name = info.param.name;
      name.erase(name.find('.'), 1);
      return name;
    });

TEST_F(ControlFiles, HeaderEntryIsRelativeToTheWorkingDirectory) {
  temp.write("data/HEAD.ASC", "x");
  temp.write("hdr/head.asc", "x");
  EXPECT_EQ(sweep::HeaderFileEntry(temp.path("data") + "/", temp.path("data/HEAD.ASC")), "HEAD.ASC");
  EXPECT_EQ(sweep::HeaderFileEntry(temp.path("data") + "/", temp.path("hdr/head.asc")), "../hdr/head.asc");
}

}  // namespace
