// ELLIPSE.LOG: written byte for byte, read as sweep and ellipse write it,
// its refused and short forms, the key lines, the icon blocks, and the
// automatic load at start-up.
#include "ellipse/ellipse_log.h"
#include "ellipse/run_flow.h"
#include "platform/run_error.h"
#include "tests/ellipse/ellipse_fixture.h"

namespace {

using ellipse_test::VeskRow;

const std::vector<VeskRow> kRows = {{1000, 0, 10, 100, -5, 50, 0, 20}};

// One icon file with icons 1 and 2.
const char* kIconFile =
    " 1 Cross 2\r\nC1 FT\r\n0 0\r\n1 1\r\n"
    " 2 Triangle 1\r\nC2 FT\r\n0 0\r\n";

class Log : public ellipse_test::EllipseFixture {
 protected:
  Log() { vesk = write("VESK.ASC", ellipse_test::vesk_text(kRows)); }

  // Items 2 on, as sweep writes them, after the header line `first`.
  std::string sweep_log(const std::string& first, const std::string& count = "NPTS    ",
                        const std::string& tail = "\"DAP=1\"\r\n\"Impact=2\"\r\n\"Trajectory=1\"\r\n\"Polar=True\"\r\n") {
    return first + "\r\n\"" + vesk + "\"\r\n\"\"\r\n\"RANG\"\r\n\"ANG\"\r\n\"XTRM\"\r\n\"XTRS\"\r\n\"YTRM\"\r\n\"YTRS\"\r\n\"RHOXY   \"\r\n\"" +
           count + "\"\r\n\"50\"\r\n" + tail;
  }
  bool recall(const std::string& text) { return ellipse::Recall(ctx, write("TEST.LOG", text)); }

  std::string vesk;
};

TEST_F(Log, ALogAsSweepWritesItFillsTheWindow) {
  ASSERT_TRUE(recall(sweep_log("\"Ellipse2\",\"12/12/2026\",\"11:50:48\"")));
  const char* expected[] = {"", "RANG", "ANG", "XTRM", "XTRS", "YTRM", "YTRS", "RHOXY", "NPTS"};
  for (int i = 1; i <= 8; ++i) {
    EXPECT_EQ(ctx.form.Text(ellipse::kColumnBoxes[i]), expected[i]);
    EXPECT_EQ(ctx.state.AcroPos[i], i);
    EXPECT_EQ(ctx.state.AcroName[i], expected[i]);
  }
  EXPECT_EQ(ctx.form.Text("txtEllip"), "50");
  EXPECT_EQ(ctx.state.DapFlag, 1);
  EXPECT_EQ(ctx.state.ImpactFlag, 2);
  EXPECT_EQ(ctx.state.TrajectoryFlag, 1);
  EXPECT_TRUE(ctx.state.PolarFlag);
  EXPECT_EQ(ctx.form.Acronyms.size(), 8u);
  EXPECT_TRUE(ctx.form.Enabled("mnuICON1"));
  EXPECT_TRUE(ctx.form.Enabled("cmdNum"));
  EXPECT_TRUE(boxes().empty());
}

TEST_F(Log, AnEmptyCountItemDisablesTheCountColumn) {
  ctx.state.AcroPos[8] = 8;
  ASSERT_TRUE(recall(sweep_log("\"Ellipse2\"", "")));
  EXPECT_FALSE(ctx.form.Enabled("cmdNum"));
  EXPECT_FALSE(ctx.form.Enabled("txtNum"));
  EXPECT_EQ(ctx.state.AcroPos[8], 8);  // keeps its value
}

TEST_F(Log, AColumnTheFileLacksIsEmptiedWithoutAMessage) {
  ASSERT_TRUE(recall(sweep_log("\"ELLIPSE2\"", "Required")));
  EXPECT_EQ(ctx.form.Text("txtNum"), "");
  EXPECT_EQ(ctx.state.AcroPos[8], 0);
  EXPECT_TRUE(ctx.form.Enabled("cmdNum"));
  EXPECT_TRUE(boxes().empty());
}

TEST_F(Log, ALineOneWithoutEllipseIsRefusedAndChangesNothing) {
  ctx.state.DapFlag = 1;
  ctx.form.SetText("txtRange", "KEEP");
  EXPECT_FALSE(recall("\"SWEEP\",\"x\"\r\n\"VESK.ASC\"\r\n"));
  EXPECT_EQ(ctx.state.DapFlag, 0);
  EXPECT_EQ(ctx.form.Text("txtRange"), "KEEP");
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, "Error in Log File");
  EXPECT_EQ(boxes()[0].title, "Module Recall");
  EXPECT_EQ(ui.events()[0].kind, platform::UiEvent::Kind::Beep);
  EXPECT_EQ(files.open_count(), 0u);
}

TEST_F(Log, AShortLogStopsWithInputPastEndAndKeepsWhatWasRead) {
  try {
    recall("\"ellipse2\"\r\n\"" + vesk + "\"\r\n\"\"\r\n\"RANG\"\r\n");
    ADD_FAILURE() << "no error";
  } catch (const platform::RunError& e) {
    EXPECT_EQ(e.number(), 62);
  }
  EXPECT_EQ(ctx.form.Text("txtRange"), "RANG");
  EXPECT_EQ(files.open_count(), 1u);  // the data file only; the log is closed
}

TEST_F(Log, WithoutTheTwoTheNextItemIsThePolarLine) {
  ASSERT_TRUE(recall(sweep_log("\"ELLIPSE\"", "NPTS", "\"Polar=True\"\r\n")));
  EXPECT_TRUE(ctx.state.PolarFlag);
  EXPECT_EQ(ctx.state.DapFlag, 0);
}

TEST_F(Log, ALogEndingAfterTheKeyLinesKeepsThePolarSetting) {
  ctx.state.PolarFlag = true;
  ASSERT_TRUE(recall(sweep_log("\"ELLIPSE2\"", "NPTS", "\"DAP=0\"\r\n\"IMPACT=0\"\r\n\"TRAJECTORY=0\"\r\n")));
  EXPECT_TRUE(ctx.state.PolarFlag);
  EXPECT_FALSE(ctx.form.Enabled("mnuICON1"));
}

struct KeyCase {
  const char* name;
  const char* item;
  int flag;
};
const KeyCase kKeys[] = {
    {"Capitals", "DAP=1", 1},          {"Mixed", "Dap=1", 1},      {"AnyName", "X=1", 1},
    {"NoEquals", "DAP", 0},            {"HalfUp", "DAP=1.5", 2},   {"HalfToEven", "DAP=2.5", 2},
    {"Blanks", "  DAP = 3 ", 3},
};

class KeyLine : public Log, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyLine, TheValueAfterTheFirstEqualsSign) {
  const std::string tail = std::string("\"") + GetParam().item + "\"\r\n\"IMPACT=0\"\r\n\"TRAJECTORY=0\"\r\n";
  ASSERT_TRUE(recall(sweep_log("\"ELLIPSE2\"", "NPTS", tail)));
  EXPECT_EQ(ctx.state.DapFlag, GetParam().flag);
}

INSTANTIATE_TEST_SUITE_P(Cases, KeyLine, ::testing::ValuesIn(kKeys),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Log, PolarFalseAndAPolarLineWithoutEqualsGiveXY) {
  for (const char* polar : {"Polar=False", "Polar"}) {
    ctx.state.PolarFlag = true;
    const std::string tail = std::string("\"DAP=0\"\r\n\"IMPACT=0\"\r\n\"TRAJECTORY=0\"\r\n\"") + polar + "\"\r\n";
    ASSERT_TRUE(recall(sweep_log("\"ELLIPSE2\"", "NPTS", tail)));
    EXPECT_FALSE(ctx.state.PolarFlag) << polar;
  }
}

// The state and window of a run with an icon in slot 1, as the golden log holds them.
void fill_for_writing(ellipse::EllipseContext& ctx, const std::string& vesk, const std::string& icons) {
  ctx.InputTrajFile().filename(vesk);
  const char* names[] = {"", "RANG", "ANG", "XTRM", "XTRS", "YTRM", "YTRS", "RHOXY", "NPTS"};
  for (int i = 1; i <= 8; ++i) ctx.form.SetText(ellipse::kColumnBoxes[i], names[i]);
  ctx.form.SetText("txtEllip", "95");
  ctx.state.DapFlag = 1;
  ctx.state.ImpactFlag = 2;
  ctx.state.TrajectoryFlag = 0;
  ctx.state.PolarFlag = true;
  ctx.form.SetText("lblIcnFName1", icons);
  ctx.state.IconSel[1] = true;
  ctx.state.IconNum[1] = 2;
  ctx.state.IconMag[1] = 2.5;
  ctx.state.IconFlags[1] = {0, 1, 0, 0};
  ctx.state.IconSel[2] = true;  // no icon number: not written
}

TEST_F(Log, WrittenByteForByte) {
  fill_for_writing(ctx, "VESK.ASC", "icons.icn");
  ellipse::WriteLogFile(ctx, path("OUT.LOG"));
  ellipse_test::expect_golden(ellipse_test::read_bytes(path("OUT.LOG")), "written.log");
}

TEST_F(Log, ALogSavedAndReadBackRestoresTheInputs) {
  const std::string icons = write("icons.icn", kIconFile);
  fill_for_writing(ctx, vesk, icons);
  ellipse::WriteLogFile(ctx, path("OUT.LOG"));

  ellipse::EllipseContext fresh(ui, files, settings);
  ASSERT_TRUE(ellipse::Recall(fresh, path("OUT.LOG")));
  for (int i = 1; i <= 8; ++i)
    EXPECT_EQ(fresh.form.Text(ellipse::kColumnBoxes[i]), ctx.form.Text(ellipse::kColumnBoxes[i]));
  EXPECT_EQ(fresh.form.Text("txtEllip"), "95");
  EXPECT_EQ(fresh.state.DapFlag, 1);
  EXPECT_EQ(fresh.state.ImpactFlag, 2);
  EXPECT_TRUE(fresh.state.PolarFlag);
  EXPECT_EQ(fresh.state.IconNum[1], 2);
  EXPECT_EQ(fresh.state.IconMag[1], 2.5);
  EXPECT_EQ(fresh.form.Text("txticmag1"), "2.5");
  EXPECT_EQ(fresh.form.Text("txtcen1"), "Aimpoint");
  EXPECT_EQ(fresh.form.Text("txtIcSig1"), "Y");
  EXPECT_EQ(fresh.form.Text("cboIcon1"), "Triangle");
  EXPECT_EQ(fresh.form.IconList[1], (std::vector<std::string>{"Cross          ", "Triangle       "}));
  EXPECT_TRUE(fresh.state.IconSel[1]);
  EXPECT_TRUE(fresh.form.Enabled("mnuICON2"));
  fresh.ReleaseInputTrajFile();
  files.close_all();
}

TEST_F(Log, SlotsTwoAndThreeComeBackWithSlotOnesMagnification) {
  const std::string icons = write("icons.icn", kIconFile);
  const std::string block = "\"" + icons + "\"\r\n1\r\n";
  const std::string tail = "\"DAP=0\"\r\n\"IMPACT=0\"\r\n\"TRAJECTORY=0\"\r\n\"Polar=False\"\r\n" + block + "3\r\n1\r\n0\r\n1\r\n" +
                           block + "7\r\n0\r\n1\r\n0\r\n";
  ASSERT_TRUE(recall(sweep_log("\"ELLIPSE2\"", "NPTS", tail)));
  EXPECT_EQ(ctx.state.IconMag[2], 3);
  EXPECT_EQ(ctx.form.Text("txtIcSig2"), "N");
  EXPECT_EQ(ctx.form.Text("txticAng2"), "Y");
  EXPECT_TRUE(ctx.state.IconSel[2]);
  EXPECT_TRUE(ctx.form.Enabled("mnuICON3"));
}

// --- start-up -----------------------------------------------------------------------

TEST_F(Log, StartUpLoadsTheLogOfTheCommandLineAndShowsItsPath) {
  write("ELLIPSE.LOG", "not a log\r\n");
  const std::string log = write("sub.log", sweep_log("\"Ellipse2\""));
  ellipse::StartUp(ctx, log);
  EXPECT_EQ(ctx.form.StatusPanel2, log);
  EXPECT_TRUE(ctx.form.Enabled("cmdContinue"));
  EXPECT_TRUE(ctx.form.Enabled("mnuSave"));
  EXPECT_TRUE(boxes().empty());
}

TEST_F(Log, StartUpFindsEllipseLogInTheWorkingDirectory) {
  write("ellipse.log", sweep_log("\"Ellipse2\""));
  ellipse::StartUp(ctx, "");
  EXPECT_EQ(ctx.form.StatusPanel2, ctx.state.WorkingDirectory + "ELLIPSE.LOG");
  EXPECT_EQ(ctx.form.Text("txtRange"), "RANG");
}

TEST_F(Log, StartUpWithoutALogDisablesTheInputsSilently) {
  ellipse::StartUp(ctx, "");
  for (const char* c : {"fraFile", "fraInput", "fraAcronym", "fraIcon1", "txtRange", "cmdContinue", "lstAcronyms"})
    EXPECT_FALSE(ctx.form.Enabled(c)) << c;
  EXPECT_TRUE(ui.events().empty());
}

TEST_F(Log, StartUpReportsARefusedOrMissingLog) {
  ellipse::StartUp(ctx, write("bad.log", "nothing\r\n"));
  EXPECT_EQ(box_texts(), (std::vector<std::string>{"Error in Log File", "ILOGFLG"}));
  EXPECT_EQ(boxes()[1].title, "ELLIPSE - ");
  ui.clear();
  ellipse::StartUp(ctx, path("missing.log"));
  EXPECT_EQ(box_texts(), (std::vector<std::string>{"ILOGFLG", "Error # 53 was generated by ELLIPSE\rFile not found\r"
                                                               "Cannot read missing.log in the folder " +
                                                                   temp.path().string() + ": No such file or directory"}));
  EXPECT_EQ(boxes()[1].title, "Error");
}

TEST(VersionCaption, MajorDotMinor) { EXPECT_EQ(ellipse::MakeVersionCaption(4, 1), "ELLIPSE Version: 4.1"); }

}  // namespace
