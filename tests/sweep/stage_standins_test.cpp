// The stand-ins of TABLOR and DUVO, started as real processes on the
// control files sweep writes: their tables go through the sign conversion.
#include "datafiles/torva_traj_file.h"
#include "platform/process_runner.h"
#include "stage_support.h"
#include "sweep/control_files.h"
#include "sweep/table_signs.h"

namespace {

class StandIns : public sweep_test::StageFolder {
 protected:
  StandIns() {
    temp.write("Traj.ASC", sweep_test::data_file("traj", {"RANG", "ANG", "SBEL1", "SBEL2"},
                                                 {{1000, 0, 10, 1}, {1000, 0, 20, 3}, {2000, 0, 5, -1}}));
  }
  platform::ChildEnd run(const char* exe, const char* log) {
    return platform::SystemProcessRunner().run(std::string(exe) + " " + temp.path(log), temp.path());
  }
};

TEST_F(StandIns, TablorTabulatesEachAimPointAsABlock) {
  sweep::WriteTablorLog(files, {temp.path() + "/", "Null", "RANG ", "ANG "}, "TORVATT", "Traj.ASC");
  ASSERT_TRUE(run(TABLOR_EXE, "tablor.log").succeeded());
  EXPECT_EQ(text("TABLOTT.ASC"),
            "TABLOR TORVATT table of Traj.ASC\r\nPOINT SBEL1 SBEL2\r\n"
            "1 10 1\r\n2 20 3\r\n0 * *\r\n1 5 -1\r\n0 * *\r\n");
  sweep::ConvertTableSign(files, "TABLOTT.ASC");
  EXPECT_NE(text("TABLOTT.ASC").find(" 20           -3 \r\n"), std::string::npos);
}

TEST_F(StandIns, TablorLeavesNoTableForAMissingColumn) {
  sweep::WriteTablorLog(files, {temp.path() + "/", "Null", "RANG", "ANG"}, "DUVO", "Traj.ASC");
  const platform::ChildEnd end = run(TABLOR_EXE, "tablor.log");
  EXPECT_EQ(end.how, platform::ChildEnd::How::Exited);
  EXPECT_EQ(end.code, 1);  // a failure, so that sweep does not go on
  EXPECT_EQ(text("TABLOTTM.ASC"), "<missing>");
}

TEST_F(StandIns, DuvoFailsWithoutItsDataFileAndWritesNothing) {
  sweep::WriteDuvoLog(files, {temp.path() + "/", "RANG", "ANG"}, "TORVATT", "Missing.ASC");
  const platform::ChildEnd end = run(DUVO_EXE, "duvo.log");
  EXPECT_EQ(end.how, platform::ChildEnd::How::Exited);
  EXPECT_EQ(end.code, 1);
  EXPECT_EQ(text("DUVO.ASC"), "<missing>");
}

TEST_F(StandIns, DuvoWritesRunningMeansThatTablorTabulates) {
  sweep::WriteDuvoLog(files, {temp.path() + "/", "RANG", "ANG"}, "TORVATT", "Traj.ASC");
  ASSERT_TRUE(run(DUVO_EXE, "duvo.log").succeeded());
  datafiles::clsInputTorvaTrajFile duvo(rt());
  duvo.OpenFile("DUVO.ASC", true);
  const int x = duvo.GetAcroPos("SBEL1M");
  ASSERT_GT(x, 0);
  duvo.ReadNextRecord();
  duvo.ReadNextRecord();
  EXPECT_EQ(duvo.value(x), 15);  // mean of 10 and 20
  duvo.CloseFile();

  sweep::WriteTablorLog(files, {temp.path() + "/", "Null", "RANG", "ANG"}, "DUVO", "DUVO.asc");
  ASSERT_TRUE(run(TABLOR_EXE, "tablor.log").succeeded());
  EXPECT_EQ(text("TABLOTTM.ASC"),
            "TABLOR DUVO table of DUVO.asc\r\nPOINT SBEL1M SBEL2M\r\n1 10 1\r\n2 15 2\r\n0 * *\r\n1 5 -1\r\n0 * *\r\n");
  EXPECT_TRUE(ui.events().empty());
}

}  // namespace
