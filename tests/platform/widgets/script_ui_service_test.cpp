// Boxes and dialogs answered from a UI script, and what happens when the
// script does not match them.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <utility>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "platform/file_names.h"
#include "platform/program_end.h"
#include "platform/scripted_ui.h"
#include "platform/widgets/script_ui_service.h"

using namespace platform::widgets;
namespace mb = platform::mb;

namespace {

struct Scripted {
  explicit Scripted(const std::string& text) : script(Script::parse(text)), ui(script, "SWEEP", err) {}
  Script script;
  std::ostringstream err;
  ScriptUiService ui;
};

// Runs `f`, which must end the program as a mismatch.
template <class F>
void expect_mismatch(Scripted& s, F f) {
  try {
    f();
    FAIL() << "the script took it";
  } catch (const platform::ProgramEnd& end) {
    EXPECT_EQ(end.exit_code, Script::kMismatchStatus);
  }
  EXPECT_TRUE(s.script.failed());
}

TEST(ScriptUiService, AnswersBoxesInTheOrderOfTheScript) {
  Scripted s("box OK missing!\nbox No Would you\\nlike\ninput 42\ninput-cancel\n");
  EXPECT_EQ(s.ui.message_box("Range or Angle missing!", mb::kExclamation, ""), mb::kOk);
  EXPECT_EQ(s.ui.message_box("Would you\r\nlike to go on?", mb::kYesNo, ""), mb::kNo);
  EXPECT_EQ(s.ui.input_box("CEP percent", "", "90"), std::optional<std::string>("42"));
  EXPECT_EQ(s.ui.input_box("CEP percent", "", "90"), std::nullopt);
  EXPECT_TRUE(s.script.used_up());
  EXPECT_EQ(s.err.str(), "");
}

TEST(ScriptUiService, AnUnexpectedBoxIsWrittenWithItsFullText) {
  Scripted s("click cmdRange\n");
  expect_mismatch(s, [&] { s.ui.message_box("Error # 53 File not found\rIn module OpenFile", mb::kCritical, ""); });
  EXPECT_NE(s.err.str().find("unexpected message box \"SWEEP\" [OK]: Error # 53 File not found\rIn module OpenFile"),
            std::string::npos)
      << s.err.str();
  EXPECT_NE(s.err.str().find("the next line is 1: click cmdRange"), std::string::npos);
}

struct BoxMismatch {
  const char* name;
  const char* line;
  int style;
};

class ScriptBoxMismatch : public ::testing::TestWithParam<BoxMismatch> {};

TEST_P(ScriptBoxMismatch, EndsTheProgram) {
  Scripted s(GetParam().line);
  expect_mismatch(s, [&] { s.ui.message_box("Range or Angle missing!", GetParam().style, ""); });
  EXPECT_NE(s.err.str().find("Range or Angle missing!"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScriptBoxMismatch,
                         ::testing::Values(BoxMismatch{"OtherText", "box OK Angle Units", mb::kExclamation},
                                           BoxMismatch{"NoSuchButton", "box Yes", mb::kOkOnly},
                                           BoxMismatch{"DialogLine", "open IMPACT.ASC", mb::kOkOnly},
                                           BoxMismatch{"ScriptUsedUp", "# nothing\n", mb::kOkOnly}),
                         [](const auto& info) { return std::string(info.param.name); });

// A notice: a box that only some inputs bring, for which a script needs no line.
struct Notice {
  const char* name;
  const char* script;
  std::size_t lines_used;  // by the notice
};

class ScriptNotice : public ::testing::TestWithParam<Notice> {};

// A box line whose text the notice holds answers it; any other line stays
// for what comes next, and a used-up script is no mismatch. Either way the
// notice's text goes to the standard error once, and the program goes on.
TEST_P(ScriptNotice, NeedsNoLineAndIsAnsweredByOneThatMatches) {
  Scripted s(GetParam().script);
  s.ui.notice_box("685 of the 1000 aim points were drawn, and no scale legend", "ELLIPSE - Continue");
  EXPECT_EQ(s.script.position(), GetParam().lines_used);
  EXPECT_FALSE(s.script.failed());
  EXPECT_EQ(s.err.str(), "SWEEP: 685 of the 1000 aim points were drawn, and no scale legend\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptNotice,
    ::testing::Values(Notice{"ScriptUsedUp", "# nothing\n", 0}, Notice{"AWindowLine", "click cmdRange\n", 0},
                      Notice{"ABoxLineOfAnotherText", "box OK ILOGFLG\n", 0},
                      Notice{"AnInputLine", "input feet\n", 0},
                      Notice{"ABoxLineThatMatches", "box OK aim points were drawn\nexit\n", 1},
                      Notice{"AnExpectBoxLine", "timeout 5\nexpect-box 685 of the 1000\n", 2},
                      Notice{"ABoxLineWithoutText", "box OK\n", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// A wait line for a window that is up stands in no box's way, the notice's
// either; one for a window not up leaves the notice to go on without a line.
TEST(ScriptUiService, ANoticeLooksPastTheWaitForAWindowThatIsUp) {
  for (const auto& [window, used] : {std::pair<const char*, std::size_t>{"frmElip", 2}, {"frmGraph", 0}}) {
    Scripted s(std::string("wait ") + window + "\nbox OK aim points were drawn\n");
    s.ui.set_window_check([](const std::string& name) { return name == "frmElip"; });
    s.ui.notice_box("685 of the 1000 aim points were drawn", "ELLIPSE - Continue");
    EXPECT_EQ(s.script.position(), used) << window;
    EXPECT_FALSE(s.script.failed()) << window;
  }
}

// A box line meant for the notice with an answer it has no button for is a
// mismatch, as for any box.
TEST(ScriptUiService, ANoticeAnsweredWithAButtonItLacksIsAMismatch) {
  Scripted s("box Cancel aim points were drawn\n");
  expect_mismatch(s, [&] { s.ui.notice_box("685 of the 1000 aim points were drawn", "ELLIPSE - Continue"); });
  EXPECT_NE(s.err.str().find("has no Cancel button"), std::string::npos) << s.err.str();
}

// Once a person has taken over, the notice is the person's box, and the
// standard error says nothing of it; before, the script has it.
TEST(ScriptUiService, ANoticeAfterTheScriptIsThePersonsBox) {
  Scripted s("box OK first\n");
  auto person = std::make_unique<platform::ScriptedUi>("SWEEP");
  platform::ScriptedUi& seen = *person;
  s.ui.set_person(std::move(person));
  s.ui.notice_box("685 of the 1000 aim points were drawn", "ELLIPSE - Continue");
  EXPECT_EQ(s.script.position(), 0u);
  EXPECT_EQ(seen.boxes().size(), 0u);
  s.ui.message_box("first", mb::kOkOnly, "");
  s.ui.notice_box("685 of the 1000 aim points were drawn", "ELLIPSE - Continue");
  ASSERT_EQ(seen.boxes().size(), 1u);
  EXPECT_EQ(seen.boxes()[0].text, "685 of the 1000 aim points were drawn");
  EXPECT_EQ(seen.boxes()[0].title, "ELLIPSE - Continue");
  EXPECT_EQ(seen.boxes()[0].style, mb::kOkOnly | mb::kExclamation);
  EXPECT_EQ(s.err.str(), "SWEEP: 685 of the 1000 aim points were drawn\n");
}

class ScriptDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() / ("script_dialogs_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    std::ofstream(folder_ / "IMPACT.ASC") << "1\r\n";
    before_ = platform::names::current_dir();
  }
  void TearDown() override {
    platform::names::set_current_dir(before_);
    std::filesystem::remove_all(folder_);
  }
  platform::FileDialogRequest request(bool must_exist) const {
    platform::FileDialogRequest r;
    r.title = "Open an Input File";
    r.initial_dir = folder_.string();
    r.file_name = "Impact.asc";
    r.flags = must_exist ? platform::fd::kFileMustExist | platform::fd::kHideReadOnly : 0;
    return r;
  }
  std::filesystem::path folder_;
  std::string before_;
};

TEST_F(ScriptDialogs, ARelativePathIsTakenInTheFolderTheDialogShows) {
  Scripted s("open IMPACT.ASC\ncancel\nsave new.asc\n");
  EXPECT_EQ(s.ui.open_file_dialog(request(true)), (folder_ / "IMPACT.ASC").string());
  EXPECT_EQ(s.ui.open_file_dialog(request(true)), std::nullopt);
  EXPECT_EQ(s.ui.save_file_dialog(request(false)), (folder_ / "new.asc").string());
}

struct NamedFile {
  const char* name;
  const char* line;
  bool open;
  const char* chosen;  // in the dialog's folder, which holds IMPACT.ASC
};

class ScriptFileNames : public ScriptDialogs, public ::testing::WithParamInterface<NamedFile> {};

// A name in a script finds its file without regard to letter case; a save to
// a new name keeps the name as written.
TEST_P(ScriptFileNames, AreFoundWithoutRegardToCase) {
  Scripted s(GetParam().line);
  const auto path = GetParam().open ? s.ui.open_file_dialog(request(true)) : s.ui.save_file_dialog(request(false));
  EXPECT_EQ(path, (folder_ / GetParam().chosen).string());
  EXPECT_EQ(s.err.str(), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, ScriptFileNames,
                         ::testing::Values(NamedFile{"OpenAsSpelled", "open IMPACT.ASC", true, "IMPACT.ASC"},
                                           NamedFile{"OpenSmall", "open impact.asc", true, "IMPACT.ASC"},
                                           NamedFile{"OpenMixed", "open Impact.Asc", true, "IMPACT.ASC"},
                                           NamedFile{"SaveOverACaseVariant", "save impact.ASC", false, "IMPACT.ASC"},
                                           NamedFile{"SaveANewName", "save New.asc", false, "New.asc"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScriptDialogs, AFileThatMustExistButDoesNotIsAMismatch) {
  Scripted s("open MISSING.ASC\n");
  expect_mismatch(s, [&] { s.ui.open_file_dialog(request(true)); });
  EXPECT_NE(s.err.str().find("cannot accept \"MISSING.ASC\": there is no such file"), std::string::npos);
  EXPECT_FALSE(s.script.used_up());  // the line that did not match stays the next one
}

// As the person's dialog refuses a name of several case variants, none as
// written, the script's line is a mismatch that names them.
TEST_F(ScriptDialogs, ANameOfSeveralCaseVariantsIsAMismatchNamingThem) {
  std::ofstream(folder_ / "impact.asc") << "2\r\n";
  Scripted s("open Impact.Asc\n");
  expect_mismatch(s, [&] { s.ui.open_file_dialog(request(true)); });
  EXPECT_NE(s.err.str().find("cannot accept \"Impact.Asc\": Impact.Asc matches 2 names in " + folder_.string() +
                             " that differ only in letter case: IMPACT.ASC, impact.asc."),
            std::string::npos)
      << s.err.str();
  EXPECT_FALSE(s.script.used_up());
}

TEST_F(ScriptDialogs, ASaveLineDoesNotAnswerAnOpenDialog) {
  Scripted s("save IMPACT.ASC\n");
  expect_mismatch(s, [&] { s.ui.open_file_dialog(request(true)); });
  EXPECT_NE(s.err.str().find("unexpected open-file dialog \"Open an Input File\""), std::string::npos);
}

TEST(ScriptUiService, WaitLinesBeforeAnAnswerPassWhenTheirWindowIsShown) {
  Scripted s("timeout 3\nwait frmSweep1\nbox OK\nwait frmSweep2B\nbox OK\n");
  s.ui.set_window_check([](const std::string& window) { return window == "frmSweep1"; });
  EXPECT_EQ(s.ui.message_box("first", mb::kOkOnly, ""), mb::kOk);
  EXPECT_DOUBLE_EQ(s.script.timeout_seconds(), 3);
  expect_mismatch(s, [&] { s.ui.message_box("second", mb::kOkOnly, ""); });
}

// Where a person can act, the person's service has every box, dialog and
// help once the script is used up; before that the script answers.
TEST_F(ScriptDialogs, APersonTakesOverWhereTheScriptEnds) {
  Scripted s("timeout 1\nbox OK first\n");
  auto person = std::make_unique<platform::ScriptedUi>();
  platform::ScriptedUi& hand = *person;
  hand.set_strict_ok_boxes(true);
  hand.answer_box(mb::kNo).answer_input("by hand").answer_open("impact.asc").answer_save("Mine.asc");
  s.ui.set_person(std::move(person));

  EXPECT_EQ(s.ui.message_box("first", mb::kOkOnly, ""), mb::kOk);
  EXPECT_TRUE(hand.events().empty());
  EXPECT_EQ(s.ui.message_box("Go on?", mb::kYesNo, ""), mb::kNo);
  EXPECT_EQ(s.ui.input_box("Please select simulation units.", "Units", "feet"), std::optional<std::string>("by hand"));
  EXPECT_EQ(s.ui.open_file_dialog(request(true)), (folder_ / "IMPACT.ASC").string());
  EXPECT_EQ(s.ui.save_file_dialog(request(false)), (folder_ / "Mine.asc").string());
  s.ui.show_help("sweep.md", platform::help::kContents, "");
  s.ui.set_busy(true);

  using Kind = platform::UiEvent::Kind;
  std::vector<Kind> kinds;
  for (const platform::UiEvent& e : hand.events()) kinds.push_back(e.kind);
  EXPECT_EQ(kinds, (std::vector<Kind>{Kind::MessageBox, Kind::InputBox, Kind::OpenDialog, Kind::SaveDialog, Kind::Help}));
  EXPECT_TRUE(hand.busy());
  EXPECT_TRUE(hand.unexpected().empty());
  EXPECT_FALSE(s.script.failed());
  EXPECT_EQ(s.err.str(), "");
  EXPECT_EQ(s.script.finish(s.err, 0), 0);
}

// While lines are left, a box they do not expect is still a mismatch.
TEST(ScriptUiService, APersonDoesNotAnswerWhileLinesAreLeft) {
  Scripted s("click cmdRange\n");
  auto person = std::make_unique<platform::ScriptedUi>();
  platform::ScriptedUi& hand = *person;
  s.ui.set_person(std::move(person));
  expect_mismatch(s, [&] { s.ui.message_box("Range or Angle missing!", mb::kOkOnly, ""); });
  s.ui.show_help("sweep.md", platform::help::kContents, "");
  EXPECT_TRUE(hand.events().empty());
  EXPECT_EQ(s.ui.last_help_file(), "sweep.md");
}

}  // namespace
