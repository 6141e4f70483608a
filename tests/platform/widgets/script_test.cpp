// Reading UI scripts: every command, and a clear message for every bad line.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/ui_service.h"
#include "platform/widgets/script.h"

using namespace platform::widgets;

namespace {

TEST(ScriptParse, ReadsEveryCommand) {
  const Script script = Script::parse(
      "# a comment, then a blank line\r\n"
      "\n"
      "wait frmSweep1\n"
      "open C:\\data\\IMPACT.ASC\n"
      "box yes Would you like\\nto go on?\n"
      "expect-box Range or Angle missing!\n"
      "input \n"
      "input-cancel\n"
      "cancel\n"
      "  click frmSweep1.cmdRange\n"
      "select lstAcroList RANG\n"
      "type txtCEP 90 percent\n"
      "expect frmSweep1   DETERMINISTIC\n"
      "timeout 2.5\n"
      "click-at frmGraph 3000 -1500.5\n"
      "double-click-at frmGraph.graphCanvas -2e3 0\n"
      "exit\n");
  const auto& l = script.lines();
  ASSERT_EQ(l.size(), 15u);
  EXPECT_EQ(l[0].command, ScriptCommand::Wait);
  EXPECT_EQ(l[0].target, "frmSweep1");
  EXPECT_EQ(l[0].number, 3);
  EXPECT_EQ(l[1].command, ScriptCommand::Open);
  EXPECT_EQ(l[1].text, "C:\\data\\IMPACT.ASC");  // paths keep their backslashes
  EXPECT_EQ(l[2].command, ScriptCommand::Box);
  EXPECT_EQ(l[2].answer, platform::mb::kYes);
  EXPECT_EQ(l[2].text, "Would you like\nto go on?");
  EXPECT_EQ(l[3].command, ScriptCommand::Box);
  EXPECT_EQ(l[3].answer, platform::mb::kOk);
  EXPECT_EQ(l[3].text, "Range or Angle missing!");
  EXPECT_EQ(l[4].command, ScriptCommand::Input);
  EXPECT_EQ(l[4].text, "");
  EXPECT_EQ(l[5].command, ScriptCommand::InputCancel);
  EXPECT_EQ(l[6].command, ScriptCommand::Cancel);
  EXPECT_EQ(l[7].command, ScriptCommand::Click);
  EXPECT_EQ(l[7].target, "frmSweep1.cmdRange");
  EXPECT_EQ(l[8].text, "RANG");
  EXPECT_EQ(l[9].target, "txtCEP");
  EXPECT_EQ(l[9].text, "90 percent");
  EXPECT_EQ(l[10].text, "  DETERMINISTIC");  // blanks after the separating one count
  EXPECT_DOUBLE_EQ(l[11].seconds, 2.5);
  EXPECT_EQ(l[12].command, ScriptCommand::ClickAt);
  EXPECT_EQ(l[12].target, "frmGraph");
  EXPECT_DOUBLE_EQ(l[12].x, 3000);
  EXPECT_DOUBLE_EQ(l[12].y, -1500.5);
  EXPECT_EQ(l[13].command, ScriptCommand::DoubleClickAt);
  EXPECT_EQ(l[13].target, "frmGraph.graphCanvas");
  EXPECT_DOUBLE_EQ(l[13].x, -2000);
  EXPECT_DOUBLE_EQ(l[13].y, 0);
  EXPECT_EQ(l[14].command, ScriptCommand::Exit);
}

struct BadLine {
  const char* line;
  const char* message;
};

class ScriptBadLine : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScriptBadLine, IsRefusedNamingItsLine) {
  try {
    Script::parse(std::string("wait frmSweep1\n") + GetParam().line + "\n");
    FAIL() << "accepted: " << GetParam().line;
  } catch (const ScriptError& e) {
    EXPECT_EQ(std::string(e.what()), std::string("script line 2: ") + GetParam().message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptBadLine,
    ::testing::Values(BadLine{"clik cmdRange", "unknown command \"clik\""},
                      BadLine{"box", "\"box\" needs an answer: OK, Cancel, Yes, No, Abort, Retry or Ignore"},
                      BadLine{"box Maybe text", "\"box\" needs an answer: OK, Cancel, Yes, No, Abort, Retry or Ignore"},
                      BadLine{"open", "\"open\" needs a text"},
                      BadLine{"click", "\"click\" needs a window or control name"},
                      BadLine{"click cmdRange now", "\"click\" takes one name only"},
                      BadLine{"select lstAcroList", "\"select\" needs the item's text after the list's name"},
                      BadLine{"cancel please", "\"cancel\" takes nothing after it"},
                      BadLine{"timeout soon", "\"timeout\" needs a number of seconds above 0"},
                      BadLine{"timeout 0", "\"timeout\" needs a number of seconds above 0"},
                      BadLine{"timeout inf", "\"timeout\" needs a number of seconds above 0"},
                      BadLine{"click-at frmGraph 10", "\"click-at\" needs a window name and the x and y of a point"},
                      BadLine{"click-at frmGraph", "\"click-at\" needs a window name and the x and y of a point"},
                      BadLine{"click-at frmGraph ten 10", "\"click-at\" needs a window name and the x and y of a point"},
                      BadLine{"click-at frmGraph 10 10 10", "\"click-at\" needs a window name and the x and y of a point"},
                      BadLine{"double-click-at frmGraph 10 nan",
                              "\"double-click-at\" needs a window name and the x and y of a point"}));

TEST(ScriptLoad, AMissingFileIsAClearError) {
  try {
    Script::load("/nonexistent/folder/script.txt");
    FAIL();
  } catch (const ScriptError& e) {
    EXPECT_EQ(std::string(e.what()), "cannot read the script file \"/nonexistent/folder/script.txt\"");
  }
}

TEST(ScriptFinish, LinesLeftAtTheEndAreAMismatch) {
  Script script = Script::parse("timeout 5\nclick cmdContinue1\n");
  std::ostringstream err;
  EXPECT_EQ(script.finish(err, 0), Script::kMismatchStatus);
  EXPECT_NE(err.str().find("the program ended before the script was used up"), std::string::npos);
  EXPECT_NE(err.str().find("the next line is 2: click cmdContinue1"), std::string::npos);

  Script done = Script::parse("timeout 5\n");  // only settings left
  std::ostringstream quiet;
  EXPECT_EQ(done.finish(quiet, 7), 7);
  EXPECT_EQ(quiet.str(), "");
}

// A script ends with "exit" whether the program waits at its end or has
// ended by itself; in the second case the exit has nothing left to close.
TEST(ScriptFinish, AnExitLeftAtTheEndIsNoMismatch) {
  Script ended = Script::parse("click cmdContinue1\nexit\ntimeout 2\n");
  ended.advance();
  std::ostringstream quiet;
  EXPECT_EQ(ended.finish(quiet, 0), 0);
  EXPECT_EQ(quiet.str(), "");

  Script more = Script::parse("exit\nclick cmdContinue1\n");
  std::ostringstream err;
  EXPECT_EQ(more.finish(err, 0), Script::kMismatchStatus);
  EXPECT_NE(err.str().find("the next line is 1: exit"), std::string::npos) << err.str();
}

TEST(ScriptText, LineBreaksOfAllKindsMatchAsOne) {
  EXPECT_EQ(normalized_breaks("a\r\nb\rc\nd"), "a\nb\nc\nd");
}

}  // namespace
